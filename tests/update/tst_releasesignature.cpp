#include "SigningKey.h"
#include "update/ReleaseSignature.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <openssl/evp.h>
#include <openssl/x509.h>

using namespace norva;

namespace {

// The public key of an X25519 key: well-formed, but not a signing key.
QString keyOfAnotherKind()
{
    EVP_PKEY *key = EVP_PKEY_Q_keygen(nullptr, nullptr, "X25519");
    unsigned char *der = nullptr;
    const int size = i2d_PUBKEY(key, &der);
    const QByteArray bytes(reinterpret_cast<const char *>(der), size);
    OPENSSL_free(der);
    EVP_PKEY_free(key);
    return QString::fromLatin1(bytes.toBase64());
}

QString writeProgram(const QTemporaryDir &dir, const QByteArray &bytes)
{
    const QString path = dir.filePath(QStringLiteral("norvafilemanager_ext.exe"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return {};
    return path;
}

}  // namespace

class TstReleaseSignature : public QObject {
    Q_OBJECT
private slots:
    void verify_data();
    void verify();
    void missingFileIsRefused();
    void releaseScriptSignsWhatTheProgramAccepts();

private:
    test::SigningKey m_key;
    const QByteArray m_program = QByteArrayLiteral("MZ\x90\x00 a new release\n");
};

void TstReleaseSignature::verify_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("publicKey");
    QTest::addColumn<QByteArray>("signature");
    QTest::addColumn<bool>("accepted");
    const QString key = m_key.publicKey();
    const QByteArray signature = m_key.sign(m_program);
    QTest::newRow("signed program") << m_program << key << signature << true;
    QTest::newRow("signed empty file") << QByteArray() << key << m_key.sign({}) << true;
    QTest::newRow("program changed") << m_program + '!' << key << signature << false;
    QTest::newRow("other signer") << m_program << key << test::SigningKey().sign(m_program) << false;
    QTest::newRow("signature cut short") << m_program << key << signature.left(63) << false;
    QTest::newRow("no signature") << m_program << key << QByteArray() << false;
    QTest::newRow("no public key") << m_program << QString() << signature << false;
    QTest::newRow("public key garbled") << m_program << QStringLiteral("not*base64") << signature << false;
    QTest::newRow("key of another kind") << m_program << keyOfAnotherKind() << signature << false;
}

void TstReleaseSignature::verify()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, publicKey);
    QFETCH(QByteArray, signature);
    QFETCH(bool, accepted);
    QTemporaryDir dir;
    const QString path = writeProgram(dir, file);
    QVERIFY(!path.isEmpty());
    QCOMPARE(VerifyReleaseSignature(path, signature, publicKey), accepted);
}

void TstReleaseSignature::missingFileIsRefused()
{
    QTemporaryDir dir;
    QVERIFY(!VerifyReleaseSignature(dir.filePath(QStringLiteral("gone.exe")), m_key.sign({}), m_key.publicKey()));
}

void TstReleaseSignature::releaseScriptSignsWhatTheProgramAccepts()
{
    QTemporaryDir dir;
    const QString script = QStringLiteral(NORVA_SOURCE_DIR "/tools/sign-release.sh");
    const QString privateKey = dir.filePath(QStringLiteral("release-key.pem"));
    QProcess keygen;
    keygen.start(QStringLiteral("bash"), {script, QStringLiteral("keygen"), privateKey});
    QVERIFY(keygen.waitForFinished());
    QCOMPARE(keygen.exitCode(), 0);
    const QRegularExpressionMatch line =
        QRegularExpression(QStringLiteral("^PublicKey=(\\S+)$"), QRegularExpression::MultilineOption)
            .match(QString::fromLatin1(keygen.readAllStandardOutput()));
    QVERIFY(line.hasMatch());

    const QString program = writeProgram(dir, m_program);
    QProcess sign;
    sign.start(QStringLiteral("bash"), {script, QStringLiteral("sign"), privateKey, program});
    QVERIFY(sign.waitForFinished());
    QCOMPARE(sign.exitCode(), 0);
    QFile signature(program + QStringLiteral(".sig"));
    QVERIFY(signature.open(QIODevice::ReadOnly));
    QVERIFY(VerifyReleaseSignature(program, signature.readAll(), line.captured(1)));
}

QTEST_GUILESS_MAIN(TstReleaseSignature)
#include "tst_releasesignature.moc"
