/*
 * Drives the six CmsFileChecks checks through a table of cases and compares four outcomes for each
 * case. These are the return value, the SQL statement the check sends (none or one), the questions
 * put to the scripted prompt, and the files left in the working and backup folders. Each row first
 * writes its files as places, queues yes or no answers and calls the check through a member
 * pointer chosen by type. It then lists every file with its contents. A separate test points the
 * session at an organisation index that has no database and expects the program to end.
 */
#include "CmsFixtures.h"
#include "CmsSession.h"

#include <QDirIterator>
#include <QTest>

using namespace norva;

namespace {

using Check = bool (CmsFileChecks::*)(const QString &date);

// Maps a type such as "EB12" to its check member function. The map is built once, and an unknown
// type yields the null member pointer that QMap::value default-constructs.
Check checkOf(const QString &type)
{
    static const QMap<QString, Check> checks{{QStringLiteral("EB11"), &CmsFileChecks::CheckEb11File},
                                             {QStringLiteral("EB12"), &CmsFileChecks::CheckEb12File},
                                             {QStringLiteral("EB13"), &CmsFileChecks::CheckEb13File},
                                             {QStringLiteral("EB14"), &CmsFileChecks::CheckEb14File},
                                             {QStringLiteral("EB21"), &CmsFileChecks::CheckEb21File},
                                             {QStringLiteral("EB22"), &CmsFileChecks::CheckEb22File}};
    return checks.value(type);
}

// The expected prompt text asking whether to move an already processed file to the backup folder.
// The file name comes first and the text ends in a newline, and both must match exactly.
QString question(const QString &name)
{
    return name + QStringLiteral(" 파일은 이미 처리된 파일입니다.\n백업폴더로 이동하시겠습니까?\n");
}

// The expected count query on kam_1.file_ea11 for a YYYYMMDD date. The tail closes the quoted date
// and may add a condition: "' " gives the plain query with its trailing space, and "' and
// pross_stat='0'" gives the waiting-only one. The double space before where is part of the
// expected text, because statements are compared as whole strings.
QString ea11Count(const QString &date, const QString &tail)
{
    return QStringLiteral("select count(reg_date) from kam_1.file_ea11  where reg_date='") + date + tail;
}

// The expected count query on a request table by file name and state. For example, "ea13",
// "EB13261201" and "0" give ...kam_1.ea13  where filename='EB13261201' and pross_stat='0'.
QString requestCount(const QString &table, const QString &fileName, const QString &state)
{
    return QStringLiteral("select count(filename) from kam_1.") + table + QStringLiteral("  where filename='") + fileName +
           QStringLiteral("' and pross_stat='") + state + u'\'';
}

}  // namespace

class TstCmsChecks : public QObject {
    Q_OBJECT
private slots:
    void init();
    void checks_data();
    void checks();
    void missingOrganisationTableEndsProgram();

private:
    // A place is a working file ("EB121201") or a backup in its year folder ("2026/EB121201").
    QString pathOf(const QString &place) const;
    QStringList placesWithContents() const;

    // Replaced for every run with a new session object that has its own prompt and its own
    // recorded statements.
    std::unique_ptr<test::CmsSession> m;
};

// QtTest runs init before each test function and each data row, so every case starts from a newly
// logged-in session; a failed start fails that case.
void TstCmsChecks::init()
{
    m = std::make_unique<test::CmsSession>();
    QVERIFY(m->start());
}

QString TstCmsChecks::pathOf(const QString &place) const
{
    // The type comes from the two digits after "EB": "2026/EB121201" gives "EB121201", then "12",
    // then type 12. A place with a slash is joined under that type's backup folder, keeping its
    // year folder; a place without one is the working file.
    const QString name = place.section(u'/', -1);
    const CmsFileType type = static_cast<CmsFileType>(name.mid(2, 2).toInt());
    return place.contains(u'/') ? m->folders->backupFolder(type) + u'/' + place : m->working(place);
}

QStringList TstCmsChecks::placesWithContents() const
{
    QStringList places;
    // The working tree of the account "demo" under the data root, and below it the backup tree
    // under the session's backup folder.
    const QString working = m->env.paths().dataRoot + QStringLiteral("fenwacms/demo/");
    const QString backup = m->session.BackupFolder + QStringLiteral("/demo/");
    for (const QString &root : {working, backup}) {
        // Subfolders are walked and hidden files included, so year folders and any unexpected file
        // also appear in the listing.
        QDirIterator files(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            // Every file lies below a type folder, so ".../demo/EB12/2026/EB121201" becomes
            // "2026/EB121201", the same form the table uses for places.
            const QString relative = path.mid(root.size() + 5);  // past "EBxx/"
            places << relative + u'=' + QString::fromLatin1(test::readFile(path));
        }
    }
    // Sorting makes the comparison independent of the iterator's order and of which root is walked
    // first.
    places.sort();
    return places;
}

