#pragma once

#include <QByteArray>
#include <QString>

namespace norva {

// The released program's file name on the update server; its signature lies beside it with ".sig" added.
inline constexpr const char *kReleasedProgramName = "norvafilemanager.exe";

// True for a version stamp of the form the update server publishes: ten ASCII digits YYYYMMDDHH naming a
// real date and hour.
bool IsVersionStamp(const QString &text);

// What a release's signature covers: the program's name on the update server, its version stamp and the
// SHA-256 of its bytes (lower-case hex), one "name=value" line each under a first line naming the kind of
// text. Signing the stamp with the program means a stamp can only travel with the program it was released
// with. tools/sign-release.sh writes the same text.
QByteArray ReleaseManifest(const QString &stamp, const QByteArray &sha256Hex);

// True when signature is the Ed25519 signature, under the public key (base64 of its DER
// SubjectPublicKeyInfo, the body of a PEM public key), of the manifest naming this stamp and the file's
// digest. Any doubt - no key, another kind of key, an unreadable file, a malformed stamp or signature -
// answers false.
bool VerifyRelease(const QString &programPath, const QString &stamp, const QByteArray &signature,
                   const QString &publicKey);

}  // namespace norva
