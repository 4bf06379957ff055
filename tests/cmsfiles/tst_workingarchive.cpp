/*
 * Tests WorkingFileArchive. It moves an EB12 working file into the backup's year folder. If other
 * bytes are already kept under that name, the new content goes beside them under the next free
 * number. setAside moves files into a Removed folder instead. init gives every test a fresh
 * temporary tree and an empty m_prompt, so a test can require that success shows no message and
 * that a failure shows exactly one. The failure cases are a file standing where the year folder
 * belongs, a small mounted disk filled up, and a timer that changes the working file while its
 * copy is being made.
 */
#include "CmsFixtures.h"

#include "cmsfiles/CmsFolders.h"
#include "platform/SafeWrite.h"
#include "cmsfiles/WorkingFileArchive.h"
#include "config/SessionState.h"
#include "support/ScriptedPrompt.h"
#include "support/SmallDisk.h"
#include "support/SpecialFiles.h"
#include "support/TestAppControl.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace norva;

// Qt Test runs init before each slot below, and runs each _data slot before its test, once per
// row.
class TstWorkingArchive : public QObject {
    Q_OBJECT
private slots:
    void init();
    void archive_data();
    void archive();
    void everyVersionIsKept();
    void fullDiskWhileKeepingBeside();
    void failedCopyKeepsWorkingFile();
    void failedCopyLeavesTargetAsItWas();
    void missingBackupLevelsAreMade_data();
    void missingBackupLevelsAreMade();
    void fileChangedAfterItsCopyStays_data();
    void fileChangedAfterItsCopyStays();
    void setAsideKeepsEveryFile();

private:
    // Every test uses the EB12 type only, so this path is always inside that type's working
    // folder.
    QString working(const QString &name) const { return m_folders->WorkingFolder(CmsFileType::EB12) + u'/' + name; }
    // The year segment is fixed because every archive call here passes a date in that year; for
    // example, "20260609" is expected to land in "/2026/". With an empty name, this gives the year
    // folder itself.
    QString backup(const QString &name) const { return m_folders->backupFolder(CmsFileType::EB12) + QStringLiteral("/2026/") + name; }
    // Every entry of the folder (hidden ones too) as "name=bytes"; a filler of a full disk by its name.
    static QStringList filesOf(const QString &folder);

    // Recreated in every init; when the old object is replaced, its tree is deleted with it, so no
    // files carry over between tests.
    std::unique_ptr<QTemporaryDir> m_dir;
    // missingBackupLevelsAreMade changes LoginId and BackupFolder after init has built m_folders,
    // and expects the archive to follow the new values.
    SessionState m_session;
    std::unique_ptr<CmsFolders> m_folders;
    // Records every message the archive shows; tests compare its entries and texts.
    test::ScriptedPrompt m_prompt;
    test::TestAppControl m_appControl;
};

// Entries are sorted by name, so expected lists must follow that order: ".filler" comes before
// "EB120609", which comes before "EB120609.1".
QStringList TstWorkingArchive::filesOf(const QString &folder)
{
    QStringList files;
    const QDir dir(folder);
    // Hidden entries are included so that a leftover temporary file from an interrupted copy would
    // show up and break the comparison.
    for (const QString &name : dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name)) {
        const bool filler = name == QStringLiteral(".filler");
        // Bytes are read as Latin-1, so test contents must stay ASCII for "name=bytes" to match.
        files << (filler ? name : name + u'=' + QString::fromLatin1(test::readFile(dir.filePath(name))));
    }
    return files;
}

void TstWorkingArchive::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_session.LoginId = QStringLiteral("demo");
    // The backup root lies inside the temporary tree, beside the drive folder, so each test starts
    // with no backups.
    m_session.BackupFolder = m_dir->path() + QStringLiteral("/fileback");
    // The drive path ends with a slash; CmsFolders builds the working and backup paths from it and
    // from m_session.
    m_folders = std::make_unique<CmsFolders>(m_dir->path() + QStringLiteral("/drive/"), m_session);
    // Both folders exist up front, so the plain archive cases only need the year level made;
    // missingBackupLevelsAreMade points BackupFolder elsewhere to test the other levels.
    QDir().mkpath(m_folders->WorkingFolder(CmsFileType::EB12));
    QDir().mkpath(m_folders->backupFolder(CmsFileType::EB12));
    // m_prompt is a member that outlives each test, so it is emptied here or earlier messages
    // would be counted.
    m_prompt.clear();
}

