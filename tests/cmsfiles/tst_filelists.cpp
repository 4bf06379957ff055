/*
 * Checks TransmissionFileLists, which builds the send and received lists from a session's CMS
 * working folders. It checks listed files against the database, moves finished and stray files
 * into the backup tree, and asks about processed received files. initTestCase adds database rows
 * for files waiting to be sent, and cleanupTestCase removes them. init starts a fresh CmsSession
 * before each test. Each test writes files, runs one or more refreshes, and then compares the
 * rows, counts, folder contents, recorded statements and prompt texts in order.
 */
#include "CmsFixtures.h"
#include "CmsSession.h"

#include "cmsfiles/TransmissionFileLists.h"
#include "support/AdminDatabase.h"
#include "support/SpecialFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

#include <chrono>
#include <filesystem>

using namespace norva;

namespace {

const QString kNotCmsFile = QStringLiteral("처리할 수 없는 형식의 파일입니다.");

// Asked for a received file found already processed; answering yes moves it to its backup year
// folder.
QString question(const QString &name)
{
    return name + QStringLiteral(" 파일은 이미 처리된 파일입니다.\n백업폴더로 이동하시겠습니까?\n");
}

// Flattens a row to "key:smallIcon|text|text…" so a whole row compares as one string; the first
// text column is empty, hence the "||".
QStringList rowTexts(const FileList &list)
{
    QStringList texts;
    for (const ListRow &row : list.rows)
        texts << row.key + u':' + QString::number(row.smallIcon) + u'|' + row.texts.join(u'|');
    return texts;
}

// Trailer totals for 120-byte registration files and 150-byte debit files; lists show them without
// leading zeros and, for debit totals, with thousands separators, so "00001002" becomes "1,002".
const QList<QByteArray> kRegistrationTotals{"00000003", "00000002", "00000000", "00000001", "00000000"};
const QList<QByteArray> kDebitTotals{"00001002", "00001000", "0000001234567", "00000002", "0000000050000"};

}  // namespace

class TstFileLists : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void emptyFoldersGiveEmptyLists();
    void sendListRowsAndCounts();
    void receivedListRowsAndQuestions();
    void sweepTakesExactlyTheStrayNames_data();
    void sweepTakesExactlyTheStrayNames();
    void specialFilesAreNeverOpened();
    void temporaryFilesLeftByKilledWritesGo_data();
    void temporaryFilesLeftByKilledWritesGo();
    void finishedFileThatCannotMoveIsNotListed_data();
    void finishedFileThatCannotMoveIsNotListed();
    void missingBackupFolderIsToldOncePerRefresh();
    void columnsOfBothLists();

private:
    void writeCms(const QString &name, const QByteArray &yymmdd);
    TransmissionFileLists lists();

    test::AdminDatabase m_admin;
    std::unique_ptr<test::CmsSession> m;
};

// Two more EB11 dates and one more debit request waiting to be sent, beside the demo rows.
void TstFileLists::initTestCase()
{
    // cleanupTestCase runs first to clear rows left by an interrupted run; exec returns an empty
    // string when every statement succeeds.
    QVERIFY2(m_admin.isOpen(), "the test database server is not running");
    cleanupTestCase();
    QCOMPARE(m_admin.exec({QStringLiteral("insert into kam_1.file_ea11 (inx, reg_date, seq_num, pross_stat) values "
                                          "(9401, '20270101', 1, '0'), (9402, '20270102', 1, '0')"),
                           QStringLiteral("insert into kam_1.ea21 (inx, filename, pross_stat) values (9401, 'EB21270105', '0')")}),
             QString());
}

void TstFileLists::cleanupTestCase()
{
    m_admin.exec({QStringLiteral("delete from kam_1.file_ea11 where inx in (9401, 9402)"),
                  QStringLiteral("delete from kam_1.ea21 where inx=9401")});
}

void TstFileLists::init()
{
    m = std::make_unique<test::CmsSession>();
    QVERIFY(m->start());
}

void TstFileLists::writeCms(const QString &name, const QByteArray &yymmdd)
{
    // EB2 names get 150-byte records with debit totals; all others get 120-byte records with
    // registration totals.
    const bool debit = name.startsWith(QStringLiteral("EB2"));
    test::writeFile(m->working(name), test::cmsFile(debit ? 150 : 120, yymmdd, 2, debit ? kDebitTotals : kRegistrationTotals));
}

