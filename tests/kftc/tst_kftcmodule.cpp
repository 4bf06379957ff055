// The module interface, exercised against the real test-centre library through the production loader.
#include "CentreAdmin.h"
#include "BrokenCmsFiles.h"
#include "CentreFixture.h"
#include "CmsFixtures.h"
#include "CmsRecords.h"
#include "kftc/ModuleText.h"
#include "kftc/ModuleThread.h"
#include "platform/IniFile.h"

#include <QFile>
#include <QDate>
#include <QDeadlineTimer>
#include <QLibraryInfo>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <cstring>
#include <functional>
#include <mutex>
#include <thread>

using namespace norva;
using norva::test::CentreFixture;

namespace {

// One raw call of the module, as a program other than ours might make it.
using RawCall = std::function<qint16(const KftcFunctions &)>;

// Writable copies of the texts a call passes (the module may rewrite its arguments).
struct Texts {
    // Each argument is copied into its own QByteArray, and data() detaches that copy from the
    // caller's array. The module therefore writes into a buffer this object owns, not into bytes a
    // lambda captured. The buffers last as long as the Texts object, which each raw call keeps
    // until the module returns.
    std::vector<QByteArray> held;
    // Returns a writable char pointer to the new copy, ready to pass where the module's C
    // interface takes a non-const text.
    char *operator()(const QByteArray &text) { return held.emplace_back(text).data(); }
};

}  // namespace

// Registering the function type lets QTest::addColumn<RawCall> and QFETCH carry a whole call as a
// data row in fixedArgumentsAreChecked.
Q_DECLARE_METATYPE(RawCall)

class TstKftcModule : public QObject {
    Q_OBJECT
private slots:
    // QtTest pairs each X_data with X. It calls X_data once to build the rows, then runs X once
    // for each row, and QFETCH reads that row's columns.
    void loadFailures_data();
    void loadFailures();
    void moduleText_data();
    void moduleText();
    void initialisation();
    void unmakeableCentreFolderNamesItsSettings();
    void sendJudgement_data();
    void sendJudgement();
    void centreRefusesWhatTheChecksFind_data();
    void centreRefusesWhatTheChecksFind();
    void sendResultsAndCancel();
    void debitRequestUsesTheMonthlyLimit();
    void injectedFailureHitsOnlyTheNextCall();
    void receiveKinds();
    void answersAndDepositNotice();
    void additionalService();
    void smallDataBufferIsRefused();
    void fixedArgumentsAreChecked_data();
    void fixedArgumentsAreChecked();
    void everySendStatusIsListed_data();
    void everySendStatusIsListed();
    void cancelPeriod_data();
    void cancelPeriod();
    void callsRunOneAtATimeOnTheirOwnThread();
    void aHeldCallLetsTheCallersEventsRun();
};

// Each row gives a path the loader must refuse and the error it must report when it does.
void TstKftcModule::loadFailures_data()
{
    QTest::addColumn<QString>("path");
    // A newline in the expected text marks a full message to compare exactly. Text with no newline
    // only has to appear somewhere in the error.
    QTest::addColumn<QString>("expected");  // the whole message, or a part of it when it ends in the system's reason
    // An empty path is refused before any load is tried.
    QTest::newRow("no path") << QString() << QStringLiteral("경로가 설정되어 있지 않습니다");
    // The path exactly as the settings give it, not one the loader made up from it.
    QTest::newRow("missing file") << QStringLiteral("/nonexistent/libkftc.so")
                                  << QStringLiteral("금결원 송수신 모듈을 불러올 수 없습니다.\n/nonexistent/libkftc.so\n"
                                                    "파일이 없습니다. (service.ini [Kftc] ModulePath)");
    // The name has no lib prefix and no .so suffix, and the message still repeats it unchanged
    // with the settings key to edit.
    QTest::newRow("missing file without prefix and suffix")
        << QStringLiteral("/usr/lib/x86_64-linux-gnu/norvafilemanager/kftctestcentre")
        << QStringLiteral("금결원 송수신 모듈을 불러올 수 없습니다.\n/usr/lib/x86_64-linux-gnu/norvafilemanager/kftctestcentre\n"
                          "파일이 없습니다. (service.ini [Kftc] ModulePath)");
    // Qt's own core library loads but lacks the module's entry points. The error must name at
    // least CP_CMSInit and CP_CMSNotice, and it is matched as a substring.
    QTest::newRow("not the module") << QLibraryInfo::path(QLibraryInfo::LibrariesPath) + QStringLiteral("/libQt6Core.so.6")
                                    << QStringLiteral("CP_CMSInit, CP_CMSNotice");
}

void TstKftcModule::loadFailures()
{
    QFETCH(QString, path);
    QFETCH(QString, expected);
    QString error;
    // open gives back nothing usable on failure and writes the reason into error. That is why the
    // test only negates the result.
    QVERIFY(!KftcLibrary::open(path, &error));
    // Full messages end in the fixed settings hint, while the missing-symbol text is compared in
    // part.
    if (expected.contains(u'\n'))
        QCOMPARE(error, expected);
    else
        QVERIFY2(error.contains(expected), qPrintable(error));
}

// moduleText turns a fixed-size buffer from the module into a QString. It reads only up to the
// first NUL, trims surrounding spaces, and decodes the module's Korean bytes.
void TstKftcModule::moduleText_data()
{
    QTest::addColumn<QByteArray>("buffer");
    QTest::addColumn<QString>("text");
    // An 11-byte buffer holding 8 characters and three NULs yields just the 8 characters.
    QTest::newRow("text then NULs") << QByteArray("EB130609\0\0\0", 11) << QStringLiteral("EB130609");
    // Bytes after the first NUL are ignored even when they hold readable text.
    QTest::newRow("garbage after the NUL") << QByteArray("ok\0stale text", 13) << QStringLiteral("ok");
    // Spaces on both sides of the text are trimmed before it is returned.
    QTest::newRow("padded") << QByteArray("  8 \0", 5) << QStringLiteral("8");
    // With no NUL, the size argument alone bounds the read, so all 4 bytes are used.
    QTest::newRow("no NUL at all") << QByteArray("full") << QStringLiteral("full");
    // Non-ASCII bytes are decoded as Korean, not as Latin-1.
    QTest::newRow("korean") << QByteArray("\xB1\xB9\xB9\xCE\0", 5) << QStringLiteral("국민");
    // An all-NUL buffer gives an empty string.
    QTest::newRow("empty") << QByteArray("\0\0", 2) << QString();
}

