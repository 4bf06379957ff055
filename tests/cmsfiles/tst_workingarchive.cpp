#include "CmsFixtures.h"

#include "cmsfiles/CmsFolders.h"
#include "platform/SafeWrite.h"
#include "cmsfiles/WorkingFileArchive.h"
#include "config/SessionState.h"
#include "support/ScriptedPrompt.h"
#include "support/TestAppControl.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace norva;

class TstWorkingArchive : public QObject {
    Q_OBJECT
private slots:
    void init();
    void archive_data();
    void archive();
    void failedCopyKeepsWorkingFile();
    void failedCopyLeavesTargetAsItWas();
    void missingBackupLevelsAreMade_data();
    void missingBackupLevelsAreMade();
    void fileChangedAfterItsCopyStays();
    void setAsideKeepsEveryFile();

private:
    QString working(const QString &name) const { return m_folders->WorkingFolder(CmsFileType::EB12) + u'/' + name; }
    QString backup(const QString &name) const { return m_folders->backupFolder(CmsFileType::EB12) + QStringLiteral("/2026/") + name; }

    std::unique_ptr<QTemporaryDir> m_dir;
    SessionState m_session;
    std::unique_ptr<CmsFolders> m_folders;
    test::ScriptedPrompt m_prompt;
    test::TestAppControl m_appControl;
};

void TstWorkingArchive::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_session.LoginId = QStringLiteral("demo");
    m_session.BackupFolder = m_dir->path() + QStringLiteral("/fileback");
    m_folders = std::make_unique<CmsFolders>(m_dir->path() + QStringLiteral("/drive/"), m_session);
    QDir().mkpath(m_folders->WorkingFolder(CmsFileType::EB12));
    QDir().mkpath(m_folders->backupFolder(CmsFileType::EB12));
    m_prompt.clear();
}

void TstWorkingArchive::archive_data()
{
    QTest::addColumn<bool>("workingFile");
    QTest::addColumn<QByteArray>("oldBackup");
    QTest::addColumn<bool>("replace");
    QTest::addColumn<QByteArray>("backupAfter");
    QTest::newRow("moved into the year folder") << true << QByteArray() << false << QByteArray("new");
    QTest::newRow("existing backup stays") << true << QByteArray("old") << false << QByteArray("old");
    QTest::newRow("existing backup replaced") << true << QByteArray("old") << true << QByteArray("new");
    QTest::newRow("no working file") << false << QByteArray() << false << QByteArray();
}

void TstWorkingArchive::archive()
{
    QFETCH(bool, workingFile);
    QFETCH(QByteArray, oldBackup);
    QFETCH(bool, replace);
    QFETCH(QByteArray, backupAfter);
    if (workingFile)
        test::writeFile(working(QStringLiteral("EB120609")), "new");
    if (!oldBackup.isEmpty())
        test::writeFile(backup(QStringLiteral("EB120609")), oldBackup);
    WorkingFileArchive archive(*m_folders, m_prompt, m_appControl);
    const QString date = QStringLiteral("20260609");
    const bool moved = replace ? archive.archiveReplacingBackup(CmsFileType::EB12, date)
                               : archive.ArchiveWorkingFile(CmsFileType::EB12, date);
    QCOMPARE(moved, workingFile);
    QVERIFY(!QFileInfo::exists(working(QStringLiteral("EB120609"))));
    QVERIFY(QFileInfo(backup(QString())).isDir());
    QCOMPARE(test::readFile(backup(QStringLiteral("EB120609"))), backupAfter);
    QCOMPARE(QDir(backup(QString())).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(),
             backupAfter.isEmpty() ? 0 : 1);
    QVERIFY(m_prompt.entries().isEmpty());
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
    QCOMPARE(lines.size(), 4);
    QCOMPARE(lines[0], QStringLiteral("EB120609 파일을 백업폴더로 옮기지 못했습니다."));
    QCOMPARE(lines[1], yearFolder);
    QVERIFY2(lines[2].startsWith(yearFolder + QStringLiteral(": ")) && lines[2].size() > yearFolder.size() + 2,
             qPrintable(lines[2]));  // the system's reason
    QCOMPARE(lines[3], QStringLiteral("작업폴더의 파일은 그대로 남아 있습니다."));
}