TransmissionFileLists TstFileLists::lists()
{
    // Each call builds a new lists object over the same session, so no state carries between
    // refreshes except files and the database.
    return TransmissionFileLists(*m->folders, *m->checks, *m->archive, m->prompt);
}

void TstFileLists::emptyFoldersGiveEmptyLists()
{
    QStringList captions;
    const FileList received = lists().RefreshReceivedList([&captions](const QString &caption) { captions << caption; });
    // The received refresh leaves the account folder without entries; the following loop shows
    // that the send refresh creates all six working folders.
    QVERIFY(QDir(m->env.paths().dataRoot + QStringLiteral("fenwacms/demo")).isEmpty());
    const FileList send = lists().RefreshSendList([&captions](const QString &caption) { captions << caption; });
    for (CmsFileType type : {CmsFileType::EB11, CmsFileType::EB12, CmsFileType::EB13, CmsFileType::EB14,
                             CmsFileType::EB21, CmsFileType::EB22})
        QVERIFY(QFileInfo(m->folders->WorkingFolder(type)).isDir());

    const QStringList expectedCaptions{QStringLiteral("수신된 파일 내역 조회 중입니다.\r\n잠시만 기다려 주십시오."),
                                       QStringLiteral("송신할 파일 내역 조회 중입니다.\r\n잠시만 기다려 주십시오.")};
    QCOMPARE(captions, expectedCaptions);
    QCOMPARE(received.waitCaption, expectedCaptions[0]);
    QCOMPARE(send.waitCaption, expectedCaptions[1]);
    for (const FileList &list : {received, send}) {
        QVERIFY(list.rows.isEmpty());
        QCOMPARE(list.fileCount, 0);
        QCOMPARE(list.countText, QStringLiteral("0"));
    }
    // Empty folders cause no database statements.
    QVERIFY(m->statements.isEmpty());
}

void TstFileLists::sendListRowsAndCounts()
{
    writeCms(QStringLiteral("EB121210"), "261210");
    writeCms(QStringLiteral("EB120102"), "270102");
    writeCms(QStringLiteral("EB120101"), "270101");
    writeCms(QStringLiteral("EB121201"), "261201");  // nothing waits for it any more: archived
    writeCms(QStringLiteral("EB211215"), "261215");
    writeCms(QStringLiteral("EB210105"), "270105");
    const QString eb12 = m->folders->WorkingFolder(CmsFileType::EB12);
    test::writeFile(eb12 + QStringLiteral("/EB1206091"), "nine characters");
    test::writeFile(eb12 + QStringLiteral("/EB130611"), "a file of another folder");
    test::writeFile(eb12 + QStringLiteral("/readme.txt"), "not a CMS file");

    const FileList list = lists().RefreshSendList();

    const QString regTotals = QStringLiteral("3|2|0|1|0");
    const QString debitTotals = QStringLiteral("1,002|1,000|1,234,567|2|50,000");
    // Rows are numbered TM1… in name order, not date order, so a 2026 file follows 2027 ones; the
    // year comes from the header date, e.g. "270101" gives 2027-01-01.
    QCOMPARE(rowTexts(list), (QStringList{QStringLiteral("TM1:1||EB120101|2027-01-01|") + regTotals,
                                          QStringLiteral("TM2:1||EB120102|2027-01-02|") + regTotals,
                                          QStringLiteral("TM3:1||EB121210|2026-12-10|") + regTotals,
                                          QStringLiteral("TM4:1||EB210105|2027-01-05|") + debitTotals,
                                          QStringLiteral("TM5:1||EB211215|2026-12-15|") + debitTotals}));
    QCOMPARE(list.fileCount, 5);
    QCOMPARE(list.countText, QStringLiteral("5"));
    // The stray names are taken out of the folder, readme.txt stays, and the finished EB121201
    // goes to its 2026 backup folder.
    QCOMPARE(QDir(eb12).entryList(QDir::Files),
             (QStringList{QStringLiteral("EB120101"), QStringLiteral("EB120102"), QStringLiteral("EB121210"),
                          QStringLiteral("readme.txt")}));
    QVERIFY(QFileInfo::exists(m->folders->BackupYearFolder(CmsFileType::EB12, QStringLiteral("2026")) + QStringLiteral("/EB121201")));
    // One count query per checked file, none for the deleted ones.
    QCOMPARE(m->statements.size(), 6);
    QVERIFY(m->prompt.entries().isEmpty());
}

