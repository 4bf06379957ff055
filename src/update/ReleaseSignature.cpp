#include "update/ReleaseSignature.h"

#include <QFile>

#include <openssl/evp.h>
#include <openssl/x509.h>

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
    const auto decoded = QByteArray::fromBase64Encoding(publicKey.trimmed().toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.isEmpty())
        return nullptr;
    const auto *der = reinterpret_cast<const unsigned char *>(decoded.decoded.constData());
    KeyPtr key(d2i_PUBKEY(nullptr, &der, static_cast<long>(decoded.decoded.size())));
    if (!key || EVP_PKEY_get_id(key.get()) != EVP_PKEY_ED25519)
        return nullptr;
    return key;
}

}  // namespace

bool VerifyReleaseSignature(const QString &filePath, const QByteArray &signature, const QString &publicKey)
{
    const KeyPtr key = ed25519Key(publicKey);
    QFile file(filePath);
    if (!key || !file.open(QIODevice::ReadOnly))
        return false;
    // Ed25519 reads the message whole; a mapping spares a copy of a large program.
    static const uchar empty = 0;
    const qint64 size = file.size();
    const uchar *data = size > 0 ? file.map(0, size) : &empty;
    if (!data)
        return false;
    const std::unique_ptr<EVP_MD_CTX, ContextFree> context(EVP_MD_CTX_new());
    return context && EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) == 1
        && EVP_DigestVerify(context.get(), reinterpret_cast<const unsigned char *>(signature.constData()),
                            static_cast<size_t>(signature.size()), data, static_cast<size_t>(size))
               == 1;
}

}  // namespace norva
