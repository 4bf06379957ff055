// The module interface, exercised against the real test-centre library through the production loader.
#include "CentreAdmin.h"
#include "CentreFixture.h"
#include "CmsRecords.h"
#include "kftc/ModuleText.h"

#include <QFile>
#include <QLibraryInfo>
#include <QTest>

using namespace norva;
using norva::test::CentreFixture;

class TstKftcModule : public QObject {
    Q_OBJECT
private slots:
    void loadFailures_data();
    void loadFailures();
    void moduleText_data();
    void moduleText();
    void initialisation();
    void sendJudgement_data();
    void sendJudgement();
    void sendResultsAndCancel();
    void debitRequestUsesTheMonthlyLimit();
    void injectedFailureHitsOnlyTheNextCall();
    void receiveKinds();
    void answersAndDepositNotice();
    void additionalService();
    void smallDataBufferIsRefused();
};

void TstKftcModule::loadFailures_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");
    QTest::newRow("no path") << QString() << QStringLiteral("경로가 설정되어 있지 않습니다");
    QTest::newRow("missing file") << QStringLiteral("/nonexistent/libkftc.so") << QStringLiteral("불러올 수 없습니다");
    QTest::newRow("not the module") << QLibraryInfo::path(QLibraryInfo::LibrariesPath) + QStringLiteral("/libQt6Core.so.6")
                                    << QStringLiteral("CP_CMSInit, CP_CMSNotice");
}

void TstKftcModule::loadFailures()
{
    QFETCH(QString, path);
    QFETCH(QString, expected);
    QString error;
    QVERIFY(!KftcLibrary::open(path, &error));
    QVERIFY2(error.contains(expected), qPrintable(error));
}

void TstKftcModule::moduleText_data()
{
    QTest::addColumn<QByteArray>("buffer");
    QTest::addColumn<QString>("text");
    QTest::newRow("text then NULs") << QByteArray("EB130609\0\0\0", 11) << QStringLiteral("EB130609");
    QTest::newRow("garbage after the NUL") << QByteArray("ok\0stale text", 13) << QStringLiteral("ok");
    QTest::newRow("padded") << QByteArray("  8 \0", 5) << QStringLiteral("8");
    QTest::newRow("no NUL at all") << QByteArray("full") << QStringLiteral("full");
    QTest::newRow("korean") << QByteArray("\xB1\xB9\xB9\xCE\0", 5) << QStringLiteral("국민");
    QTest::newRow("empty") << QByteArray("\0\0", 2) << QString();
}

void TstKftcModule::moduleText()
{
    QFETCH(QByteArray, buffer);
    QFETCH(QString, text);
    QCOMPARE(norva::moduleText(buffer.constData(), buffer.size()), text);
}

void TstKftcModule::initialisation()
{
    CentreFixture fixture;
    QCOMPARE(fixture.module().testCentreDescription(), QStringLiteral("금결원 테스트센터 (실제 전송 아님)"));
    QString greeting;
    QCOMPARE(fixture.module().CMSInit(fixture.workFolder(), QStringLiteral("99123"), QStringLiteral("pw"), &greeting), 11);
    QCOMPARE(fixture.module().GetLastErrorMesg(), QStringLiteral("이용기관코드 오류입니다."));
    ModuleList notices;
    QCOMPARE(fixture.module().CMSNotice(&notices), 10);  // the failed set-up left no session
}

void TstKftcModule::sendJudgement_data()
{
    QTest::addColumn<QByteArray>("change");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("message");
    QTest::newRow("sound") << QByteArray() << QStringLiteral("8") << QString();
    QTest::newRow("other institution") << QByteArray("org") << QStringLiteral("3") << QStringLiteral("이용기관코드 불일치");
    QTest::newRow("trailer count") << QByteArray("count") << QStringLiteral("2")
                                   << QStringLiteral("트레일러 총건수 불일치 (트레일러 4건, 데이터 3건)");
    QTest::newRow("record length") << QByteArray("length") << QStringLiteral("4")
                                   << QStringLiteral("레코드 길이 오류 (120바이트 단위가 아닙니다)");
    QTest::newRow("no header") << QByteArray("header") << QStringLiteral("3") << QStringLiteral("헤더/트레일러 구성 오류");
}

