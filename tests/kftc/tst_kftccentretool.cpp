// The test centre's preparation tool as staff run it: a fresh folder, right and wrong arguments, and names
// that must never lead out of the centre folder.
#include "CentreFolder.h"
#include "support/BuiltPrograms.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// Each data row runs the built kftc-centre program as a separate process against its own new
// centre folder and checks the exit code and the files it leaves.
class TstKftcCentreTool : public QObject {
    Q_OBJECT
private slots:
    void commands_data();
    void commands();
};

void TstKftcCentreTool::commands_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    // The exit code is 0 for accepted commands and 1 for refused ones. Every refused row expects
    // no file.
    QTest::addColumn<QString>("madeFile");  // below the centre folder, or "" for none
    const QString org = QStringLiteral("9912345678");
    // File names and dates are built from today's date, so no row depends on a fixed day.
    const QDate today = QDate::currentDate();
    const QString mmdd = today.toString(QStringLiteral("MMdd"));
    const QString day = today.toString(QStringLiteral("yyyyMMdd"));
    // prepare on a folder that does not yet exist must create it and write limit.txt.
    QTest::newRow("prepare") << QStringList{QStringLiteral("prepare")} << 0 << QStringLiteral("limit.txt");
    QTest::newRow("EB22 sample gets its deposit notice")
        << QStringList{QStringLiteral("sample"), QStringLiteral("EB22") + mmdd, day, org, QStringLiteral("3")} << 0
        << QStringLiteral("receipts/EB22") + mmdd + QStringLiteral(".txt");
    QTest::newRow("sent file with a status")
        << QStringList{QStringLiteral("sent"), QStringLiteral("EB13") + mmdd, day, org, QStringLiteral("2"), QStringLiteral("5")}
        << 0 << QStringLiteral("sent/EB13") + mmdd + u'-' + day + QStringLiteral(".txt");
    QTest::newRow("sent file with an unknown status")
        << QStringList{QStringLiteral("sent"), QStringLiteral("EB13") + mmdd, day, org, QStringLiteral("2"), QStringLiteral("12")}
        << 1 << QString();
    // Asking for the status of EB13 that no earlier command recorded as sent is refused.
    QTest::newRow("status of a file never sent")
        << QStringList{QStringLiteral("status"), QStringLiteral("EB13") + mmdd, QStringLiteral("6")} << 1 << QString();
    QTest::newRow("cancel period") << QStringList{QStringLiteral("cancel-period"), QStringLiteral("3")} << 0
                                   << QStringLiteral("settings.txt");
    QTest::newRow("cancel period not a number") << QStringList{QStringLiteral("cancel-period"), QStringLiteral("x")} << 1
                                                << QString();
    QTest::newRow("account code for one kind")
        << QStringList{QStringLiteral("account"), QStringLiteral("004"), QStringLiteral("123-456"), QStringLiteral("홍길동"),
                       QStringLiteral("0024"), QStringLiteral("4")}
        << 0 << QStringLiteral("accounts/004-123-456.txt");
    // The last argument of account must lie between 2 and 4. Kind 4 is accepted above, and 5 is
    // refused here.
    QTest::newRow("account kind outside 2-4")
        << QStringList{QStringLiteral("account"), QStringLiteral("004"), QStringLiteral("123"), QStringLiteral("x"),
                       QStringLiteral("0000"), QStringLiteral("5")}
        << 1 << QString();
    // Names leading out of the centre folder.
    QTest::newRow("account number with ..")
        << QStringList{QStringLiteral("account"), QStringLiteral("004"), QStringLiteral("../../escaped"), QStringLiteral("x")}
        << 1 << QString();
    QTest::newRow("injected function with a separator")
        << QStringList{QStringLiteral("inject"), QStringLiteral("CP_X/../../escaped"), QStringLiteral("5"), QStringLiteral("m")}
        << 1 << QString();
    QTest::newRow("injected function with ..")
        << QStringList{QStringLiteral("inject"), QStringLiteral("CP_..escaped"), QStringLiteral("5"), QStringLiteral("m")} << 1
        << QString();
    QTest::newRow("sample name with a separator")
        << QStringList{QStringLiteral("sample"), QStringLiteral("../EB22") + mmdd, day, org, QStringLiteral("1")} << 1 << QString();
    QTest::newRow("answer of a path") << QStringList{QStringLiteral("answer"), QStringLiteral("EB13/../../escaped")} << 1
                                      << QString();
    // Extra words after the code are accepted. The failure is stored under
    // failures/<function>.txt.
    QTest::newRow("inject right") << QStringList{QStringLiteral("inject"), QStringLiteral("CP_SendCMSFile"), QStringLiteral("5"),
                                                 QStringLiteral("센터"), QStringLiteral("장애")}
                                  << 0 << QStringLiteral("failures/CP_SendCMSFile.txt");
}

void TstKftcCentreTool::commands()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, madeFile);
    // Each row gets a fresh temporary directory, which is removed when the row ends.
    QTemporaryDir dir;
    // A centre folder two levels below anything that exists: the tool makes it.
    const QString centre = dir.path() + QStringLiteral("/new/centre");
    QProcess tool;
    // --centre and the folder come before the command and its arguments.
    tool.start(norva::test::BuiltProgram(QStringLiteral("kftc-centre")), QStringList{QStringLiteral("--centre"), centre} + args);
    // A 20-second limit makes a hanging tool fail the row instead of blocking the run.
    QVERIFY(tool.waitForFinished(20000));
    QCOMPARE(tool.exitStatus(), QProcess::NormalExit);
    // When the exit code differs, the tool's standard error becomes the failure message.
    QVERIFY2(tool.exitCode() == exitCode, tool.readAllStandardError().constData());
    if (!madeFile.isEmpty())
        QVERIFY2(QFile::exists(centre + u'/' + madeFile), qPrintable(madeFile));
    // Nothing ever lands beside the centre folder.
    QCOMPARE(QDir(dir.path() + QStringLiteral("/new")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("centre")});
    // Also checks the temporary root, where a name with two parent steps could end up.
    QVERIFY(!QFile::exists(dir.path() + QStringLiteral("/escaped.txt")));
}

QTEST_GUILESS_MAIN(TstKftcCentreTool)
#include "tst_kftccentretool.moc"