// The year folder after an archive, each file as "name=bytes". A working file's bytes are never lost: they
// are in the backup under its name, or beside another content of that name under the next free number.
void TstWorkingArchive::archive_data()
{
    QTest::addColumn<bool>("workingFile");
    QTest::addColumn<QStringList>("backupBefore");
    QTest::addColumn<bool>("replace");
    QTest::addColumn<QStringList>("backupAfter");
    // Turns C string literals into a QStringList so that rows stay short.
    const auto files = [](std::initializer_list<const char *> entries) {
        QStringList list;
        for (const char *entry : entries)
            list << QString::fromLatin1(entry);
        return list;
    };
    QTest::newRow("moved into the year folder") << true << QStringList() << false << files({"EB120609=new"});
    // Identical bytes are not stored twice: the working file is deleted and the folder keeps one
    // entry.
    QTest::newRow("same bytes kept already: only the working file goes")
        << true << files({"EB120609=new"}) << false << files({"EB120609=new"});
    QTest::newRow("other bytes: the backup stays, the working file beside it")
        << true << files({"EB120609=old"}) << false << files({"EB120609=old", "EB120609.1=new"});
    QTest::newRow("a third version takes the next number")
        << true << files({"EB120609=first", "EB120609.1=second"}) << false
        << files({"EB120609=first", "EB120609.1=second", "EB120609.2=new"});
    // Comparison runs against every numbered version, not only the unnumbered one, so "new"
    // matching ".1" adds no ".2".
    QTest::newRow("same bytes as a numbered version: only the working file goes")
        << true << files({"EB120609=first", "EB120609.1=new"}) << false << files({"EB120609=first", "EB120609.1=new"});
    // "new" is a prefix of "newer", so this row shows that contents are compared whole; a prefix
    // match would wrongly drop the working file.
    QTest::newRow("a longer backup that starts with the same bytes")
        << true << files({"EB120609=newer"}) << false << files({"EB120609=newer", "EB120609.1=new"});
    // archiveReplacingBackup overwrites the old content instead of numbering beside it.
    QTest::newRow("existing backup replaced") << true << files({"EB120609=old"}) << true << files({"EB120609=new"});
    // With nothing to move, the call returns false and shows no message.
    QTest::newRow("no working file") << false << QStringList() << false << QStringList();
}

void TstWorkingArchive::archive()
{
    QFETCH(bool, workingFile);
    QFETCH(QStringList, backupBefore);
    QFETCH(bool, replace);
    QFETCH(QStringList, backupAfter);
    if (workingFile)
        test::writeFile(working(QStringLiteral("EB120609")), "new");
    // Each expected entry is split at its first '=' into a file name and its content.
    for (const QString &file : backupBefore)
        test::writeFile(backup(file.section(u'=', 0, 0)), file.section(u'=', 1).toLatin1());
    WorkingFileArchive archive(*m_folders, m_prompt, m_appControl);
    const QString date = QStringLiteral("20260609");
    const bool moved = replace ? archive.archiveReplacingBackup(CmsFileType::EB12, date)
                               : archive.ArchiveWorkingFile(CmsFileType::EB12, date);
    // The return value says whether a working file was archived, so it is false only in the row
    // without one.
    QCOMPARE(moved, workingFile);
    // The working file must be gone even in the rows where no bytes were written, because a
    // matching copy already existed.
    QVERIFY(!QFileInfo::exists(working(QStringLiteral("EB120609"))));
    // Even in the no-working-file row, where nothing was written, the year folder must exist
    // afterwards.
    QVERIFY(QFileInfo(backup(QString())).isDir());
    QCOMPARE(filesOf(backup(QString())), backupAfter);
    // A successful archive or an empty run stays silent.
    QVERIFY(m_prompt.entries().isEmpty());
}