void TstFileLists::receivedListRowsAndQuestions()
{
    writeCms(QStringLiteral("EB111201"), "261201");  // processed; the user keeps it
    writeCms(QStringLiteral("EB110102"), "101231");  // the year comes from the header, the day from the name
    writeCms(QStringLiteral("EB110609"), "1106  ");  // header date unreadable
    writeCms(QStringLiteral("EB141211"), "261211");  // its request still waits: not processed
    writeCms(QStringLiteral("EB221205"), "261205");  // processed; the user moves it
    writeCms(QStringLiteral("EB211205"), "261205");
    // First answer no for EB111201, then yes for EB221205, matching the order of the questions.
    m->prompt.queueAnswers({false, true});

    const FileList list = lists().RefreshReceivedList();

    const QString regTotals = QStringLiteral("3|2|0|1|0");
    // A header date of "101231" with the name's 0102 gives 2010-01-02; an unreadable header date
    // gives year 0000.
    QCOMPARE(rowTexts(list), (QStringList{QStringLiteral("TM1:1||EB110102|2010-01-02|") + regTotals,
                                          QStringLiteral("TM2:1||EB110609|0000-06-09|") + regTotals,
                                          QStringLiteral("TM3:1||EB111201|2026-12-01|") + regTotals,
                                          QStringLiteral("TM4:1||EB141211|2026-12-11|") + regTotals}));
    QCOMPARE(list.countText, QStringLiteral("4"));
    QCOMPARE(m->prompt.texts(), (QStringList{kNotCmsFile, question(QStringLiteral("EB111201")),
                                            question(QStringLiteral("EB221205")), kNotCmsFile}));
    for (const QString &moved : {QStringLiteral("EB221205"), QStringLiteral("EB211205")}) {
        QVERIFY(!QFileInfo::exists(m->working(moved)));
        // Relies on the enum values equalling the two digits after "EB" in a name, e.g. "EB22"
        // gives 22.
        QVERIFY(QFileInfo::exists(m->folders->BackupYearFolder(static_cast<CmsFileType>(moved.mid(2, 2).toInt()),
                                                              QStringLiteral("2026")) + u'/' + moved));
    }

    // A processed file the user kept is offered again at the next refresh.
    m->prompt.clear();
    lists().RefreshReceivedList();
    // Answering no leaves the file in place, and it is asked about again.
    QVERIFY(m->prompt.texts().contains(question(QStringLiteral("EB111201"))));
}

// What a refresh takes out of a working folder: names that start with a capital E but are not the folder's
// type and four characters. Each goes into the backup tree's folder for removed files, nothing is deleted.
void TstFileLists::sweepTakesExactlyTheStrayNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("swept");
    QTest::newRow("nine characters") << QStringLiteral("EB1206091") << true;
    QTest::newRow("seven characters") << QStringLiteral("EB12060") << true;
    QTest::newRow("another folder's type") << QStringLiteral("EB130611") << true;
    QTest::newRow("a user's file") << QStringLiteral("Estimate.xls") << true;
    QTest::newRow("prefix in other letters") << QStringLiteral("Eb120609") << true;
    // The type prefix followed by four non-digits counts as a CMS name, so it stays.
    QTest::newRow("type and four non-digits") << QStringLiteral("EB12abcd") << false;
    QTest::newRow("small e") << QStringLiteral("estimate.xls") << false;
    QTest::newRow("no E") << QStringLiteral("readme.txt") << false;
    QTest::newRow("hidden") << QStringLiteral(".EB1206091") << false;
}

void TstFileLists::sweepTakesExactlyTheStrayNames()
{
    QFETCH(QString, name);
    QFETCH(bool, swept);
    const QString folder = m->folders->WorkingFolder(CmsFileType::EB12);
    // Where a swept file is expected to end up.
    const QString removed = m->folders->removedFilesFolder(CmsFileType::EB12) + u'/' + name;
    test::writeFile(folder + u'/' + name, "a user's work");

    const FileList list = lists().RefreshSendList();

    QVERIFY(list.rows.isEmpty());
    QCOMPARE(QFileInfo::exists(folder + u'/' + name), !swept);
    // The moved file keeps its content.
    QCOMPARE(test::readFile(swept ? removed : folder + u'/' + name), QByteArray("a user's work"));
    QCOMPARE(QFileInfo::exists(removed), swept);
    QVERIFY(m->prompt.entries().isEmpty());
}

