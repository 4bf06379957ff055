// The file-system rules every subsystem stands on: which database values may become folder names, that
// only regular files are read (a FIFO never makes the program wait), and moves that lose nothing.
#include "platform/PlainName.h"
#include "platform/RegularFile.h"
#include "platform/SafeMove.h"
#include "support/SpecialFiles.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using namespace norva;

class TstFileSafety : public QObject {
    Q_OBJECT
private slots:
    void init();
    void plainNames_data();
    void plainNames();
    void onlyRegularFilesAreOpened_data();
    void onlyRegularFilesAreOpened();
    void makeFoldersMakesEveryLevel();
    void move_data();
    void move();

private:
    // Joins a name to the folder made for the current row.
    QString path(const QString &name) const { return m_dir->path() + u'/' + name; }

    std::unique_ptr<QTemporaryDir> m_dir;
};

void TstFileSafety::init()
{
    // init runs before every data row, so each row starts in an empty folder. Otherwise the files,
    // links and FIFO made by the first row would already exist, and QFile::link would fail on the
    // second.
    m_dir = std::make_unique<QTemporaryDir>();
}

void TstFileSafety::plainNames_data()
{
    QTest::addColumn<QString>("piece");
    QTest::addColumn<bool>("plain");
    QTest::newRow("login ID") << QStringLiteral("demo") << true;
    QTest::newRow("organisation code") << QStringLiteral("9912345678") << true;
    QTest::newRow("Korean") << QStringLiteral("노르바") << true;
    // Dots inside a name are accepted. Refused are a whole . or .., the empty name, either kind of
    // slash, a leading slash, a drive prefix and a line break.
    QTest::newRow("dots inside a name") << QStringLiteral("a..b") << true;
    QTest::newRow("climbs out") << QStringLiteral("../../esc") << false;
    QTest::newRow("parent") << QStringLiteral("..") << false;
    QTest::newRow("itself") << QStringLiteral(".") << false;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("separator") << QStringLiteral("a/b") << false;
    QTest::newRow("Windows separator") << QStringLiteral("a\\b") << false;
    QTest::newRow("root") << QStringLiteral("/etc") << false;
    QTest::newRow("drive") << QStringLiteral("C:") << false;
    QTest::newRow("line break") << QStringLiteral("demo\nx") << false;
}

void TstFileSafety::plainNames()
{
    QFETCH(QString, piece);
    QFETCH(bool, plain);
    QCOMPARE(isPlainName(piece), plain);
}

void TstFileSafety::onlyRegularFilesAreOpened_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("regular");
    QTest::newRow("regular file") << QStringLiteral("file") << true;
    // A link counts by what it points to: a link to a regular file is read, and a link to a FIFO
    // is not.
    QTest::newRow("link to a regular file") << QStringLiteral("link to file") << true;
    QTest::newRow("FIFO") << QStringLiteral("fifo") << false;
    QTest::newRow("link to a FIFO") << QStringLiteral("link to fifo") << false;
    QTest::newRow("folder") << QStringLiteral("folder") << false;
    QTest::newRow("missing") << QStringLiteral("missing") << false;
}

// A FIFO here would make a blocking open wait forever: the test would hang rather than fail.
void TstFileSafety::onlyRegularFilesAreOpened()
{
    QFETCH(QString, kind);
    QFETCH(bool, regular);
    QVERIFY(test::writeBytes(path(QStringLiteral("file")), "record"));
    if (!test::makeFifo(path(QStringLiteral("fifo"))))
        QSKIP("no FIFOs on this system");
    QVERIFY(QFile::link(path(QStringLiteral("file")), path(QStringLiteral("link to file"))));
    QVERIFY(QFile::link(path(QStringLiteral("fifo")), path(QStringLiteral("link to fifo"))));
    QVERIFY(QDir().mkdir(path(QStringLiteral("folder"))));

    // All the checks must agree with the kind: isRegularFile, the presence of a stamp, an empty
    // error with the file open, and a successful copy.
    QCOMPARE(isRegularFile(path(kind)), regular);
    QCOMPARE(regularFileStamp(path(kind)).has_value(), regular);
    QFile file;
    const QString error = openRegularFile(file, path(kind));
    QCOMPARE(error.isEmpty(), regular);
    QCOMPARE(file.isOpen(), regular);
    if (regular)
        QCOMPARE(file.readAll(), QByteArray("record"));

    const QString copy = path(QStringLiteral("copy"));
    // A refused copy leaves nothing at the copy path, not even an empty file.
    QCOMPARE(copyFileSafely(path(kind), copy).ok(), regular);
    QCOMPARE(test::readBytes(copy), regular ? QByteArray("record") : QByteArray());
    QCOMPARE(QFileInfo::exists(copy), regular);
}

