/*
 * Tests the release checks. IsVersionStamp takes only ten ASCII digits that form a real date and
 * hour. VerifyRelease accepts a program file only with an Ed25519 signature, from the given public
 * key, over the manifest of that exact stamp and program. The shell signing script is run for
 * real: its keygen output supplies the public key, and a good result must verify in the program
 * for its stamp alone. A bad stamp, or a digest that does not match the program, must leave
 * nothing written.
 */
#include "SigningKey.h"
#include "support/SpecialFiles.h"
#include "update/ReleaseSignature.h"

#include <QDir>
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
    // X25519 is a key-agreement key, so its DER public key parses but cannot check an Ed25519
    // signature.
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
    // An empty path marks a failed write, which verify checks before calling VerifyRelease.
    return test::writeBytes(path, bytes) ? path : QString();
}

const QString kStamp = QStringLiteral("2011060918");

}  // namespace

class TstReleaseSignature : public QObject {
    Q_OBJECT
private slots:
    void versionStamps_data();
    void versionStamps();
    void verify_data();
    void verify();
    void missingFileIsRefused();
    void releaseScriptSignsWhatTheProgramAccepts_data();
    void releaseScriptSignsWhatTheProgramAccepts();

private:
    test::SigningKey m_key;
    // QByteArrayLiteral keeps the embedded zero byte in the size, so the program content is
    // binary, not a C string.
    const QByteArray m_program = QByteArrayLiteral("MZ\x90\x00 a new release\n");
};

void TstReleaseSignature::versionStamps_data()
{
    QTest::addColumn<QString>("stamp");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("release stamp") << kStamp << true;
    // 2024 is a leap year, so February 29 exists, and hour 00 is a real hour.
    QTest::newRow("midnight of a leap day") << QStringLiteral("2024022900") << true;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("nine digits") << QStringLiteral("201106091") << false;
    QTest::newRow("eleven digits") << QStringLiteral("20110609180") << false;
    // Month 13 and hour 24 are ten digits but no real time, so length alone is not enough.
    QTest::newRow("no such month") << QStringLiteral("2011136918") << false;
    QTest::newRow("no such hour") << QStringLiteral("2011060924") << false;
    QTest::newRow("blank inside") << QStringLiteral("20110609 8") << false;
    QTest::newRow("control character") << QStringLiteral("201106091\x01") << false;
    // These count as digits in Unicode but are not ASCII, and are refused.
    QTest::newRow("full-width digits") << QStringLiteral("２０１１０６０９１８") << false;
}

void TstReleaseSignature::versionStamps()
{
    QFETCH(QString, stamp);
    QFETCH(bool, accepted);
    QCOMPARE(IsVersionStamp(stamp), accepted);
}

void TstReleaseSignature::verify_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("stamp");
    QTest::addColumn<QString>("publicKey");
    QTest::addColumn<QByteArray>("signature");
    QTest::addColumn<bool>("accepted");
    const QString key = m_key.publicKey();
    const QByteArray signature = m_key.signRelease(kStamp, m_program);
    QTest::newRow("signed release") << m_program << kStamp << key << signature << true;
    // An empty program has a hash like any other and verifies when signed.
    QTest::newRow("signed empty program") << QByteArray() << kStamp << key << m_key.signRelease(kStamp, {}) << true;
    QTest::newRow("program changed") << m_program + '!' << kStamp << key << signature << false;
    QTest::newRow("another stamp") << m_program << QStringLiteral("2011060919") << key << signature << false;
    // A signature made for kStamp is refused with an older stamp, since the stamp is part of the
    // signed text.
    QTest::newRow("older stamp replayed") << m_program << QStringLiteral("2004090601") << key << signature << false;
    QTest::newRow("malformed stamp signed") << m_program << QStringLiteral("2011060918 ") << key
                                            << m_key.signRelease(QStringLiteral("2011060918 "), m_program) << false;
    // A signature over the program bytes alone, without the manifest, is refused.
    QTest::newRow("program alone signed") << m_program << kStamp << key << m_key.sign(m_program) << false;
    QTest::newRow("other signer") << m_program << kStamp << key << test::SigningKey().signRelease(kStamp, m_program)
                                  << false;
    // One byte short of the 64 an Ed25519 signature has.
    QTest::newRow("signature cut short") << m_program << kStamp << key << signature.left(63) << false;
    QTest::newRow("no signature") << m_program << kStamp << key << QByteArray() << false;
    QTest::newRow("no public key") << m_program << kStamp << QString() << signature << false;
    // Text that is not base64 is refused, not decoded into some key.
    QTest::newRow("public key garbled") << m_program << kStamp << QStringLiteral("not*base64") << signature << false;
    QTest::newRow("key of another kind") << m_program << kStamp << keyOfAnotherKind() << signature << false;
}

void TstReleaseSignature::verify()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, stamp);
    QFETCH(QString, publicKey);
    QFETCH(QByteArray, signature);
    QFETCH(bool, accepted);
    QTemporaryDir dir;
    const QString path = writeProgram(dir, file);
    QVERIFY(!path.isEmpty());
    QCOMPARE(VerifyRelease(path, stamp, signature, publicKey), accepted);
}

void TstReleaseSignature::missingFileIsRefused()
{
    QTemporaryDir dir;
    // The signature is the one for an empty program, so a missing file is refused rather than read
    // as empty.
    QVERIFY(!VerifyRelease(dir.filePath(QStringLiteral("gone.exe")), kStamp, m_key.signRelease(kStamp, {}),
                           m_key.publicKey()));
}