// Result files received again and again: every content is kept once, in the order it came.
void TstWorkingArchive::everyVersionIsKept()
{
    WorkingFileArchive archive(*m_folders, m_prompt, m_appControl);
    // The fourth round repeats "second", which matches ".1", so it adds no ".3" and the kept order
    // stays first, second, third.
    for (const char *bytes : {"first", "second", "third", "second"}) {
        test::writeFile(working(QStringLiteral("EB120609")), bytes);
        QVERIFY(archive.ArchiveWorkingFile(CmsFileType::EB12, QStringLiteral("20260609")));
        QVERIFY(!QFileInfo::exists(working(QStringLiteral("EB120609"))));
    }
    const QStringList kept{QStringLiteral("EB120609=first"), QStringLiteral("EB120609.1=second"),
                           QStringLiteral("EB120609.2=third")};
    QCOMPARE(filesOf(backup(QString())), kept);
    QVERIFY(m_prompt.entries().isEmpty());
}

// The disk of the backup fills while the working file's copy beside the older backup is written: the
// working file stays with its bytes, the older backup is untouched and no part of the copy is left.
void TstWorkingArchive::fullDiskWhileKeepingBeside()
{
    const QString yearFolder = m_folders->BackupYearFolder(CmsFileType::EB12, QStringLiteral("2026"));
    QVERIFY(QDir().mkpath(yearFolder));
    // Mounts a small disk over the year folder, so writes there can run out of space while the
    // rest of the tree cannot.
    test::SmallDisk disk(yearFolder);
    if (!disk.isMounted())
        QSKIP("needs root to mount a small tmpfs");
    // The older backup is written before the disk is filled, so it fits.
    test::writeFile(backup(QStringLiteral("EB120609")), "old");
    // Fills the disk, leaving the ".filler" file that filesOf lists by name only.
    QVERIFY(disk.fill(0));
    // 20000 bytes cannot fit on the filled disk, so the copy beside "old" fails part way.
    const QByteArray bytes = QByteArray(20000, 'R');
    test::writeFile(working(QStringLiteral("EB120609")), bytes);

    WorkingFileArchive archive(*m_folders, m_prompt, m_appControl);
    QVERIFY(!archive.ArchiveWorkingFile(CmsFileType::EB12, QStringLiteral("20260609")));

    QCOMPARE(test::readFile(working(QStringLiteral("EB120609"))), bytes);
    // Only the filler and the untouched old backup remain; no "EB120609.1" or partial temporary
    // file is left behind.
    QCOMPARE(filesOf(yearFolder), (QStringList{QStringLiteral(".filler"), QStringLiteral("EB120609=old")}));
    QCOMPARE(m_prompt.texts().size(), 1);
    const QString text = m_prompt.texts().first();
    QVERIFY2(text.startsWith(QStringLiteral("EB120609 파일을 백업폴더로 옮기지 못했습니다.\n")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("No space left on device")), qPrintable(text));
    // The message starts with the file's name, carries the system's error text, and ends with the
    // advice that the working file is still there.
    QVERIFY2(text.endsWith(QStringLiteral("\n작업폴더의 파일은 그대로 남아 있습니다. 백업폴더의 디스크 공간과 쓰기 권한을 "
                                          "확인해 주십시오. 목록을 다시 조회하면 다시 옮깁니다.")),
             qPrintable(text));
}

void TstWorkingArchive::failedCopyKeepsWorkingFile()
{
    // A file where the year folder belongs: the folder cannot be made, so the copy cannot be written
    // (the same for a read-only backup folder or a full disk, and it holds even for root).
    test::writeFile(m_folders->BackupYearFolder(CmsFileType::EB12, QStringLiteral("2026")), "in the way");
    test::writeFile(working(QStringLiteral("EB120609")), "keep me");
    WorkingFileArchive archive(*m_folders, m_prompt, m_appControl);
    QVERIFY(!archive.ArchiveWorkingFile(CmsFileType::EB12, QStringLiteral("20260609")));
    QCOMPARE(test::readFile(working(QStringLiteral("EB120609"))), QByteArray("keep me"));
    const QString yearFolder = m_folders->BackupYearFolder(CmsFileType::EB12, QStringLiteral("2026"));
    QCOMPARE(m_prompt.texts().size(), 1);
    const QStringList lines = m_prompt.texts().first().split(u'\n');
    // The four lines are the heading, the year folder, the system's reason prefixed with the
    // folder, and the closing advice.
    QCOMPARE(lines.size(), 4);
    QCOMPARE(lines[0], QStringLiteral("EB120609 파일을 백업폴더로 옮기지 못했습니다."));
    QCOMPARE(lines[1], yearFolder);
    // The reason must be more than the "folder: " prefix, so an empty system error would fail
    // here.
    QVERIFY2(lines[2].startsWith(yearFolder + QStringLiteral(": ")) && lines[2].size() > yearFolder.size() + 2,
             qPrintable(lines[2]));  // the system's reason
    QCOMPARE(lines[3], QStringLiteral("작업폴더의 파일은 그대로 남아 있습니다. 백업폴더의 디스크 공간과 쓰기 권한을 확인해 "
                                      "주십시오. 목록을 다시 조회하면 다시 옮깁니다."));
}

