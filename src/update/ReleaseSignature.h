#pragma once

#include <QByteArray>
#include <QString>

namespace norva {

// True when signature is the Ed25519 signature of the whole file under the public key (base64 of its
// DER SubjectPublicKeyInfo, the body of a PEM public key). Any doubt - no key, another kind of key, an
// unreadable file, a malformed signature - answers false.
bool VerifyReleaseSignature(const QString &filePath, const QByteArray &signature, const QString &publicKey);

}  // namespace norva