// The script and the program agree on the signed text: what the script signs, the program accepts for
// that stamp only, and the version file it writes names the stamp. Where the program lies does not matter
// (sha256sum escapes a name with a backslash); a result that would not verify is never written.
void TstReleaseSignature::releaseScriptSignsWhatTheProgramAccepts_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("fakeSha256sum");  // a sha256sum put first on PATH; empty: the real one
    QTest::addColumn<bool>("signs");
    const QString program = QStringLiteral("norvafilemanager.exe");
    QTest::newRow("plain path") << QStringLiteral("release") << program << QByteArray() << true;
    QTest::newRow("backslash in the folder") << QStringLiteral("re\\lease") << program << QByteArray() << true;
    QTest::newRow("backslash in the name") << QStringLiteral("release") << QStringLiteral("norva\\fm.exe") << QByteArray()
                                           << true;
    QTest::newRow("a digest that does not match the program")
        << QStringLiteral("release") << program
        << QByteArray("#!/bin/sh\necho " + QByteArray(64, 'a') + "  -\n") << false;
}

void TstReleaseSignature::releaseScriptSignsWhatTheProgramAccepts()
{
    QFETCH(QString, folder);
    QFETCH(QString, name);
    QFETCH(QByteArray, fakeSha256sum);
    QFETCH(bool, signs);
    QTemporaryDir dir;
    const QString script = QStringLiteral(NORVA_SOURCE_DIR "/tools/sign-release.sh");
    const QString privateKey = dir.filePath(QStringLiteral("release-key.pem"));
    QProcess keygen;
    // bash runs the script so it needs no execute bit in the source tree.
    keygen.start(QStringLiteral("bash"), {script, QStringLiteral("keygen"), privateKey});
    QVERIFY(keygen.waitForFinished());
    QCOMPARE(keygen.exitCode(), 0);
    // Takes the public key from the PublicKey= line of keygen's output, in the form the program's
    // setting expects.
    const QRegularExpressionMatch line =
        QRegularExpression(QStringLiteral("^PublicKey=(\\S+)$"), QRegularExpression::MultilineOption)
            .match(QString::fromLatin1(keygen.readAllStandardOutput()));
    QVERIFY(line.hasMatch());

    QVERIFY(QDir(dir.path()).mkpath(folder));
    const QString program = dir.filePath(folder + u'/' + name);
    QVERIFY(test::writeBytes(program, m_program));
    QProcess refused;
    // A stamp with month 13 must be refused before anything is signed.
    refused.start(QStringLiteral("bash"), {script, QStringLiteral("sign"), privateKey, program, QStringLiteral("2011136918")});
    QVERIFY(refused.waitForFinished());
    QVERIFY(refused.exitCode() != 0);

    QProcess sign;
    if (!fakeSha256sum.isEmpty()) {
        const QString tools = dir.filePath(QStringLiteral("tools"));
        QVERIFY(QDir().mkpath(tools));
        QVERIFY(test::writeBytes(tools + QStringLiteral("/sha256sum"), fakeSha256sum));
        QVERIFY(QFile::setPermissions(tools + QStringLiteral("/sha256sum"), QFile::ReadOwner | QFile::ExeOwner));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Put first on PATH, the fake sha256sum is found ahead of the system one.
        environment.insert(QStringLiteral("PATH"), tools + u':' + environment.value(QStringLiteral("PATH")));
        sign.setProcessEnvironment(environment);
    }
    sign.start(QStringLiteral("bash"), {script, QStringLiteral("sign"), privateKey, program, kStamp});
    QVERIFY(sign.waitForFinished());
    const QString versionFile = dir.filePath(folder + QStringLiteral("/norvafilemanager.ini"));
    if (!signs) {
        // Exit code 1, exactly one error line naming the program, and no output.
        QCOMPARE(sign.exitCode(), 1);
        QCOMPARE(QString::fromUtf8(sign.readAllStandardError()),
                 QStringLiteral("sign-release.sh: the signature does not verify against ") + program +
                     QStringLiteral("; nothing written\n"));
        QVERIFY(sign.readAllStandardOutput().isEmpty());
        // Neither a signature nor a version file may be left behind after a refusal.
        QVERIFY(!QFile::exists(program + QStringLiteral(".sig")));
        QVERIFY(!QFile::exists(versionFile));
        return;
    }
    QCOMPARE(sign.exitCode(), 0);
    QFile signature(program + QStringLiteral(".sig"));
    QVERIFY(signature.open(QIODevice::ReadOnly));
    const QByteArray signedRelease = signature.readAll();
    QVERIFY(VerifyRelease(program, kStamp, signedRelease, line.captured(1)));
    // The same signature must not carry over to the next hour's stamp.
    QVERIFY(!VerifyRelease(program, QStringLiteral("2011060919"), signedRelease, line.captured(1)));
    QFile version(versionFile);
    QVERIFY(version.open(QIODevice::ReadOnly));
    // The version file holds the stamp the program was signed with, in the same CRLF form
    // publishRelease writes.
    QCOMPARE(version.readAll(), QByteArray("[SYSTEM]\r\nLASTUPDATETIME=2011060918\r\n"));
}

QTEST_GUILESS_MAIN(TstReleaseSignature)
#include "tst_releasesignature.moc"