void TstWorkingArchive::failedCopyLeavesTargetAsItWas()
{
    const QString target = backup(QStringLiteral("EB120609"));
    test::writeFile(target, "old");
    // A missing source makes copyFileSafely return false before the existing target is touched.
    QVERIFY(!copyFileSafely(working(QStringLiteral("missing")), target));
    QCOMPARE(test::readFile(target), QByteArray("old"));
    // Hidden entries are listed too, so a temporary file left by the failed copy would show up
    // here.
    QCOMPARE(QDir(backup(QString())).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("EB120609")});
}

// A backup folder chosen in the settings window holds only the organisation's folders: the archive makes
// the login ID, type and year levels itself. A backup folder that is not there at all (a drive or share not
// connected) gets nothing made in its place, nor does a login ID that would climb out of it.
void TstWorkingArchive::missingBackupLevelsAreMade_data()
{
    QTest::addColumn<bool>("chosenFolderThere");
    QTest::addColumn<QString>("loginId");
    QTest::addColumn<QString>("refusal");  // empty: archived
    QTest::newRow("chosen in the settings window") << true << QStringLiteral("demo") << QString();
    QTest::newRow("not connected") << false << QStringLiteral("demo") << QStringLiteral(": 백업폴더가 없습니다");
    // "../esc" would resolve to a folder beside the chosen one, outside it, so the archive must
    // refuse it.
    QTest::newRow("login ID climbing out") << true << QStringLiteral("../esc") << QStringLiteral("로그인 ID [../esc]");
}

