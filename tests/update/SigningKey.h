#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

typedef struct evp_pkey_st EVP_PKEY;

namespace norva::test {

// A fresh Ed25519 key pair made for one test run; no key is kept in the repository.
class SigningKey {
public:
    SigningKey();
    ~SigningKey();

    // The PublicKey setting: base64 of the DER public key.
    QString publicKey() const;
    QByteArray sign(const QByteArray &message) const;
    // The signature the release tool makes for a program and its version stamp.
    QByteArray signRelease(const QString &stamp, const QByteArray &program) const;

private:
    struct Free {
        void operator()(EVP_PKEY *key) const;
    };
    std::unique_ptr<EVP_PKEY, Free> m_key;
};

}  // namespace norva::test