void TstFileLists::temporaryFilesLeftByKilledWritesGo_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("age");  // seconds since its last change
    QTest::addColumn<bool>("removed");
    // Hidden names of a CMS name, a dot and a six-character random part are removed once old; a
    // recent one, one with an eight-character part, one with no part or one with another name
    // stays.
    QTest::newRow("left by a killed write") << QStringLiteral(".EB120609.61fesd") << 3600 << true;
    QTest::newRow("numbered target") << QStringLiteral(".EB120609.1.2192j6") << 3600 << true;
    QTest::newRow("a write that may still run") << QStringLiteral(".EB120609.61fesd") << 5 << false;
    QTest::newRow("not ours") << QStringLiteral(".profile.d1") << 3600 << false;
    QTest::newRow("no random part") << QStringLiteral(".EB1206091") << 3600 << false;
    QTest::newRow("random part too long") << QStringLiteral(".EB120609.abcdefgh") << 3600 << false;
}

void TstFileLists::temporaryFilesLeftByKilledWritesGo()
{
    QFETCH(QString, name);
    QFETCH(int, age);
    QFETCH(bool, removed);
    const QString path = m->folders->WorkingFolder(CmsFileType::EB12) + u'/' + name;
    test::writeFile(path, "half a file");
    const std::filesystem::path fsPath(QFile::encodeName(path).toStdString());
    // Backdates the file's modification time by age seconds.
    std::filesystem::last_write_time(fsPath, std::filesystem::file_time_type::clock::now() - std::chrono::seconds(age));

    QVERIFY(lists().RefreshSendList().rows.isEmpty());
    QCOMPARE(QFileInfo::exists(path), !removed);
    QVERIFY(m->prompt.entries().isEmpty());
}

// Links to FIFOs and FIFOs under CMS names and stray names: a refresh that opened one would wait forever.
void TstFileLists::specialFilesAreNeverOpened()
{
    const QString fifo = m->env.root() + QStringLiteral("/fifo");
    if (!test::makeFifo(fifo))
        QSKIP("no FIFOs on this system");
    for (const CmsFileType type : {CmsFileType::EB11, CmsFileType::EB12}) {
        const QString folder = m->folders->WorkingFolder(type);
        QVERIFY(QDir().mkpath(folder));
        // Each folder gets a link under a CMS name, a link under a stray name and a FIFO under
        // another CMS name.
        QVERIFY(QFile::link(fifo, folder + u'/' + typePrefix(type) + QStringLiteral("1201")));
        QVERIFY(QFile::link(fifo, folder + QStringLiteral("/Estimate")));
        QVERIFY(test::makeFifo(folder + u'/' + typePrefix(type) + QStringLiteral("1202")));
    }

    QVERIFY(lists().RefreshSendList().rows.isEmpty());
    QVERIFY(lists().RefreshReceivedList().rows.isEmpty());

    for (const CmsFileType type : {CmsFileType::EB11, CmsFileType::EB12}) {
        const QString folder = m->folders->WorkingFolder(type);
        // All three entries remain, none is moved, and no removed-files folder is created.
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot).size(), 3);
        QVERIFY(!QFileInfo::exists(m->folders->removedFilesFolder(type)));
    }
    // No special file is checked against the database.
    QVERIFY(m->statements.isEmpty());
    QVERIFY(m->prompt.entries().isEmpty());
}

// A file to send whose check finds it finished but which cannot go to the backup (here a file stands where
// its year folder belongs) stays on disk, the user is told why, and it is never offered for sending.
void TstFileLists::finishedFileThatCannotMoveIsNotListed_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("yymmdd");
    QTest::newRow("registration request EB13") << QStringLiteral("EB131201") << QByteArray("261201");
    QTest::newRow("debit request EB21") << QStringLiteral("EB211205") << QByteArray("261205");
    QTest::newRow("EB12 with nothing waiting") << QStringLiteral("EB121201") << QByteArray("261201");
}

void TstFileLists::finishedFileThatCannotMoveIsNotListed()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, yymmdd);
    const CmsFileType type = static_cast<CmsFileType>(name.mid(2, 2).toInt());
    const QString yearFolder = m->folders->BackupYearFolder(type, QStringLiteral("2026"));
    // A regular file takes the year folder's path, so the move into it fails.
    test::writeFile(yearFolder, "in the way");
    writeCms(name, yymmdd);
    writeCms(QStringLiteral("EB121210"), "261210");  // still waits to be sent

    // Two refreshes: the file is left out, and the message is shown again on each refresh.
    for (int refresh = 0; refresh < 2; ++refresh) {
        m->prompt.clear();
        const FileList list = lists().RefreshSendList();
        QCOMPARE(list.rows.size(), 1);
        QCOMPARE(list.rows.first().texts.value(1), QStringLiteral("EB121210"));
        QCOMPARE(list.countText, QStringLiteral("1"));
        QVERIFY(QFileInfo(m->working(name)).isFile());
        QCOMPARE(m->prompt.texts().size(), 1);
        const QString message = m->prompt.texts().first();
        QVERIFY2(message.startsWith(name + QStringLiteral(" 파일을 백업폴더로 옮기지 못했습니다.\n")) &&
                     message.contains(yearFolder + QStringLiteral(": ")),
                 qPrintable(message));
    }
}

