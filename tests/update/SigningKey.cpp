/*
 * Holds an OpenSSL Ed25519 key made in the constructor and freed by the unique_ptr's deleter. It
 * exports the public half as base64 DER and signs raw messages or release manifests with it.
 */
#include "SigningKey.h"
#include "update/ReleaseSignature.h"

#include <QCryptographicHash>

#include <openssl/evp.h>
#include <openssl/x509.h>

namespace norva::test {

void SigningKey::Free::operator()(EVP_PKEY *key) const
{
    EVP_PKEY_free(key);
}

SigningKey::SigningKey() : m_key(EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519")) {}

SigningKey::~SigningKey() = default;

QString SigningKey::publicKey() const
{
    unsigned char *der = nullptr;
    // Given a pointer to null, i2d_PUBKEY allocates the DER buffer itself, which is why it is
    // released with OPENSSL_free.
    const int size = i2d_PUBKEY(m_key.get(), &der);
    const QByteArray bytes(reinterpret_cast<const char *>(der), size);
    OPENSSL_free(der);
    return QString::fromLatin1(bytes.toBase64());
}

QByteArray SigningKey::sign(const QByteArray &message) const
{
    EVP_MD_CTX *context = EVP_MD_CTX_new();
    // Ed25519 signatures are 64 bytes; the buffer is sized for that, then cut to the length
    // EVP_DigestSign reports.
    QByteArray signature(64, '\0');
    size_t size = static_cast<size_t>(signature.size());
    // No digest is named because Ed25519 signs the whole message in one EVP_DigestSign call, not
    // in update and final steps.
    EVP_DigestSignInit(context, nullptr, nullptr, nullptr, m_key.get());
    EVP_DigestSign(context, reinterpret_cast<unsigned char *>(signature.data()), &size,
                   reinterpret_cast<const unsigned char *>(message.constData()), static_cast<size_t>(message.size()));
    EVP_MD_CTX_free(context);
    signature.resize(static_cast<qsizetype>(size));
    return signature;
}

QByteArray SigningKey::signRelease(const QString &stamp, const QByteArray &program) const
{
    // The signed text comes from the stamp plus the program's SHA-256 as lowercase hex, so a
    // signature holds for one stamp and exact program bytes.
    return sign(ReleaseManifest(stamp, QCryptographicHash::hash(program, QCryptographicHash::Sha256).toHex()));
}

}  // namespace norva::test