void TstWorkingArchive::failedCopyLeavesTargetAsItWas()
{
    const QString target = backup(QStringLiteral("EB120609"));
    test::writeFile(target, "old");
    QVERIFY(!copyFileSafely(working(QStringLiteral("missing")), target));
    QCOMPARE(test::readFile(target), QByteArray("old"));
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
    QTest::newRow("login ID climbing out") << true << QStringLiteral("../esc") << QStringLiteral("로그인 ID [../esc]");
}

void TstWorkingArchive::missingBackupLevelsAreMade()
{
    QFETCH(bool, chosenFolderThere);
    QFETCH(QString, loginId);
    QFETCH(QString, refusal);
    m_session.LoginId = loginId;
    m_session.BackupFolder = m_dir->path() + QStringLiteral("/chosen");
    if (chosenFolderThere)
        QVERIFY(QDir().mkpath(m_session.BackupFolder + QStringLiteral("/1/EB12")));
    const QStringList before = QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    test::writeFile(working(QStringLiteral("EB120609")), "new");
    WorkingFileArchive archive(*m_folders, m_prompt, m_appControl);
    QCOMPARE(archive.ArchiveWorkingFile(CmsFileType::EB12, QStringLiteral("20260609")), refusal.isEmpty());
    QCOMPARE(QFileInfo::exists(working(QStringLiteral("EB120609"))), !refusal.isEmpty());
    if (refusal.isEmpty()) {
        QCOMPARE(test::readFile(m_session.BackupFolder + QStringLiteral("/demo/EB12/2026/EB120609")), QByteArray("new"));
        QVERIFY(m_prompt.entries().isEmpty());
        return;
    }
    QCOMPARE(QDir(m_session.BackupFolder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             chosenFolderThere ? QStringList{QStringLiteral("1")} : QStringList());
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    QCOMPARE(m_prompt.texts().size(), 1);
    QVERIFY2(m_prompt.texts().first().contains(refusal), qPrintable(m_prompt.texts().first()));
}

// The window handles its events between the copy and the deletion; a file written meanwhile stays, and its
// outdated copy does not stand in the backup, so the next archive keeps what was written.
void TstWorkingArchive::fileChangedAfterItsCopyStays()
{
    const QString file = working(QStringLiteral("EB120609"));
    test::writeFile(file, "first");
    QTimer::singleShot(0, this, [&file] {
        QFile grown(file);
        if (grown.open(QIODevice::Append))
            grown.write(" and second");
    });
    WorkingFileArchive archive(*m_folders, m_prompt, m_appControl);
    QVERIFY(!archive.ArchiveWorkingFile(CmsFileType::EB12, QStringLiteral("20260609")));
    QCOMPARE(test::readFile(file), QByteArray("first and second"));
    QVERIFY(!QFileInfo::exists(backup(QStringLiteral("EB120609"))));
    QCOMPARE(m_prompt.texts().size(), 1);
    QVERIFY2(m_prompt.texts().first().contains(QStringLiteral("복사하는 동안 파일이 바뀌었습니다")),
             qPrintable(m_prompt.texts().first()));

    QVERIFY(archive.ArchiveWorkingFile(CmsFileType::EB12, QStringLiteral("20260609")));
    QCOMPARE(test::readFile(backup(QStringLiteral("EB120609"))), QByteArray("first and second"));
}

void TstWorkingArchive::setAsideKeepsEveryFile()
{
    WorkingFileArchive archive(*m_folders, m_prompt, m_appControl);
    for (const QByteArray &bytes : {QByteArray("first"), QByteArray("second"), QByteArray("third")}) {
        test::writeFile(working(QStringLiteral("Estimate.xls")), bytes);
        QVERIFY(archive.setAside(CmsFileType::EB12, QStringLiteral("Estimate.xls")));
        QVERIFY(!QFileInfo::exists(working(QStringLiteral("Estimate.xls"))));
    }
    const QString removed = m_folders->removedFilesFolder(CmsFileType::EB12);
    QCOMPARE(removed, m_session.BackupFolder + QStringLiteral("/demo/EB12/Removed"));
    QCOMPARE(test::readFile(removed + QStringLiteral("/Estimate.xls")), QByteArray("first"));
    QCOMPARE(test::readFile(removed + QStringLiteral("/Estimate.xls.1")), QByteArray("second"));
    QCOMPARE(test::readFile(removed + QStringLiteral("/Estimate.xls.2")), QByteArray("third"));
    QVERIFY(m_prompt.entries().isEmpty());
}

QTEST_GUILESS_MAIN(TstWorkingArchive)
#include "tst_workingarchive.moc"