// A backup folder on a drive that is not connected: every finished and stray file of the refresh stays, and
// the user hears of it once per refresh, not once per file.
void TstFileLists::missingBackupFolderIsToldOncePerRefresh()
{
    // The backup folder does not exist.
    m->session.BackupFolder = m->env.root() + QStringLiteral("/not connected");
    writeCms(QStringLiteral("EB121201"), "261201");  // nothing waits for it any more
    const QString account = m->env.paths().dataRoot + QStringLiteral("fenwacms/demo/");
    const QStringList strays{QStringLiteral("EB12/Estimate.xls"), QStringLiteral("EB12/EB1206091"),
                             QStringLiteral("EB13/Estimate.xls"), QStringLiteral("EB21/Estimate.xls")};
    for (const QString &stray : strays)
        test::writeFile(account + stray, "a user's work");

    for (int refresh = 0; refresh < 2; ++refresh) {
        m->prompt.clear();
        QVERIFY(lists().RefreshSendList().rows.isEmpty());
        // The first file in name order is the one named.
        const QString removed =
            QDir::toNativeSeparators(m->session.BackupFolder + QStringLiteral("/demo/EB12/Removed"));
        QCOMPARE(m->prompt.texts(),
                 QStringList{QStringLiteral("EB1206091 파일을 백업폴더로 옮기지 못했습니다.\n") + removed + u'\n' +
                             QDir::toNativeSeparators(m->session.BackupFolder) +
                             QStringLiteral(": 백업폴더가 없습니다. 백업폴더의 드라이브나 네트워크 폴더가 연결되어 있는지 "
                                            "확인하거나, 프로그램 설정에서 CMS파일 백업폴더를 다시 지정해 주십시오.\n"
                                            "작업폴더의 파일은 그대로 남아 있습니다. 백업폴더의 디스크 공간과 쓰기 "
                                            "권한을 확인해 주십시오. 목록을 다시 조회하면 다시 옮깁니다.")});
    }
    // The finished file and every stray stay in the working folders with their contents, and the
    // backup folder is not created.
    QVERIFY(QFileInfo(m->working(QStringLiteral("EB121201"))).isFile());
    for (const QString &stray : strays)
        QCOMPARE(test::readFile(account + stray), QByteArray("a user's work"));
    QVERIFY(!QFileInfo::exists(m->session.BackupFolder));
}

void TstFileLists::columnsOfBothLists()
{
    const QList<ListColumn> send = TransmissionFileLists::columns(TransmissionFileLists::Kind::Send);
    const QList<ListColumn> received = TransmissionFileLists::columns(TransmissionFileLists::Kind::Received);
    QCOMPARE(send.size(), 8);
    QStringList headings;
    QList<int> sendWidths;
    QList<int> receivedWidths;
    for (int i = 0; i < 8; ++i) {
        headings << send[i].heading;
        QCOMPARE(received[i].heading, send[i].heading);
        QCOMPARE(received[i].alignment, send[i].alignment);
        sendWidths << send[i].widthTwips;
        receivedWidths << received[i].widthTwips;
    }
    QCOMPARE(headings.join(u','), QStringLiteral(",파일명,일자,전체건수,전액출금건수/신규,전액출금금액/변경,부분출금건수/해지,부분출금금액/임의해지"));
    QCOMPARE(sendWidths, (QList<int>{0, 1000, 1200, 900, 1740, 1750, 1750, 2100}));
    // Both lists have eight columns with the same headings and alignments; only the widths of
    // columns 4 to 6 differ, 1740/1750/1750 against 1749 each.
    QCOMPARE(receivedWidths, (QList<int>{0, 1000, 1200, 900, 1749, 1749, 1749, 2100}));
    QVERIFY(send[1].alignment & Qt::AlignHCenter);
    QVERIFY(send[3].alignment & Qt::AlignRight);
}

QTEST_GUILESS_MAIN(TstFileLists)
#include "tst_filelists.moc"