void TstKftcModule::sendJudgement()
{
    QFETCH(QByteArray, change);
    QFETCH(QString, status);
    QFETCH(QString, message);
    CentreFixture fixture;
    const QDate date = QDate::currentDate().addDays(1);
    const QString name = QStringLiteral("EB13") + date.toString(QStringLiteral("MMdd"));
    const QString path = fixture.writeWorkingFile(name, date, 3, change == "org" ? QStringLiteral("9900000001")
                                                                                 : QString::fromLatin1(CentreFixture::kOrgCode));
    QFile file(path);
    file.open(QIODevice::ReadWrite);
    QByteArray bytes = file.readAll();
    if (change == "count")
        bytes.replace(4 * 120 + 27, 8, "00000004");
    if (change == "length")
        bytes.append("\r\n");
    if (change == "header")
        bytes[0] = 'R';
    file.resize(0);
    file.write(bytes);
    file.close();

    QString reply;
    QCOMPARE(fixture.module().SendCMSFile(path, static_cast<qint32>(bytes.size()), &reply), 0);
    QVERIFY(reply.startsWith(name + u'|'));
    QString data;
    QCOMPARE(fixture.module().GetResultSendFile(CentreFixture::yyyymmdd(date), name, &data), 0);
    const QStringList fields = data.split(u'|');
    QCOMPARE(fields.size(), 6);
    QCOMPARE(fields[0], name);
    QCOMPARE(fields[1], status);
    QCOMPARE(fields[2], message);
    QCOMPARE(fields[4], QStringLiteral("13"));
    QCOMPARE(fields[5], QString());
}

void TstKftcModule::sendResultsAndCancel()
{
    CentreFixture fixture;
    const QDate date = QDate::currentDate().addDays(2);
    const QString from = CentreFixture::yyyymmdd(date.addDays(-3)), to = CentreFixture::yyyymmdd(date.addDays(3));
    const QString name = QStringLiteral("EB13") + date.toString(QStringLiteral("MMdd"));
    const QString path = fixture.writeWorkingFile(name, date, 2);
    QString reply;
    QCOMPARE(fixture.module().SendCMSFile(path, 480, &reply), 0);
    QCOMPARE(fixture.module().SendCMSFile(path, 480, &reply), 13);  // accepted files are not taken twice

    ModuleList results;
    QCOMPARE(fixture.module().GetCnfResultSendFile(from, to, &results), 0);
    QCOMPARE(results.count, 1);
    QStringList fields = results.data.split(u'|');
    QCOMPARE(fields.size(), 12);
    QCOMPARE(fields.mid(0, 10), (QStringList{name, QStringLiteral("13"), QStringLiteral("8"), QStringLiteral("2"),
                                             QStringLiteral("0"), QStringLiteral("2"), QStringLiteral("0"),
                                             QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("N")}));

    ModuleList cancellable;
    QCOMPARE(fixture.module().GetCancelFileCnf(from, to, &cancellable), 0);
    QCOMPARE(cancellable.count, 1);
    fields = cancellable.data.split(u'|');
    QCOMPARE(fields.size(), 10);
    QCOMPARE(fields[2], CentreFixture::yyyymmdd(date));
    QCOMPARE(fields[3], QStringLiteral("480"));

    QCOMPARE(fixture.module().CancelSendFile(CentreFixture::yyyymmdd(date), name, &reply), 0);
    QCOMPARE(reply, name + QStringLiteral("|77"));
    QCOMPARE(fixture.module().GetCancelFileCnf(from, to, &cancellable), 0);
    QCOMPARE(cancellable.count, 0);
    QCOMPARE(fixture.module().CancelSendFile(CentreFixture::yyyymmdd(date), name, &reply), 14);
    QString data;
    QCOMPARE(fixture.module().GetResultSendFile(CentreFixture::yyyymmdd(date), name, &data), 0);
    QCOMPARE(data.section(u'|', 1, 1), QStringLiteral("77"));
}