void TstCmsChecks::checks_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QStringList>("files");  // working files hold "new", backups "old", unless "=bytes" follows
    // One answer per expected question, given in order; an empty list means no question may be
    // asked.
    QTest::addColumn<QList<bool>>("answers");
    // The single statement the check must send, or empty when it must send none.
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QStringList>("questions");
    // The expected sorted listing of place=contents after the check.
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<bool>("result");
    const QString eb11 = QStringLiteral("EB11");
    const QString old11 = QStringLiteral("20040302");
    const QString eb110302 = QStringLiteral("EB110302");
    // For a date before 2004-03-03 the EB11 check sends no statement and returns false. With "yes"
    // the working file replaces the existing backup, so only "2004/EB110302=new" remains.
    QTest::newRow("EB11 before 2004-03-03, yes replaces the backup")
        << eb11 << old11 << QStringList{eb110302, QStringLiteral("2004/EB110302")} << QList<bool>{true} << QString()
        << QStringList{question(eb110302)} << QStringList{QStringLiteral("2004/EB110302=new")} << false;
    QTest::newRow("EB11 before 2004-03-03, no") << eb11 << old11 << QStringList{eb110302} << QList<bool>{false} << QString()
                                                << QStringList{question(eb110302)} << QStringList{QStringLiteral("EB110302=new")} << false;
    // Without a working file nothing is asked and nothing moves.
    QTest::newRow("EB11 before 2004-03-03, no file") << eb11 << old11 << QStringList() << QList<bool>() << QString()
                                                     << QStringList() << QStringList() << false;
    const QString d1201 = QStringLiteral("20261201");
    const QString eb111201 = QStringLiteral("EB111201");
    // The tail "' " means the processed query for EB11 carries no state condition.
    const QString processed11 = ea11Count(d1201, QStringLiteral("' "));
    // For a processed EB11 file the result is true whichever answer is given; only "yes" moves the
    // file into the 2026 year folder.
    QTest::newRow("EB11 processed, yes") << eb11 << d1201 << QStringList{eb111201} << QList<bool>{true} << processed11
                                         << QStringList{question(eb111201)} << QStringList{QStringLiteral("2026/EB111201=new")} << true;
    QTest::newRow("EB11 processed, no") << eb11 << d1201 << QStringList{eb111201} << QList<bool>{false} << processed11
                                        << QStringList{question(eb111201)} << QStringList{QStringLiteral("EB111201=new")} << true;
    // A backup of the same name with other contents stays, and the new file is kept beside it as
    // "EB111201.1".
    QTest::newRow("EB11 processed, older backup stays, the working file beside it")
        << eb11 << d1201 << QStringList{eb111201, QStringLiteral("2026/EB111201")} << QList<bool>{true} << processed11
        << QStringList{question(eb111201)}
        << QStringList{QStringLiteral("2026/EB111201.1=new"), QStringLiteral("2026/EB111201=old")} << true;
    // When the backup already holds the same bytes, the working file goes and the backup stays
    // single and unchanged.
    QTest::newRow("EB11 processed, the same file kept already")
        << eb11 << d1201 << QStringList{eb111201, QStringLiteral("2026/EB111201=new")} << QList<bool>{true} << processed11
        << QStringList{question(eb111201)} << QStringList{QStringLiteral("2026/EB111201=new")} << true;
    // A date for which the query finds nothing: no question is asked, the file stays and the
    // result is false.
    QTest::newRow("EB11 not in the database")
        << eb11 << QStringLiteral("20261202") << QStringList{QStringLiteral("EB111202")} << QList<bool>()
        << ea11Count(QStringLiteral("20261202"), QStringLiteral("' ")) << QStringList()
        << QStringList{QStringLiteral("EB111202=new")} << false;

    const QString eb12 = QStringLiteral("EB12");
    // EB12 counts only rows still waiting, state '0'.
    const QString waiting12 = QStringLiteral("' and pross_stat='0'");
    // When nothing waits, the file moves to the backup without a question and the result is true.
    // The next row shows that a date with no rows at all counts the same way.
    QTest::newRow("EB12 nothing waiting") << eb12 << d1201 << QStringList{QStringLiteral("EB121201")} << QList<bool>()
                                          << ea11Count(d1201, waiting12) << QStringList()
                                          << QStringList{QStringLiteral("2026/EB121201=new")} << true;
    QTest::newRow("EB12 no rows at all") << eb12 << QStringLiteral("20261202") << QStringList{QStringLiteral("EB121202")}
                                         << QList<bool>() << ea11Count(QStringLiteral("20261202"), waiting12) << QStringList()
                                         << QStringList{QStringLiteral("2026/EB121202=new")} << true;
    // A date that still has waiting rows keeps the working file and gives false.
    QTest::newRow("EB12 still waiting") << eb12 << QStringLiteral("20261210") << QStringList{QStringLiteral("EB121210")}
                                        << QList<bool>() << ea11Count(QStringLiteral("20261210"), waiting12) << QStringList()
                                        << QStringList{QStringLiteral("EB121210=new")} << false;
    QTest::newRow("EB12 older backup stays, the working file beside it")
        << eb12 << d1201 << QStringList{QStringLiteral("EB121201"), QStringLiteral("2026/EB121201")} << QList<bool>()
        << ea11Count(d1201, waiting12) << QStringList()
        << QStringList{QStringLiteral("2026/EB121201.1=new"), QStringLiteral("2026/EB121201=old")} << true;
    QTest::newRow("EB12 the same file kept already")
        << eb12 << d1201 << QStringList{QStringLiteral("EB121201"), QStringLiteral("2026/EB121201=new")} << QList<bool>()
        << ea11Count(d1201, waiting12) << QStringList() << QStringList{QStringLiteral("2026/EB121201=new")} << true;

    const QString d1211 = QStringLiteral("20261211");
    // The request file name is the type plus the date's YYMMDD: 20261201 gives "EB13261201". Once
    // nothing waits, the request EB131201 and its result EB141201 both move to the backup without
    // a question.
    QTest::newRow("EB13 no longer waiting: request and result kept in the backup")
        << QStringLiteral("EB13") << d1201 << QStringList{QStringLiteral("EB131201"), QStringLiteral("EB141201")} << QList<bool>()
        << requestCount(QStringLiteral("ea13"), QStringLiteral("EB13261201"), QStringLiteral("0")) << QStringList()
        << QStringList{QStringLiteral("2026/EB131201=new"), QStringLiteral("2026/EB141201=new")} << true;
    // While the request waits, both files stay and the result is false.
    QTest::newRow("EB13 waiting") << QStringLiteral("EB13") << d1211
                                  << QStringList{QStringLiteral("EB131211"), QStringLiteral("EB141211")} << QList<bool>()
                                  << requestCount(QStringLiteral("ea13"), QStringLiteral("EB13261211"), QStringLiteral("0"))
                                  << QStringList() << QStringList{QStringLiteral("EB131211=new"), QStringLiteral("EB141211=new")}
                                  << false;
    const QString d1205 = QStringLiteral("20261205");
    const QString d1215 = QStringLiteral("20261215");
    // EB21 is checked the same way against ea21, with EB22 as its result file.
    QTest::newRow("EB21 no longer waiting: request and result kept in the backup")
        << QStringLiteral("EB21") << d1205 << QStringList{QStringLiteral("EB211205"), QStringLiteral("EB221205")} << QList<bool>()
        << requestCount(QStringLiteral("ea21"), QStringLiteral("EB21261205"), QStringLiteral("0")) << QStringList()
        << QStringList{QStringLiteral("2026/EB211205=new"), QStringLiteral("2026/EB221205=new")} << true;
    QTest::newRow("EB21 waiting") << QStringLiteral("EB21") << d1215
                                  << QStringList{QStringLiteral("EB211215"), QStringLiteral("EB221215")} << QList<bool>()
                                  << requestCount(QStringLiteral("ea21"), QStringLiteral("EB21261215"), QStringLiteral("0"))
                                  << QStringList() << QStringList{QStringLiteral("EB211215=new"), QStringLiteral("EB221215=new")}
                                  << false;

    const QString eb141201 = QStringLiteral("EB141201");
    // EB14 sends the same request-table query as EB13 for its date.
    const QString processed14 = requestCount(QStringLiteral("ea13"), QStringLiteral("EB13261201"), QStringLiteral("0"));
    // With "yes", both the result and its request move to the backup.
    QTest::newRow("EB14 processed, yes") << QStringLiteral("EB14") << d1201 << QStringList{eb141201, QStringLiteral("EB131201")}
                                         << QList<bool>{true} << processed14 << QStringList{question(eb141201)}
                                         << QStringList{QStringLiteral("2026/EB131201=new"), QStringLiteral("2026/EB141201=new")} << true;
    // With "no", only the result EB141201 stays; the request moves anyway and the check still
    // returns true.
    QTest::newRow("EB14 processed, no: the request leaves all the same")
        << QStringLiteral("EB14") << d1201 << QStringList{eb141201, QStringLiteral("EB131201")} << QList<bool>{false} << processed14
        << QStringList{question(eb141201)} << QStringList{QStringLiteral("2026/EB131201=new"), QStringLiteral("EB141201=new")} << true;
    // A waiting request asks nothing, moves nothing and gives false.
    QTest::newRow("EB14 request still waiting")
        << QStringLiteral("EB14") << d1211 << QStringList{QStringLiteral("EB141211"), QStringLiteral("EB131211")} << QList<bool>()
        << requestCount(QStringLiteral("ea13"), QStringLiteral("EB13261211"), QStringLiteral("0")) << QStringList()
        << QStringList{QStringLiteral("EB131211=new"), QStringLiteral("EB141211=new")} << false;
    const QString eb221205 = QStringLiteral("EB221205");
    // EB22 looks for its request in state '1' rather than '0'.
    QTest::newRow("EB22 processed, yes") << QStringLiteral("EB22") << d1205 << QStringList{eb221205, QStringLiteral("EB211205")}
                                         << QList<bool>{true}
                                         << requestCount(QStringLiteral("ea21"), QStringLiteral("EB21261205"), QStringLiteral("1"))
                                         << QStringList{question(eb221205)}
                                         << QStringList{QStringLiteral("2026/EB211205=new"), QStringLiteral("2026/EB221205=new")} << true;
    // Both backups already exist with other contents, so each new file is kept beside its backup
    // with the ".1" suffix.
    QTest::newRow("EB22 received again: the older result and request stay, the new ones beside them")
        << QStringLiteral("EB22") << d1205
        << QStringList{eb221205, QStringLiteral("EB211205"), QStringLiteral("2026/EB221205"), QStringLiteral("2026/EB211205")}
        << QList<bool>{true} << requestCount(QStringLiteral("ea21"), QStringLiteral("EB21261205"), QStringLiteral("1"))
        << QStringList{question(eb221205)}
        << QStringList{QStringLiteral("2026/EB211205.1=new"), QStringLiteral("2026/EB211205=old"),
                       QStringLiteral("2026/EB221205.1=new"), QStringLiteral("2026/EB221205=old")}
        << true;
    // Unprocessed: no question, both files stay, false.
    QTest::newRow("EB22 not processed")
        << QStringLiteral("EB22") << d1215 << QStringList{QStringLiteral("EB221215"), QStringLiteral("EB211215")} << QList<bool>()
        << requestCount(QStringLiteral("ea21"), QStringLiteral("EB21261215"), QStringLiteral("1")) << QStringList()
        << QStringList{QStringLiteral("EB211215=new"), QStringLiteral("EB221215=new")} << false;
}