void TstKftcModule::moduleText()
{
    QFETCH(QByteArray, buffer);
    QFETCH(QString, text);
    // The size is passed with the pointer, so moduleText must stop at buffer.size() when no NUL
    // comes first.
    QCOMPARE(norva::moduleText(buffer.constData(), buffer.size()), text);
}

// Checks that a set-up refused by the centre leaves the module without a session.
void TstKftcModule::initialisation()
{
    CentreFixture fixture;
    // The test-centre library identifies itself, so a window can show that nothing is really being
    // sent.
    QCOMPARE(fixture.module().testCentreDescription(), QStringLiteral("금결원 테스트센터 (실제 전송 아님)"));
    QString greeting;
    // 99123 is not the fixture's institution code. The centre answers status 11 and keeps the
    // reason for GetLastErrorMesg.
    QCOMPARE(fixture.module().CMSInit(fixture.workFolder(), QStringLiteral("99123"), QStringLiteral("pw"), &greeting), 11);
    QCOMPARE(fixture.module().GetLastErrorMesg(), QStringLiteral("이용기관코드 오류입니다."));
    ModuleList notices;
    QCOMPARE(fixture.module().CMSNotice(&notices), 10);  // the failed set-up left no session
}

// The window shows the module's message: it says where the settings that name the folder are.
void TstKftcModule::unmakeableCentreFolderNamesItsSettings()
{
    // A plain file named blocked sits where a folder is needed, so the centre cannot create any
    // folder beneath it.
    CentreFixture fixture;
    const QString blocked = fixture.root() + QStringLiteral("/blocked");
    QVERIFY(QFile(blocked).open(QIODevice::WriteOnly));
    const QString settings = fixture.root() + QStringLiteral("/other-centre.ini");
    // The other settings file points the centre's Folder under the blocked file.
    QVERIFY(IniFile(settings).setValue(QStringLiteral("Centre"), QStringLiteral("Folder"), blocked + QStringLiteral("/centre")));
    // The environment variable makes the module read this settings file instead of the fixture's
    // own.
    qputenv("NORVA_KFTC_CENTRE_INI", QFile::encodeName(settings));
    QString greeting;
    // Failing to create the centre's sent folder is reported as status 99 and not as an argument
    // error. The message carries both the folder and the settings file that named it.
    QCOMPARE(fixture.module().CMSInit(fixture.workFolder(), QString::fromLatin1(CentreFixture::kOrgCode),
                                      QStringLiteral("ab12cd34"), &greeting),
             99);
    QCOMPARE(fixture.module().GetLastErrorMesg(),
             QStringLiteral("테스트센터 폴더를 준비하지 못했습니다 (cannot make %1/centre/sent). 테스트센터 설정: %2")
                 .arg(blocked, settings));
}

// Each row names one fault written into an otherwise sound file, then the status and message the
// centre's later result must show.
void TstKftcModule::sendJudgement_data()
{
    QTest::addColumn<QByteArray>("change");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("message");
    // A sound file is judged status 8 with an empty message.
    QTest::newRow("sound") << QByteArray() << QStringLiteral("8") << QString();
    QTest::newRow("other institution") << QByteArray("org") << QStringLiteral("3") << QStringLiteral("이용기관코드 불일치");
    // The data holds 3 records but the trailer claims 4, so the message quotes both counts.
    QTest::newRow("trailer count") << QByteArray("count") << QStringLiteral("2")
                                   << QStringLiteral("트레일러 총건수 불일치 (트레일러 4건, 데이터 3건)");
    QTest::newRow("record length") << QByteArray("length") << QStringLiteral("4")
                                   << QStringLiteral("레코드 길이 오류 (120바이트 단위가 아닙니다)");
    QTest::newRow("no header") << QByteArray("header") << QStringLiteral("3") << QStringLiteral("헤더/트레일러 구성 오류");
}

// Sends a built file with one injected fault, then checks the centre's verdict through
// GetResultSendFile.
void TstKftcModule::sendJudgement()
{
    QFETCH(QByteArray, change);
    QFETCH(QString, status);
    QFETCH(QString, message);
    CentreFixture fixture;
    // Tomorrow's date is used, so the name is EB13 plus tomorrow's MMdd and the file is dated in
    // the future.
    const QDate date = QDate::currentDate().addDays(1);
    const QString name = QStringLiteral("EB13") + date.toString(QStringLiteral("MMdd"));
    // The org row writes a different institution code into the file itself. The centre compares it
    // with the code the session was set up with.
    const QString path = fixture.writeWorkingFile(name, date, 3, change == "org" ? QStringLiteral("9900000001")
                                                                                 : QString::fromLatin1(CentreFixture::kOrgCode));
    QFile file(path);
    file.open(QIODevice::ReadWrite);
    QByteArray bytes = file.readAll();
    // The file has a header, 3 data records and a trailer, 5 × 120 = 600 bytes. The trailer starts
    // at 4 × 120 = 480, and its eight-byte total count sits from byte 27. Writing 00000004 there
    // at offset 507 makes it disagree with the 3 records.
    if (change == "count")
        bytes.replace(4 * 120 + 27, 8, "00000004");
    // Two extra bytes make 602, which is not a multiple of 120, so the length check fires.
    if (change == "length")
        bytes.append("\r\n");
    // Changing the first byte leaves no recognisable header record, and the centre reports a
    // header/trailer layout error.
    if (change == "header")
        bytes[0] = 'R';
    // After readAll the file position is at the end. Truncating before the write leaves the file
    // holding exactly the edited bytes.
    file.resize(0);
    file.write(bytes);
    file.close();

    QString reply;
    // The send is accepted with 0 even for faulty files. The reply begins with the file name and a
    // bar, and the verdict only appears in the send result.
    QCOMPARE(fixture.module().SendCMSFile(path, static_cast<qint32>(bytes.size()), &reply), 0);
    QVERIFY(reply.startsWith(name + u'|'));
    QString data;
    // The result has six bar-separated fields: name, status, message, then a field not checked
    // here, the business code 13 from the name, and an empty last field.
    QCOMPARE(fixture.module().GetResultSendFile(CentreFixture::yyyymmdd(date), name, &data), 0);
    const QStringList fields = data.split(u'|');
    QCOMPARE(fields.size(), 6);
    QCOMPARE(fields[0], name);
    QCOMPARE(fields[1], status);
    QCOMPARE(fields[2], message);
    QCOMPARE(fields[4], QStringLiteral("13"));
    QCOMPARE(fields[5], QString());
}