void TstKftcModule::debitRequestUsesTheMonthlyLimit()
{
    CentreFixture fixture;
    fixture.centre().setLimit(1'000'000, 100'000);
    const QDate date = QDate::currentDate().addDays(1);
    const QString name = QStringLiteral("EB21") + date.toString(QStringLiteral("MMdd"));
    QString reply, data;
    QCOMPARE(fixture.module().SendCMSFile(fixture.writeWorkingFile(name, date, 3), 750, &reply), 0);
    QCOMPARE(fixture.module().GetResultSendFile(CentreFixture::yyyymmdd(date), name, &data), 0);
    // 10,000 + 20,000 + 30,000 won billed on top of 100,000
    QCOMPARE(data.section(u'|', 4), QStringLiteral("21|840000"));
    QString limit, billed;
    QCOMPARE(fixture.module().MonthLimitReq(&limit, &billed), 0);
    QCOMPARE(limit + u'/' + billed, QStringLiteral("1000000/160000"));
}

void TstKftcModule::injectedFailureHitsOnlyTheNextCall()
{
    CentreFixture fixture;
    fixture.centre().injectFailure(QStringLiteral("CP_MonthLimitReq"), {5, QStringLiteral("센터 장애")});
    QString limit, billed;
    QCOMPARE(fixture.module().MonthLimitReq(&limit, &billed), 5);
    QCOMPARE(fixture.module().GetLastErrorMesg(), QStringLiteral("센터 장애"));
    QCOMPARE(fixture.module().MonthLimitReq(&limit, &billed), 0);
    QCOMPARE(limit, QStringLiteral("50000000"));
}

void TstKftcModule::receiveKinds()
{
    CentreFixture fixture;
    const QDate date = QDate::currentDate();
    const QString day = CentreFixture::yyyymmdd(date);
    const QString fresh = QStringLiteral("EB11") + date.toString(QStringLiteral("MMdd"));
    const QString expired = QStringLiteral("EB11") + date.addDays(-1).toString(QStringLiteral("MMdd"));
    const QString fromCentre = QString::fromLatin1(CentreFixture::kOrgCode);
    QCOMPARE(kftccentre::offerFile(fixture.centre(), fresh, kftccentre::buildFile(fresh, date, fromCentre, 2),
                                   QStringLiteral("06")), QString());
    QCOMPARE(kftccentre::offerFile(fixture.centre(), expired, kftccentre::buildFile(expired, date.addDays(-1), fromCentre, 1),
                                   QStringLiteral("09")), QString());
    const QString from = CentreFixture::yyyymmdd(date.addDays(-5));

    ModuleList list;
    QCOMPARE(fixture.module().GetRecvFileContents(from, day, 'M', &list), 0);
    QCOMPARE(list.count, 1);
    QCOMPARE(list.data.split(u'|').mid(0, 9), (QStringList{fresh, QStringLiteral("waiting/") + fresh + u'-' + day, day,
                                                           QStringLiteral("480"), QStringLiteral("06"), QStringLiteral("2"),
                                                           QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")}));
    QCOMPARE(fixture.module().GetRecvFileContents(from, day, 'E', &list), 0);
    QCOMPARE(list.data.section(u'|', 0, 0), expired);

    qint32 size = 0;
    QString written;
    QCOMPARE(fixture.module().GetCMSFile(expired, CentreFixture::yyyymmdd(date.addDays(-1)), &size, &written), 11);  // expired files only by their own call
    QCOMPARE(fixture.module().GetCMSFile(fresh, day, &size, &written), 0);
    QCOMPARE(written, fixture.workFolder() + QStringLiteral("/EB11/") + fresh);
    QCOMPARE(QFileInfo(written).size(), 480);
    QCOMPARE(size, 480);
    QCOMPARE(fixture.module().GetExpiredCMSFile(expired, CentreFixture::yyyymmdd(date.addDays(-1)), &size, &written), 0);
    QVERIFY(QFile::exists(fixture.workFolder() + QStringLiteral("/EB11/") + expired));

    QCOMPARE(fixture.module().GetRecvFileContents(from, day, 'M', &list), 0);
    QCOMPARE(list.count, 0);
    QCOMPARE(fixture.module().GetReverseRecvFileCnf(from, day, &list), 0);
    QCOMPARE(list.count, 2);
    QCOMPARE(fixture.module().GetReverseRecvFile(fresh, day, &size, &written), 0);
    QCOMPARE(fixture.module().GetCMSFile(QStringLiteral("../../x"), day, &size, &written), 12);
}

void TstKftcModule::answersAndDepositNotice()
{
    CentreFixture fixture;
    const QDate date = QDate::currentDate().addDays(1);
    const QString mmdd = date.toString(QStringLiteral("MMdd"));
    QString reply;
    QCOMPARE(fixture.module().SendCMSFile(fixture.writeWorkingFile(QStringLiteral("EB21") + mmdd, date, 4), 900, &reply), 0);
    QCOMPARE(kftccentre::answerSentFile(fixture.centre(), QStringLiteral("EB21") + mmdd, {}, 1), QString());

    ModuleList list;
    QCOMPARE(fixture.module().GetRecvFileContents(CentreFixture::yyyymmdd(date), CentreFixture::yyyymmdd(date), 'A', &list), 0);
    QCOMPARE(list.data.section(u'|', 0, 0), QStringLiteral("EB22") + mmdd);
    qint32 size = 0;
    QCOMPARE(fixture.module().GetCMSFile(QStringLiteral("EB22") + mmdd, CentreFixture::yyyymmdd(date), &size, &reply), 0);
    QFile answer(reply);
    QVERIFY(answer.open(QIODevice::ReadOnly));
    const QByteArray bytes = answer.readAll();
    QCOMPARE(bytes.mid(19, 8), (QStringLiteral("EB22") + mmdd).toLatin1());
    QCOMPARE(bytes.mid(150 + 146, 4), QByteArray("0000"));
    QCOMPARE(bytes.mid(4 * 150 + 146, 4), QByteArray("1001"));
    QCOMPARE(bytes.mid(5 * 150 + 35, 21), QByteArray("00000003") + QByteArray("0000000060000"));

    ReceiptInfo info;
    QCOMPARE(fixture.module().ReceiptInfoReq(QStringLiteral("EB22") + mmdd, &info), 0);
    QCOMPARE(info.depositDate, CentreFixture::yyyymmdd(date.addDays(1)));
    QCOMPARE(QStringList({QString::number(info.billedCount), info.billedAmount, QString::number(info.debitedCount),
                          info.debitedAmount, info.bankFee, info.netAmount}),
             (QStringList{QStringLiteral("4"), QStringLiteral("100000"), QStringLiteral("3"), QStringLiteral("60000"),
                          QStringLiteral("450"), QStringLiteral("59550")}));
    QCOMPARE(fixture.module().ReceiptInfoReq(QStringLiteral("EB14") + mmdd, &info), 12);
}

void TstKftcModule::additionalService()
{
    CentreFixture fixture;
    fixture.centre().saveAccount(QStringLiteral("4"), QStringLiteral("123-456"), {QStringLiteral("홍길동"), QStringLiteral("0016")});
    QString text = QStringLiteral("1001"), code, message, reply;
    QCOMPARE(fixture.module().AdditionalServiceRes('3', &text, &code, &message), 15);
    QCOMPARE(fixture.module().AdditionalServiceReq('3', QStringLiteral("004"), QStringLiteral("123-456"), QStringLiteral("1001"),
                                                   QStringLiteral("8001011000001"), &reply), 0);
    QCOMPARE(fixture.module().AdditionalServiceRes('3', &text, &code, &message), 0);
    QCOMPARE(text + u'/' + code, QStringLiteral("51|홍길동/0016"));
    QCOMPARE(fixture.module().AdditionalServiceReq('4', QStringLiteral("004"), QStringLiteral("999"), QStringLiteral("1001"),
                                                   QString(), &reply), 0);
    QCOMPARE(fixture.module().AdditionalServiceRes('4', &text, &code, &message), 0);
    QCOMPARE(text + u'/' + code, QStringLiteral("52|/0011"));
}

void TstKftcModule::smallDataBufferIsRefused()
{
    CentreFixture fixture;
    fixture.centre().addNotice(QStringLiteral("연말 점검 안내"));
    fixture.centre().addNotice(QStringLiteral("a|b"));
    ModuleList notices;
    QCOMPARE(fixture.module().CMSNotice(&notices), 0);
    QCOMPARE(notices.count, 2);
    QCOMPARE(notices.data, QStringLiteral("연말 점검 안내|a/b"));

    QString error;
    auto library = KftcLibrary::open(CentreFixture::libraryPath(), &error);
    char buffer[8] = {};
    int32_t length = sizeof buffer, count = -1;
    QCOMPARE(library->functions().CMSNotice(KftcModule::kTimeout, &count, &length, buffer), 16);
    QCOMPARE(count, -1);
    QCOMPARE(QByteArray(buffer), QByteArray());
}

QTEST_GUILESS_MAIN(TstKftcModule)
#include "tst_kftcmodule.moc"