void TstCmsChecks::checks()
{
    QFETCH(QString, type);
    QFETCH(QString, date);
    QFETCH(QStringList, files);
    QFETCH(QList<bool>, answers);
    QFETCH(QString, statement);
    QFETCH(QStringList, questions);
    QFETCH(QStringList, after);
    QFETCH(bool, result);
    // Each place is written before the check runs. A "=bytes" suffix sets its contents; otherwise
    // backups get "old" and working files "new", so the listing shows which copy ended up where.
    for (const QString &file : files) {
        const QString place = file.section(u'=', 0, 0);
        const QByteArray bytes = file.contains(u'=') ? file.section(u'=', 1).toLatin1()
                                                     : QByteArray(place.contains(u'/') ? "old" : "new");
        test::writeFile(pathOf(place), bytes);
    }
    // Answers are queued one at a time in row order.
    for (bool answer : answers)
        m->prompt.queueAnswers({answer});

    // Calls the check chosen by type through its member pointer on the session's CmsFileChecks.
    QCOMPARE((m->checks.get()->*checkOf(type))(date), result);

    // An empty expected statement means the check must send nothing at all.
    QCOMPARE(m->statements, statement.isEmpty() ? QStringList() : QStringList{statement});
    QCOMPARE(m->prompt.texts(), questions);
    // Every question shown must carry the title "확인", not just the first.
    for (const test::ScriptedPrompt::Entry &entry : m->prompt.entries())
        QCOMPARE(entry.title, QStringLiteral("확인"));
    // Compares the whole tree, so a file left behind, moved twice or renamed wrongly fails the
    // case.
    QCOMPARE(placesWithContents(), after);
}

void TstCmsChecks::missingOrganisationTableEndsProgram()
{
    // Index "999" points the session at an organisation database that is missing. The EB12 check
    // must then end the program, which surfaces here as test::ProgramEnded.
    m->session.OrgDbIndex = QStringLiteral("999");
    QVERIFY_THROWS_EXCEPTION(test::ProgramEnded, m->checks->CheckEb12File(QStringLiteral("20261201")));
    // value(0) gives an empty string when no prompt was shown, so the comparison fails instead of
    // reading past the end.
    QCOMPARE(m->prompt.texts().value(0), QStringLiteral("데이타베이스 연결에 실패 하였습니다.(인터넷연결 상태를 확인하여 "
                                                        "주십시오.)\n\n프로그램을 종료 합니다."));
}

QTEST_GUILESS_MAIN(TstCmsChecks)
#include "tst_cmschecks.moc"