// The files the client's checks stop, each with one fault, are the files the centre refuses.
void TstKftcModule::centreRefusesWhatTheChecksFind_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    for (const test::BrokenCmsFile &file : test::brokenCmsFiles())
        QTest::newRow(file.tag) << file.name << file.bytes;
}

// Feeds each broken file to the centre and requires a refusal, whatever form it takes.
void TstKftcModule::centreRefusesWhatTheChecksFind()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    CentreFixture fixture;
    // The file goes under the work folder in a subfolder named by its first four characters, the
    // same layout the module uses for received files.
    const QString path = fixture.workFolder() + u'/' + name.left(4) + u'/' + name;
    test::writeFile(path, bytes);
    QString reply, data;
    QCOMPARE(fixture.module().SendCMSFile(path, static_cast<qint32>(bytes.size()), &reply), 0);
    // The result is looked up by the date written in the file's own header, not by today's date.
    QCOMPARE(fixture.module().GetResultSendFile(kftccentre::headerDate(bytes), name, &data), 0);
    const QStringList fields = data.split(u'|');
    // Any of the refusal statuses 2, 3 or 4 is enough, and the centre must always explain the
    // refusal in the message field.
    QVERIFY2(QStringList({QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")}).contains(fields[1]), qPrintable(data));
    QVERIFY(!fields[2].isEmpty());
}

// Walks one accepted file through the send-result list, the cancellable list and cancelling.
void TstKftcModule::sendResultsAndCancel()
{
    CentreFixture fixture;
    const QDate date = QDate::currentDate().addDays(2);
    // The query window runs from three days before to three days after the file date, so the file
    // falls inside it.
    const QString from = CentreFixture::yyyymmdd(date.addDays(-3)), to = CentreFixture::yyyymmdd(date.addDays(3));
    const QString name = QStringLiteral("EB13") + date.toString(QStringLiteral("MMdd"));
    // Two data records plus header and trailer at 120 bytes make 480 bytes, the size passed to
    // SendCMSFile.
    const QString path = fixture.writeWorkingFile(name, date, 2);
    QString reply;
    QCOMPARE(fixture.module().SendCMSFile(path, 480, &reply), 0);
    QCOMPARE(fixture.module().SendCMSFile(path, 480, &reply), 13);  // accepted files are not taken twice

    ModuleList results;
    // The sent file is status 8 with 2 records. Field 5 holds the 2 accepted records, field 7 the
    // 0 centre errors, and field 9 the N error flag, as everySendStatusIsListed reads them.
    QCOMPARE(fixture.module().GetCnfResultSendFile(from, to, &results), 0);
    QCOMPARE(results.count, 1);
    QStringList fields = results.data.split(u'|');
    QCOMPARE(fields.size(), 12);
    QCOMPARE(fields.mid(0, 10), (QStringList{name, QStringLiteral("13"), QStringLiteral("8"), QStringLiteral("2"),
                                             QStringLiteral("0"), QStringLiteral("2"), QStringLiteral("0"),
                                             QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("N")}));

    ModuleList cancellable;
    // An accepted file dated in the future can be cancelled. The list gives its file date in field
    // 2 and its 480 bytes in field 3.
    QCOMPARE(fixture.module().GetCancelFileCnf(from, to, &cancellable), 0);
    QCOMPARE(cancellable.count, 1);
    fields = cancellable.data.split(u'|');
    QCOMPARE(fields.size(), 10);
    QCOMPARE(fields[2], CentreFixture::yyyymmdd(date));
    QCOMPARE(fields[3], QStringLiteral("480"));

    // Cancelling answers the name with status 77, which the file keeps afterwards.
    QCOMPARE(fixture.module().CancelSendFile(CentreFixture::yyyymmdd(date), name, &reply), 0);
    QCOMPARE(reply, name + QStringLiteral("|77"));
    // Once cancelled, the file leaves the cancellable list, and a second cancel is refused with
    // 14.
    QCOMPARE(fixture.module().GetCancelFileCnf(from, to, &cancellable), 0);
    QCOMPARE(cancellable.count, 0);
    QCOMPARE(fixture.module().CancelSendFile(CentreFixture::yyyymmdd(date), name, &reply), 14);
    QString data;
    QCOMPARE(fixture.module().GetResultSendFile(CentreFixture::yyyymmdd(date), name, &data), 0);
    QCOMPARE(data.section(u'|', 1, 1), QStringLiteral("77"));
}

// setLimit takes the monthly limit first and the amount already billed this month second.
void TstKftcModule::debitRequestUsesTheMonthlyLimit()
{
    CentreFixture fixture;
    fixture.centre().setLimit(1'000'000, 100'000);
    const QDate date = QDate::currentDate().addDays(1);
    // EB21 files use 150-byte records. Header, 3 records and trailer make 5 × 150 = 750 bytes.
    const QString name = QStringLiteral("EB21") + date.toString(QStringLiteral("MMdd"));
    QString reply, data;
    QCOMPARE(fixture.module().SendCMSFile(fixture.writeWorkingFile(name, date, 3), 750, &reply), 0);
    // From field 4 on, the result gives business 21 and what is left of the limit: 1,000,000 −
    // 100,000 − 60,000 = 840,000.
    QCOMPARE(fixture.module().GetResultSendFile(CentreFixture::yyyymmdd(date), name, &data), 0);
    // 10,000 + 20,000 + 30,000 won billed on top of 100,000
    QCOMPARE(data.section(u'|', 4), QStringLiteral("21|840000"));
    // The limit stays at 1,000,000, while billed rises to 100,000 + 60,000 = 160,000.
    QString limit, billed;
    QCOMPARE(fixture.module().MonthLimitReq(&limit, &billed), 0);
    QCOMPARE(limit + u'/' + billed, QStringLiteral("1000000/160000"));
}

// An injected failure answers the next call to the named entry point with the given status and
// message, then is gone.
void TstKftcModule::injectedFailureHitsOnlyTheNextCall()
{
    CentreFixture fixture;
    fixture.centre().injectFailure(QStringLiteral("CP_MonthLimitReq"), {5, QStringLiteral("센터 장애")});
    QString limit, billed;
    QCOMPARE(fixture.module().MonthLimitReq(&limit, &billed), 5);
    QCOMPARE(fixture.module().GetLastErrorMesg(), QStringLiteral("센터 장애"));
    // The next call reaches the centre normally. Without setLimit, the fixture's limit is
    // 50,000,000.
    QCOMPARE(fixture.module().MonthLimitReq(&limit, &billed), 0);
    QCOMPARE(limit, QStringLiteral("50000000"));
}

// Covers the receive lists by filter, fetching fresh and expired files, and the reverse list of
// files already taken.
void TstKftcModule::receiveKinds()
{
    CentreFixture fixture;
    const QDate date = QDate::currentDate();
    const QString day = CentreFixture::yyyymmdd(date);
    const QString fresh = QStringLiteral("EB11") + date.toString(QStringLiteral("MMdd"));
    const QString expired = QStringLiteral("EB11") + date.addDays(-1).toString(QStringLiteral("MMdd"));
    const QString fromCentre = QString::fromLatin1(CentreFixture::kOrgCode);
    // offerFile places a built file in the centre's receive queue with a kind code, and an empty
    // return means it succeeded. The second file is dated yesterday so it counts as expired.
    QCOMPARE(kftccentre::offerFile(fixture.centre(), fresh, kftccentre::buildFile(fresh, date, fromCentre, 2),
                                   QStringLiteral("06")), QString());
    QCOMPARE(kftccentre::offerFile(fixture.centre(), expired, kftccentre::buildFile(expired, date.addDays(-1), fromCentre, 1),
                                   QStringLiteral("09")), QString());
    const QString from = CentreFixture::yyyymmdd(date.addDays(-5));

    ModuleList list;
    // Filter M lists only the fresh file. Its fields are name, the centre's waiting path, date,
    // 480 bytes, kind 06 and 2 records.
    QCOMPARE(fixture.module().GetRecvFileContents(from, day, 'M', &list), 0);
    QCOMPARE(list.count, 1);
    QCOMPARE(list.data.split(u'|').mid(0, 9), (QStringList{fresh, QStringLiteral("waiting/") + fresh + u'-' + day, day,
                                                           QStringLiteral("480"), QStringLiteral("06"), QStringLiteral("2"),
                                                           QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")}));
    // Filter E lists the expired file instead.
    QCOMPARE(fixture.module().GetRecvFileContents(from, day, 'E', &list), 0);
    QCOMPARE(list.data.section(u'|', 0, 0), expired);

    qint32 size = 0;
    QString written;
    QCOMPARE(fixture.module().GetCMSFile(expired, CentreFixture::yyyymmdd(date.addDays(-1)), &size, &written), 11);  // expired files only by their own call
    // GetCMSFile writes the fresh file to the work folder under EB11 and reports both the path and
    // the 480-byte size.
    QCOMPARE(fixture.module().GetCMSFile(fresh, day, &size, &written), 0);
    QCOMPARE(written, fixture.workFolder() + QStringLiteral("/EB11/") + fresh);
    QCOMPARE(QFileInfo(written).size(), 480);
    QCOMPARE(size, 480);
    // The expired file is fetched only through GetExpiredCMSFile, into the same EB11 folder.
    QCOMPARE(fixture.module().GetExpiredCMSFile(expired, CentreFixture::yyyymmdd(date.addDays(-1)), &size, &written), 0);
    QVERIFY(QFile::exists(fixture.workFolder() + QStringLiteral("/EB11/") + expired));

    // Files already fetched drop out of the M list and appear in the reverse list, both of them
    // here.
    QCOMPARE(fixture.module().GetRecvFileContents(from, day, 'M', &list), 0);
    QCOMPARE(list.count, 0);
    QCOMPARE(fixture.module().GetReverseRecvFileCnf(from, day, &list), 0);
    QCOMPARE(list.count, 2);
    // A file already received can be fetched again through GetReverseRecvFile.
    QCOMPARE(fixture.module().GetReverseRecvFile(fresh, day, &size, &written), 0);
    QCOMPARE(fixture.module().GetCMSFile(QStringLiteral("../../x"), day, &size, &written), 11);  // not a file name
}

// Sends a debit request, has the centre answer it, then reads the answer file and the deposit
// notice.
void TstKftcModule::answersAndDepositNotice()
{
    CentreFixture fixture;
    const QDate date = QDate::currentDate().addDays(1);
    const QString mmdd = date.toString(QStringLiteral("MMdd"));
    QString reply;
    // Four records at 150 bytes plus header and trailer make 6 × 150 = 900 bytes.
    QCOMPARE(fixture.module().SendCMSFile(fixture.writeWorkingFile(QStringLiteral("EB21") + mmdd, date, 4), 900, &reply), 0);
    // answerSentFile makes the centre produce an EB22 answer for the sent EB21 file. An empty
    // return means it succeeded.
    QCOMPARE(kftccentre::answerSentFile(fixture.centre(), QStringLiteral("EB21") + mmdd, {}, 1), QString());

    ModuleList list;
    // Filter A lists the answer under the same MMdd as the request.
    QCOMPARE(fixture.module().GetRecvFileContents(CentreFixture::yyyymmdd(date), CentreFixture::yyyymmdd(date), 'A', &list), 0);
    QCOMPARE(list.data.section(u'|', 0, 0), QStringLiteral("EB22") + mmdd);
    qint32 size = 0;
    QCOMPARE(fixture.module().GetCMSFile(QStringLiteral("EB22") + mmdd, CentreFixture::yyyymmdd(date), &size, &reply), 0);
    QFile answer(reply);
    QVERIFY(answer.open(QIODevice::ReadOnly));
    const QByteArray bytes = answer.readAll();
    // The header carries the file name in its bytes 19 to 26.
    QCOMPARE(bytes.mid(19, 8), (QStringLiteral("EB22") + mmdd).toLatin1());
    // The first data record's result code at byte 146 is 0000. The fourth record, at 4 × 150,
    // carries 1001 instead.
    QCOMPARE(bytes.mid(150 + 146, 4), QByteArray("0000"));
    QCOMPARE(bytes.mid(4 * 150 + 146, 4), QByteArray("1001"));
    // The trailer at 5 × 150 = 750 holds, from byte 35, an eight-digit count and a thirteen-digit
    // amount: 3 records debited for 60,000.
    QCOMPARE(bytes.mid(5 * 150 + 35, 21), QByteArray("00000003") + QByteArray("0000000060000"));

    ReceiptInfo info;
    // The deposit falls the day after the file date. 4 records were billed for 100,000 and 3
    // debited for 60,000, so the net is 60,000 − 450 fee = 59,550.
    QCOMPARE(fixture.module().ReceiptInfoReq(QStringLiteral("EB22") + mmdd, &info), 0);
    QCOMPARE(info.depositDate, CentreFixture::yyyymmdd(date.addDays(1)));
    QCOMPARE(QStringList({QString::number(info.billedCount), info.billedAmount, QString::number(info.debitedCount),
                          info.debitedAmount, info.bankFee, info.netAmount}),
             (QStringList{QStringLiteral("4"), QStringLiteral("100000"), QStringLiteral("3"), QStringLiteral("60000"),
                          QStringLiteral("450"), QStringLiteral("59550")}));
    // A deposit notice for a file the centre never made is answered with 12.
    QCOMPARE(fixture.module().ReceiptInfoReq(QStringLiteral("EB14") + mmdd, &info), 12);
}

// Tests the request-then-response pairing of the account service and its per-kind response codes.
void TstKftcModule::additionalService()
{
    CentreFixture fixture;
    // The account is saved under bank 4 and later found by a request for 004, so the bank codes
    // match despite the leading zeros.
    fixture.centre().saveAccount(QStringLiteral("4"), QStringLiteral("123-456"), QStringLiteral("홍길동"), QStringLiteral("0016"));
    QString text = QStringLiteral("1001"), code, message, reply;
    // Asking for a response before any request of that kind is refused with 15.
    QCOMPARE(fixture.module().AdditionalServiceRes('3', &text, &code, &message), 15);
    QCOMPARE(fixture.module().AdditionalServiceReq('3', QStringLiteral("004"), QStringLiteral("123-456"), QStringLiteral("1001"),
                                                   QStringLiteral("8001011000001"), &reply), 0);
    // The response overwrites text with 51 and the holder's name, and code with the account's
    // 0016.
    QCOMPARE(fixture.module().AdditionalServiceRes('3', &text, &code, &message), 0);
    QCOMPARE(text + u'/' + code, QStringLiteral("51|홍길동/0016"));
    // An unknown account still succeeds at request time. Its response is 52 with no name and code
    // 0011.
    QCOMPARE(fixture.module().AdditionalServiceReq('4', QStringLiteral("004"), QStringLiteral("999"), QStringLiteral("1001"),
                                                   QString(), &reply), 0);
    QCOMPARE(fixture.module().AdditionalServiceRes('4', &text, &code, &message), 0);
    QCOMPARE(text + u'/' + code, QStringLiteral("52|/0011"));

    // A response code of its own for one request kind; the others keep the account's code.
    fixture.centre().saveAccount(QStringLiteral("004"), QStringLiteral("123-456"), QStringLiteral("홍길동"), QStringLiteral("0024"), '4');
    // Kind 4 takes the code saved for it, 0024. Kind 2, with no code of its own, falls back to the
    // account's 0016.
    for (const auto &[kind, expected] : {std::pair{'4', QStringLiteral("0024")}, std::pair{'2', QStringLiteral("0016")}}) {
        QCOMPARE(fixture.module().AdditionalServiceReq(kind, QStringLiteral("004"), QStringLiteral("123-456"), QStringLiteral("1001"),
                                                       QString(), &reply), 0);
        QCOMPARE(fixture.module().AdditionalServiceRes(kind, &text, &code, &message), 0);
        QCOMPARE(code, expected);
    }
}

// The module joins notices with bars, so a bar inside a notice comes back as a slash to keep the
// count of fields right.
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
    // Calling the raw library directly lets the test pass a buffer smaller than the module wrapper
    // would.
    auto library = KftcLibrary::open(CentreFixture::libraryPath(), &error);
    // Eight bytes cannot hold both notices. The call returns 16 and leaves count and the buffer as
    // they were.
    char buffer[8] = {};
    int32_t length = sizeof buffer, count = -1;
    QCOMPARE(library->functions().CMSNotice(KftcModule::kTimeout, &count, &length, buffer), 16);
    QCOMPARE(count, -1);
    QCOMPARE(QByteArray(buffer), QByteArray());
}

// Each row changes one argument of a call that is otherwise right; the centre answers as KFTC does, with
// status 11 and a message naming the argument.
void TstKftcModule::fixedArgumentsAreChecked_data()
{
    // Each row carries a ready-made raw call, the status it must return and a fragment of the
    // last-error message.
    QTest::addColumn<RawCall>("call");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");
    // Today's date in yyyyMMdd form is the only date format these rows treat as right.
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    const QByteArray day = today.toLatin1();
    // Arguments are captured by value, so the call still has its own bytes when the test function
    // runs it later.
    auto list = [](QByteArray business, QByteArray from, QByteArray to, int32_t timeout, QByteArray option) {
        return RawCall([=](const KftcFunctions &f) {
            Texts t;
            // A 4096-byte data buffer with its length passed in, so buffer size never causes the
            // refusal.
            std::vector<char> data(4096);
            int32_t count = 0, length = 4096;
            return f.GetCnfResultSendFile(t(business), t(from), t(to), timeout, &count, t(option), &length, data.data());
        });
    };
    const QString ok;
    // Of the time-outs tried in these rows, only 30000 is accepted. The values 3000, 0, 30 and
    // 30001 are all refused.
    QTest::newRow("results: right") << list("EA", day, day, 30000, "0") << 0 << ok;
    QTest::newRow("results: business") << list("EB", day, day, 30000, "0") << 11 << QStringLiteral("업무구분 오류입니다. (EB)");
    QTest::newRow("results: time-out") << list("EA", day, day, 3000, "0") << 11 << QStringLiteral("응답대기시간 오류입니다. (3000)");
    QTest::newRow("results: option") << list("EA", day, day, 30000, "1") << 11 << QStringLiteral("조회구분 오류입니다. (1)");
    // The dates must be eight digits with no separators, and the period must not end before it
    // starts.
    QTest::newRow("results: separators left in a date") << list("EA", "2026-12-01", day, 30000, "0") << 11
                                                        << QStringLiteral("조회기간 오류입니다.");
    QTest::newRow("results: period turned round") << list("EA", day, "20000101", 30000, "0") << 11
                                                  << QStringLiteral("조회기간 오류입니다.");

    auto receivable = [day](char filter, int32_t timeout) {
        return RawCall([=](const KftcFunctions &f) {
            Texts t;
            std::vector<char> data(4096);
            int32_t count = 0, length = 4096;
            return f.GetRecvFileContents(t("EA"), t(day), t(day), filter, timeout, &count, &length, data.data());
        });
    };
    QTest::newRow("receivable: right") << receivable('E', 30000) << 0 << ok;
    // The filters E, A and M are used across these tests, while X is refused and named in the
    // message.
    QTest::newRow("receivable: filter") << receivable('X', 30000) << 11 << QStringLiteral("수신조회구분 오류입니다. (X)");
    QTest::newRow("receivable: time-out") << receivable('A', 0) << 11 << QStringLiteral("응답대기시간 오류입니다. (0)");

    auto init = [](QByteArray reserved, QByteArray identification, int32_t timeout) {
        return RawCall([=](const KftcFunctions &f) {
            Texts t;
            std::vector<char> data(4096);
            int32_t length = 4096;
            return f.CMSInit(t("/tmp/work"), t(QByteArray(CentreFixture::kOrgCode)), t("ab12cd34"), t(reserved), t(identification),
                             timeout, &length, data.data());
        });
    };
    // QNTR005005 is the identification accepted here, and the reserved argument must be empty.
    QTest::newRow("init: right") << init("", "QNTR005005", 30000) << 0 << ok;
    QTest::newRow("init: identification") << init("", "QNTR005006", 30000) << 11
                                          << QStringLiteral("프로그램 식별코드 오류입니다. (QNTR005006)");
    QTest::newRow("init: reserved") << init("x", "QNTR005005", 30000) << 11 << QStringLiteral("예비항목은 비어 있어야 합니다.");
    QTest::newRow("init: time-out") << init("", "QNTR005005", 30001) << 11 << QStringLiteral("응답대기시간 오류입니다. (30001)");

    auto result = [](QByteArray business, QByteArray fileDate, QByteArray name) {
        return RawCall([=](const KftcFunctions &f) {
            Texts t;
            std::vector<char> data(4096);
            int32_t length = 4096;
            return f.GetResultSendFile(t(business), t(fileDate), t(name), 30000, &length, data.data());
        });
    };
    // Right arguments for a file never sent: the centre's own "not found".
    QTest::newRow("result: right, nothing sent") << result("EA", day, "EB131201") << 12 << QStringLiteral("송신내역이 없습니다.");
    // A six-digit date is refused even though it names a real day.
    QTest::newRow("result: file date") << result("EA", "261201", "EB131201") << 11 << QStringLiteral("파일처리일자 오류입니다. (261201)");
    // A name containing a path is refused, so no file name can reach outside the centre's folders.
    QTest::newRow("result: file name") << result("EA", day, "../EB131201") << 11 << QStringLiteral("파일명 오류입니다.");
    QTest::newRow("result: business") << result("", day, "EB131201") << 11 << QStringLiteral("업무구분 오류입니다.");

    auto cancel = [day](QByteArray business) {
        return RawCall([=](const KftcFunctions &f) {
            Texts t;
            // The reply buffer is zeroed first. The service rows show that the module refuses a
            // reply buffer that is not empty.
            char reply[KFTC_TEXT_LENGTH] = {};
            return f.CancelSendFile(t(business), t(day), t("EB131201"), reply);
        });
    };
    // The business code is case-sensitive, so ea is refused where EA passes.
    QTest::newRow("cancel: business") << cancel("ea") << 11 << QStringLiteral("업무구분 오류입니다. (ea)");

    auto receive = [](QByteArray name, QByteArray fileDate) {
        return RawCall([=](const KftcFunctions &f) {
            Texts t;
            char reply[KFTC_TEXT_LENGTH] = {};
            int32_t size = 0;
            return f.GetCMSFile(t(name), t(fileDate), &size, reply);
        });
    };
    QTest::newRow("receive: date with separators") << receive("EB141201", "2026-12-01") << 11
                                                   << QStringLiteral("파일처리일자 오류입니다. (2026-12-01)");
    // Swapping name and date fails on the name first.
    QTest::newRow("receive: date in the name's place") << receive("20261201", "EB141201") << 11 << QStringLiteral("파일명 오류입니다.");

    auto service = [](char kind, QByteArray payer, QByteArray replyText) {
        return RawCall([=](const KftcFunctions &f) {
            Texts t;
            char reply[KFTC_TEXT_LENGTH] = {};
            // The given text is copied into the reply before the call, so a row can leave stale
            // bytes there.
            std::strcpy(reply, replyText.constData());
            return f.AdditionalServiceReq(kind, t("004"), t("123-456"), t(payer), t("8001011000001"), reply);
        });
    };
    QTest::newRow("service: right") << service('2', "", "") << 0 << ok;
    // The integer 2 is not the character '2', and the request kind must be the character.
    QTest::newRow("service: kind as a number") << service(2, "1001", "") << 11 << QStringLiteral("요청구분 오류입니다.");
    // Kind 3 registers a payer, so it needs a payer number, while kind 2 passes without one.
    QTest::newRow("service: registration without payer") << service('3', "", "") << 11 << QStringLiteral("납부자번호가 없습니다.");
    QTest::newRow("service: reply not cleared") << service('4', "1001", "stale") << 11
                                                << QStringLiteral("응답버퍼가 비어 있지 않습니다.");

    // The notices call takes no text arguments, so no Texts copies are needed.
    auto notices = [](int32_t timeout) {
        return RawCall([=](const KftcFunctions &f) {
            std::vector<char> data(4096);
            int32_t count = 0, length = 4096;
            return f.CMSNotice(timeout, &count, &length, data.data());
        });
    };
    QTest::newRow("notices: right") << notices(30000) << 0 << ok;
    QTest::newRow("notices: time-out in seconds") << notices(30) << 11 << QStringLiteral("응답대기시간 오류입니다. (30)");
}

// The fixture is built first so that the centre is set up before the raw library is opened and
// called.
void TstKftcModule::fixedArgumentsAreChecked()
{
    QFETCH(RawCall, call);
    QFETCH(int, status);
    QFETCH(QString, message);
    CentreFixture fixture;
    QString error;
    const auto library = KftcLibrary::open(CentreFixture::libraryPath(), &error);
    QVERIFY2(library, qPrintable(error));
    // The raw call goes through one loaded handle, and the message is read back through the
    // fixture's module. The row passes only if that module sees the message the raw call left.
    QCOMPARE(call(library->functions()), status);
    // Rows expecting 0 skip the message check.
    if (status != 0)
        QVERIFY2(fixture.module().GetLastErrorMesg().contains(message), qPrintable(fixture.module().GetLastErrorMesg()));
}

// A send record in each status the window knows, as the send-result list reports it.
void TstKftcModule::everySendStatusIsListed_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("accepted");  // accepted count, centre error count, error check
    // Under statuses 8 and 9 both records count as accepted. Under 0, 2 to 5 and 10 both count as
    // centre errors with the flag Y. Under 1, 6, 7, 11 and 77 neither count is set.
    const QList<std::pair<int, const char *>> rows{{0, "0,2,Y"}, {1, "0,0,N"},  {2, "0,2,Y"},  {3, "0,2,Y"}, {4, "0,2,Y"},
                                                   {5, "0,2,Y"}, {6, "0,0,N"},  {7, "0,0,N"},  {8, "2,0,N"}, {9, "2,0,N"},
                                                   {10, "0,2,Y"}, {11, "0,0,N"}, {77, "0,0,N"}};
    for (const auto &[status, accepted] : rows)
        QTest::addRow("status %d", status) << status << QString::fromLatin1(accepted);
}

void TstKftcModule::everySendStatusIsListed()
{
    QFETCH(int, status);
    QFETCH(QString, accepted);
    CentreFixture fixture;
    const QDate date = QDate::currentDate();
    const QString name = QStringLiteral("EB13") + date.toString(QStringLiteral("MMdd"));
    const QByteArray bytes = kftccentre::buildFile(name, date, QString::fromLatin1(CentreFixture::kOrgCode), 2);
    // The file is recorded as sent, then setSendStatus puts in the status under test along with a
    // centre message.
    QCOMPARE(kftccentre::recordSentFile(fixture.centre(), name, bytes, 8), QString());
    QCOMPARE(kftccentre::setSendStatus(fixture.centre(), name, status, QStringLiteral("센터 메시지")), QString());
    ModuleList list;
    const QString day = CentreFixture::yyyymmdd(date);
    QCOMPARE(fixture.module().GetCnfResultSendFile(day, day, &list), 0);
    const QStringList fields = list.data.split(u'|');
    QCOMPARE(fields.size(), 12);
    QCOMPARE(fields[2], QString::number(status));
    // Fields 5, 7 and 9 are joined with commas to compare with the table's strings.
    QCOMPARE(QStringList({fields[5], fields[7], fields[9]}).join(u','), accepted);
    QString result;
    QCOMPARE(fixture.module().GetResultSendFile(day, name, &result), 0);
    // The single-file result must carry the same status and the centre's message in fields 1 and
    // 2.
    QCOMPARE(result.section(u'|', 1, 2), QString::number(status) + QStringLiteral("|센터 메시지"));
}

void TstKftcModule::cancelPeriod_data()
{
    // daysAgo counts back from today, so −1 dates the file tomorrow. cancelDays is the centre's
    // cancel period.
    QTest::addColumn<int>("daysAgo");
    QTest::addColumn<int>("cancelDays");
    QTest::addColumn<bool>("cancellable");
    QTest::newRow("tomorrow's file, no period") << -1 << 0 << true;
    QTest::newRow("yesterday's file, no period") << 1 << 0 << false;
    QTest::newRow("three days ago, three days") << 3 << 3 << true;
    // These two rows pin the boundary. With three days allowed, a file three days old can still be
    // cancelled and one four days old cannot.
    QTest::newRow("four days ago, three days") << 4 << 3 << false;
}

void TstKftcModule::cancelPeriod()
{
    QFETCH(int, daysAgo);
    QFETCH(int, cancelDays);
    QFETCH(bool, cancellable);
    CentreFixture fixture;
    QVERIFY(fixture.centre().setCancelDays(cancelDays));
    const QDate date = QDate::currentDate().addDays(-daysAgo);
    const QString name = QStringLiteral("EB21") + date.toString(QStringLiteral("MMdd"));
    const QByteArray bytes = kftccentre::buildFile(name, date, QString::fromLatin1(CentreFixture::kOrgCode), 1);
    QCOMPARE(kftccentre::recordSentFile(fixture.centre(), name, bytes, 8), QString());
    ModuleList list;
    const QString day = CentreFixture::yyyymmdd(date);
    QCOMPARE(fixture.module().GetCancelFileCnf(day, day, &list), 0);
    QCOMPARE(list.count, cancellable ? 1 : 0);
    QString reply;
    // A file outside the period is refused with 14, the same status as cancelling an already
    // cancelled file.
    QCOMPARE(fixture.module().CancelSendFile(day, name, &reply), cancellable ? 0 : 14);
}

// A call made from an event that ran while another call waited (a timer, a click let through) waits its turn.
void TstKftcModule::callsRunOneAtATimeOnTheirOwnThread()
{
    ModuleThread thread;
    std::mutex mutex;
    QStringList order;
    std::vector<std::thread::id> threads;
    // running counts calls inside their work, and mostAtOnce keeps the highest count seen. It must
    // stay 1 if calls never overlap.
    std::atomic<int> running{0}, mostAtOnce{0}, ticksDuringFirst{0};
    std::atomic<bool> firstMayEnd{false};
    std::atomic<int> ticks{0};
    // Wraps a piece of work so that it logs begin and end under the mutex and records the thread
    // it ran on.
    auto call = [&](const QString &name, const std::function<void()> &work) {
        return [&, name, work] {
            mostAtOnce = std::max(mostAtOnce.load(), ++running);
            {
                const std::lock_guard lock(mutex);
                order << name + QStringLiteral(" begins");
                threads.push_back(std::this_thread::get_id());
            }
            work();
            const std::lock_guard lock(mutex);
            order << name + QStringLiteral(" ends");
            --running;
        };
    };
    QTimer ticker;
    connect(&ticker, &QTimer::timeout, this, [&ticks] { ++ticks; });
    ticker.start(5);
    // At 60 ms, while the first call is still waiting, a timer starts a second call. That call
    // must queue behind the first and not begin before it ends.
    QTimer::singleShot(60, this, [&] { thread.run(call(QStringLiteral("second"), [] {})); });
    // The first call ends only after about 150 ms, so the 5 ms ticker fires many times if run
    // keeps the caller's events flowing.
    QTimer::singleShot(150, this, [&] { firstMayEnd = true; });
    thread.run(call(QStringLiteral("first"), [&] {
        // The five-second deadline bounds the wait if the releasing timer never fires.
        const QDeadlineTimer deadline(5000);
        while (!firstMayEnd && !deadline.hasExpired())
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        ticksDuringFirst = ticks.load();
    }));
    // The third call starts only after the first run returns. By then the nested second call has
    // also finished, which gives the expected order.
    thread.run(call(QStringLiteral("third"), [] {}));

    QCOMPARE(order, (QStringList{QStringLiteral("first begins"), QStringLiteral("first ends"), QStringLiteral("second begins"),
                                 QStringLiteral("second ends"), QStringLiteral("third begins"), QStringLiteral("third ends")}));
    QCOMPARE(mostAtOnce.load(), 1);
    QVERIFY2(ticksDuringFirst >= 5, "the caller's timers did not run during the call");
    // All three calls ran on one thread, and that thread is not the test's own.
    QCOMPARE(threads.size(), std::size_t{3});
    QVERIFY(threads[0] != std::this_thread::get_id());
    QVERIFY(threads[1] == threads[0] && threads[2] == threads[0]);
}

// A real module call that KFTC answers slowly: the caller's events run meanwhile, and the answer is the call's.
void TstKftcModule::aHeldCallLetsTheCallersEventsRun()
{
    // A real module call whose answer the centre holds back, with the caller's timer releasing it.
    CentreFixture fixture;
    QVERIFY(fixture.centre().setLimit(70'000'000, 1'250'000));
    // holdNext makes the centre keep the next CP_MonthLimitReq waiting until release is called for
    // it.
    QVERIFY(fixture.centre().holdNext(QStringLiteral("CP_MonthLimitReq"), 10));
    int ticks = 0;
    QTimer ticker;
    // The tenth tick, about 100 ms in, releases the held call. The call could not return before
    // that tick ran.
    connect(&ticker, &QTimer::timeout, this, [&] {
        if (++ticks == 10)
            fixture.centre().release(QStringLiteral("CP_MonthLimitReq"));
    });
    ticker.start(10);
    QString limit, billed;
    // MonthLimitReq must return the held call's own answer, the limit and billed amount set above,
    // after the release.
    QCOMPARE(fixture.module().MonthLimitReq(&limit, &billed), qint16(0));
    QVERIFY(ticks >= 10);
    QCOMPARE(limit, QStringLiteral("70000000"));
    QCOMPARE(billed, QStringLiteral("1250000"));
}

// A GUI-less QCoreApplication still runs the event loop that the timers in these tests need.
QTEST_GUILESS_MAIN(TstKftcModule)
#include "tst_kftcmodule.moc"