void TstFileSafety::makeFoldersMakesEveryLevel()
{
    // An empty string means success, including when every level already exists.
    QCOMPARE(makeFolders(path(QStringLiteral("backup/demo/EB12/2026"))), QString());
    QVERIFY(QFileInfo(path(QStringLiteral("backup/demo/EB12/2026"))).isDir());
    QCOMPARE(makeFolders(path(QStringLiteral("backup/demo/EB12/2026"))), QString());  // already there

    // A regular file standing where a folder level must go makes the call fail.
    QVERIFY(test::writeBytes(path(QStringLiteral("in the way")), "a file"));
    const QString error = makeFolders(path(QStringLiteral("in the way/2026")));
    // The expected error is the native path, a colon, and the text asking to check location, write
    // permission and disk. The system's reason follows in parentheses.
    const QString told = QDir::toNativeSeparators(path(QStringLiteral("in the way/2026"))) +
                         QStringLiteral(": 폴더를 만들 수 없습니다. 폴더의 위치와 쓰기 권한, 디스크를 확인해 주십시오. (");
    QVERIFY2(error.startsWith(told) && error.endsWith(u')'), qPrintable(error));
    QVERIFY2(error.size() > told.size() + 1, qPrintable(error));  // the system's reason follows
}

void TstFileSafety::move_data()
{
    using Meddle = std::function<void(const QString &source)>;
    QTest::addColumn<Meddle>("meddle");  // what happens to the source between the copy and the deletion
    QTest::addColumn<bool>("moved");
    QTest::addColumn<QByteArray>("sourceAfter");  // empty: gone
    QTest::addColumn<QByteArray>("targetAfter");  // empty: not there
    // A move succeeds only when the source is unchanged, or gone, at deletion time. Growth, a new
    // time, a file renamed over it, or rewritten content each keep the source as it now is and
    // remove the copy.
    QTest::newRow("nothing") << Meddle() << true << QByteArray() << QByteArray("EB12 records");
    QTest::newRow("grown") << Meddle([](const QString &source) {
        QFile file(source);
        QVERIFY(file.open(QIODevice::Append));
        file.write(" and one more");
    }) << false << QByteArray("EB12 records and one more") << QByteArray();
    QTest::newRow("rewritten, same size") << Meddle([](const QString &source) {
        QVERIFY(test::writeBytes(source, "EB12 RECORDS"));
        QFile file(source);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(2), QFileDevice::FileModificationTime));
    }) << false << QByteArray("EB12 RECORDS") << QByteArray();
    QTest::newRow("another file renamed over it, same size and time") << Meddle([](const QString &source) {
        QVERIFY(test::replaceKeepingSizeAndTime(source, "EB12 RECORDS"));
    }) << false << QByteArray("EB12 RECORDS") << QByteArray();
    QTest::newRow("rewritten in place, time put back") << Meddle([](const QString &source) {
        QVERIFY(test::rewriteKeepingSizeAndTime(source, "EB12 RECORDS"));
    }) << false << QByteArray("EB12 RECORDS") << QByteArray();
    // A source deleted after the copy still counts as moved, since the copy in the backup folder
    // holds its data.
    QTest::newRow("deleted meanwhile: the copy is all that is left")
        << Meddle([](const QString &source) { QFile::remove(source); }) << true << QByteArray() << QByteArray("EB12 records");
}

void TstFileSafety::move()
{
    using Meddle = std::function<void(const QString &source)>;
    QFETCH(Meddle, meddle);
    QFETCH(bool, moved);
    QFETCH(QByteArray, sourceAfter);
    QFETCH(QByteArray, targetAfter);
    const QString source = path(QStringLiteral("EB120609"));
    const QString target = path(QStringLiteral("backup/EB120609"));
    QVERIFY(test::writeBytes(source, "EB12 records"));
    QVERIFY(QDir().mkdir(path(QStringLiteral("backup"))));

    // The callback runs between the copy and the deletion, so each row can change the source at
    // exactly that moment.
    const WriteResult result = moveFileSafely(source, target, [&] {
        if (meddle)
            meddle(source);
    });
    QCOMPARE(result.ok(), moved);
    if (!moved)
        QVERIFY2(result.error.startsWith(QDir::toNativeSeparators(source)), qPrintable(result.error));
    QCOMPARE(test::readBytes(source), sourceAfter);
    QCOMPARE(QFileInfo::exists(source), !sourceAfter.isEmpty());
    QCOMPARE(test::readBytes(target), targetAfter);
    QCOMPARE(QFileInfo::exists(target), !targetAfter.isEmpty());
    // Hidden files are counted too, and the backup folder holds the target or nothing, so no
    // temporary copy is left either way.
    QCOMPARE(QDir(path(QStringLiteral("backup"))).entryList(QDir::Files | QDir::Hidden).size(), targetAfter.isEmpty() ? 0 : 1);
}

QTEST_GUILESS_MAIN(TstFileSafety)
#include "tst_filesafety.moc"