void TstWorkingArchive::missingBackupLevelsAreMade()
{
    QFETCH(bool, chosenFolderThere);
    QFETCH(QString, loginId);
    QFETCH(QString, refusal);
    m_session.LoginId = loginId;
    // The chosen folder is not made by init, so its existence depends only on the data row.
    m_session.BackupFolder = m_dir->path() + QStringLiteral("/chosen");
    if (chosenFolderThere)
        QVERIFY(QDir().mkpath(m_session.BackupFolder + QStringLiteral("/1/EB12")));
    // The temporary root is listed before the run, so anything made beside the chosen folder (for
    // example "esc" from "../esc") would show up when compared after.
    const QStringList before = QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    test::writeFile(working(QStringLiteral("EB120609")), "new");
    WorkingFileArchive archive(*m_folders, m_prompt, m_appControl);
    QCOMPARE(archive.ArchiveWorkingFile(CmsFileType::EB12, QStringLiteral("20260609")), refusal.isEmpty());
    QCOMPARE(QFileInfo::exists(working(QStringLiteral("EB120609"))), !refusal.isEmpty());
    if (refusal.isEmpty()) {
        // The archive built chosen/demo/EB12/2026 and moved the file there under its own name.
        QCOMPARE(test::readFile(m_session.BackupFolder + QStringLiteral("/demo/EB12/2026/EB120609")), QByteArray("new"));
        QVERIFY(m_prompt.entries().isEmpty());
        return;
    }
    // A refusal creates nothing: the chosen folder keeps only "1", or stays absent when it was
    // never there.
    QCOMPARE(QDir(m_session.BackupFolder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             chosenFolderThere ? QStringList{QStringLiteral("1")} : QStringList());
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    QCOMPARE(m_prompt.texts().size(), 1);
    QVERIFY2(m_prompt.texts().first().contains(refusal), qPrintable(m_prompt.texts().first()));
}

// The window handles its events between the copy and the deletion; a file written meanwhile stays, and its
// outdated copy does not stand in the backup, so the next archive keeps what was written.
void TstWorkingArchive::fileChangedAfterItsCopyStays_data()
{
    using Meddle = std::function<void(const QString &file)>;
    // Runs on the working file's path while the archive waits between copying and deleting; the
    // after column holds the bytes that must then remain.
    QTest::addColumn<Meddle>("meddle");  // what happens to the working file while its copy is made
    QTest::addColumn<QByteArray>("after");
    QTest::newRow("grown") << Meddle([](const QString &file) {
        QFile grown(file);
        if (grown.open(QIODevice::Append))
            grown.write(" and second");
    }) << QByteArray("first and second");
    // Same size and modification time as before, so spotting the change needs more than those two
    // values.
    QTest::newRow("another file renamed over it, same size and time")
        << Meddle([](const QString &file) { QVERIFY(test::replaceKeepingSizeAndTime(file, "other")); })
        << QByteArray("other");
    QTest::newRow("rewritten in place, time put back")
        << Meddle([](const QString &file) { QVERIFY(test::rewriteKeepingSizeAndTime(file, "other")); })
        << QByteArray("other");
}

void TstWorkingArchive::fileChangedAfterItsCopyStays()
{
    using Meddle = std::function<void(const QString &file)>;
    QFETCH(Meddle, meddle);
    QFETCH(QByteArray, after);
    const QString file = working(QStringLiteral("EB120609"));
    test::writeFile(file, "first");
    // A zero-delay timer fires only when events are processed, so the change lands inside the
    // archive call; file is captured by reference and outlives the call.
    QTimer::singleShot(0, this, [&] { meddle(file); });
    WorkingFileArchive archive(*m_folders, m_prompt, m_appControl);
    // The first call sees the change, keeps the working file, and leaves no backup with the stale
    // bytes.
    QVERIFY(!archive.ArchiveWorkingFile(CmsFileType::EB12, QStringLiteral("20260609")));
    QCOMPARE(test::readFile(file), after);
    QVERIFY(!QFileInfo::exists(backup(QStringLiteral("EB120609"))));
    QCOMPARE(m_prompt.texts().size(), 1);
    QVERIFY2(m_prompt.texts().first().contains(QStringLiteral("복사하는 동안 파일이 바뀌었습니다")),
             qPrintable(m_prompt.texts().first()));

    // A second call finds nothing changing and archives the newer bytes.
    QVERIFY(archive.ArchiveWorkingFile(CmsFileType::EB12, QStringLiteral("20260609")));
    QCOMPARE(test::readFile(backup(QStringLiteral("EB120609"))), after);
}

void TstWorkingArchive::setAsideKeepsEveryFile()
{
    WorkingFileArchive archive(*m_folders, m_prompt, m_appControl);
    for (const QByteArray &bytes : {QByteArray("first"), QByteArray("second"), QByteArray("third")}) {
        test::writeFile(working(QStringLiteral("Estimate.xls")), bytes);
        // setAside does not use the year folder; repeated names are numbered after the full name,
        // extension included, such as "Estimate.xls.1".
        QVERIFY(archive.setAside(CmsFileType::EB12, QStringLiteral("Estimate.xls")));
        QVERIFY(!QFileInfo::exists(working(QStringLiteral("Estimate.xls"))));
    }
    const QString removed = m_folders->removedFilesFolder(CmsFileType::EB12);
    // The Removed folder sits under the login ID and type levels of the backup root.
    QCOMPARE(removed, m_session.BackupFolder + QStringLiteral("/demo/EB12/Removed"));
    QCOMPARE(test::readFile(removed + QStringLiteral("/Estimate.xls")), QByteArray("first"));
    QCOMPARE(test::readFile(removed + QStringLiteral("/Estimate.xls.1")), QByteArray("second"));
    QCOMPARE(test::readFile(removed + QStringLiteral("/Estimate.xls.2")), QByteArray("third"));
    QVERIFY(m_prompt.entries().isEmpty());
}

QTEST_GUILESS_MAIN(TstWorkingArchive)
#include "tst_workingarchive.moc"
