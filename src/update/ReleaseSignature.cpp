/*
 * Checks a downloaded program against an Ed25519 signature with OpenSSL. The file is hashed with
 * SHA-256, its hex digest and the version stamp go into the manifest text, and that text is
 * verified against the signature under the given public key. Every step that fails answers false.
 */
#include "update/ReleaseSignature.h"

#include <QCryptographicHash>
#include <QDate>
#include <QFile>

#include <openssl/evp.h>
#include <openssl/x509.h>

#include <algorithm>
#include <memory>

namespace norva {
namespace {

struct KeyFree {
    void operator()(EVP_PKEY *key) const { EVP_PKEY_free(key); }
};
struct ContextFree {
    void operator()(EVP_MD_CTX *context) const { EVP_MD_CTX_free(context); }
};
using KeyPtr = std::unique_ptr<EVP_PKEY, KeyFree>;

KeyPtr ed25519Key(const QString &publicKey)
{
    // Decoding stops at the first invalid base64 character, so malformed key text yields no key
    // rather than part of one.
    const auto decoded = QByteArray::fromBase64Encoding(publicKey.trimmed().toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.isEmpty())
        return nullptr;
    const auto *der = reinterpret_cast<const unsigned char *>(decoded.decoded.constData());
    // d2i_PUBKEY reads a DER SubjectPublicKeyInfo; a parsed key of any type other than Ed25519 is
    // refused below.
    KeyPtr key(d2i_PUBKEY(nullptr, &der, static_cast<long>(decoded.decoded.size())));
    if (!key || EVP_PKEY_get_id(key.get()) != EVP_PKEY_ED25519)
        return nullptr;
    return key;
}

// The file's SHA-256 in lower-case hex, read in pieces; empty when it cannot be read.
QByteArray fileSha256(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // addData reads the open file in chunks up to its end; a read error answers empty, which
    // VerifyRelease treats as a failure.
    if (!hash.addData(&file))
        return {};
    return hash.result().toHex();
}

bool verifySignature(const QByteArray &message, const QByteArray &signature, const QString &publicKey)
{
    const KeyPtr key = ed25519Key(publicKey);
    if (!key)
        return false;
    const std::unique_ptr<EVP_MD_CTX, ContextFree> context(EVP_MD_CTX_new());
    // Ed25519 takes no separate digest, hence the null digest in the init and the one-shot
    // EVP_DigestVerify over the whole message.
    return context && EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) == 1
        && EVP_DigestVerify(context.get(), reinterpret_cast<const unsigned char *>(signature.constData()),
                            static_cast<size_t>(signature.size()),
                            reinterpret_cast<const unsigned char *>(message.constData()),
                            static_cast<size_t>(message.size()))
               == 1;
}

}  // namespace

bool IsVersionStamp(const QString &text)
{
    if (text.size() != 10 || !std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return false;
    // Example: "2004090601" gives the date 2004-09-06 and hour 1, valid; "2004023112" fails
    // because February 31 is no date, and "2004090624" because 24 is not below 24.
    return QDate::fromString(text.left(8), QStringLiteral("yyyyMMdd")).isValid() && text.mid(8).toInt() < 24;
}

QByteArray ReleaseManifest(const QString &stamp, const QByteArray &sha256Hex)
{
    return QByteArrayLiteral("NorvaFileManager release\n") + "program=" + kReleasedProgramName + '\n' + "stamp=" +
           stamp.toLatin1() + '\n' + "sha256=" + sha256Hex + '\n';
}

bool VerifyRelease(const QString &programPath, const QString &stamp, const QByteArray &signature,
                   const QString &publicKey)
{
    if (!IsVersionStamp(stamp))
        return false;
    const QByteArray digest = fileSha256(programPath);
    return !digest.isEmpty() && verifySignature(ReleaseManifest(stamp, digest), signature, publicKey);
}

}  // namespace norva
