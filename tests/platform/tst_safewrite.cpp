/*
 * Tests writeFileSafely, copyFileSafely, moveFileSafely and makeFolders. On a small tmpfs filled
 * to a set level, a write or copy that does not fit must fail with the device error and leave the
 * old target and no stray file, while one that fits must land in full. Under a chosen umask, new,
 * copied, moved and replaced files and new folders must get the expected modes. The disk test
 * skips unless it may mount the tmpfs.
 */
#include "platform/SafeMove.h"
#include "platform/SafeWrite.h"
#include "support/SmallDisk.h"
#include "support/SpecialFiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#endif

using namespace norva;

namespace {

// The target's content before each write; a failed write must leave it as it was.
const QByteArray kOldContent = "[SYSTEM]\r\nMEUPDATE=2004090601\r\n";

// Patterned bytes, so that a cut shows.
QByteArray content(int size)
{
    QByteArray bytes(size, '\0');
    // 'A' + i % 23 cycles through A to W, so a file that is cut short or shifted differs from the
    // expected bytes.
    for (int i = 0; i < size; ++i)
        bytes[i] = static_cast<char>('A' + i % 23);
    return bytes;
}

}  // namespace

class TstSafeWrite : public QObject {
    Q_OBJECT
private slots:
    void fullDiskKeepsTheOldFile_data();
    void fullDiskKeepsTheOldFile();
    void permissions_data();
    void permissions();
};

// Below 16 KB a buffered library write can lose its last flush on a full disk without any call failing;
// above it the write itself fails. Either way the target is the new content in full or the old one.
void TstSafeWrite::fullDiskKeepsTheOldFile_data()
{
    QTest::addColumn<bool>("copy");
    QTest::addColumn<int>("freeBytes");
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("fits");
    // Each of the four space cases runs once writing the bytes and once copying them from a file
    // off the small disk.
    for (const bool copy : {false, true}) {
        const char *how = copy ? "copy" : "write";
        QTest::addRow("%s 3,000 bytes, nothing free", how) << copy << 0 << 3000 << false;
        QTest::addRow("%s 20,000 bytes, nothing free", how) << copy << 0 << 20000 << false;
        // Only 3,000 bytes into 8 KB free fits; 20,000 bytes overflows 8 KB, and nothing fits into
        // 0.
        QTest::addRow("%s 3,000 bytes, 8 KB free", how) << copy << 8192 << 3000 << true;
        QTest::addRow("%s 20,000 bytes, 8 KB free", how) << copy << 8192 << 20000 << false;
    }
}

void TstSafeWrite::fullDiskKeepsTheOldFile()
{
    QFETCH(bool, copy);
    QFETCH(int, freeBytes);
    QFETCH(int, size);
    QFETCH(bool, fits);
    // outside is on the normal disk, so the copy's source is not on the filled tmpfs.
    QTemporaryDir outside;
    QTemporaryDir mountPoint;
    test::SmallDisk disk(mountPoint.path());
    if (!disk.isMounted())
        QSKIP("needs root to mount a small tmpfs");
    const QString target = disk.filePath(QStringLiteral("Login.ini"));
    QVERIFY(test::writeBytes(target, kOldContent));
    // The old file is written before the disk is filled, so it is whole when the write starts.
    QVERIFY(disk.fill(freeBytes));

    const QByteArray bytes = content(size);
    WriteResult result;
    if (copy) {
        const QString source = outside.filePath(QStringLiteral("EB13"));
        QVERIFY(test::writeBytes(source, bytes));
        result = copyFileSafely(source, target);
        // The source is unchanged whether or not the copy fit.
        QCOMPARE(test::readBytes(source), bytes);
    } else {
        result = writeFileSafely(target, bytes);
    }

    QCOMPARE(result.ok(), fits);
    // The target is either the new bytes in full or the old content, never a mixture.
    QCOMPARE(test::readBytes(target), fits ? bytes : kOldContent);
    if (!fits) {
        // The error carries the system's text for a full device and starts with the target's
        // native path.
        QVERIFY2(result.error.contains(QStringLiteral("No space left on device")), qPrintable(result.error));
        QVERIFY2(result.error.startsWith(QDir::toNativeSeparators(target)), qPrintable(result.error));
    }
    // Nothing half-written stays behind.
    QCOMPARE(QDir(mountPoint.path()).entryList(QDir::Files | QDir::Hidden),
             (QStringList{QStringLiteral(".filler"), QStringLiteral("Login.ini")}));
}

// A copy (an archived EB file holds account and registration numbers) is no more readable than its
// source; a new file or folder is as open as the umask allows; a replaced file keeps its mode.
void TstSafeWrite::permissions_data()
{
    QTest::addColumn<int>("umask");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("sourceMode");  // of the copy's source
    QTest::addColumn<int>("targetMode");  // of a target that is there before; 0: none
    QTest::addColumn<int>("expected");
    // A new file under umask 022 would be 0644, yet the copy keeps its source's 0600.
    QTest::newRow("copy of a 0600 file, umask 077") << 077 << QStringLiteral("copy") << 0600 << 0 << 0600;
    QTest::newRow("copy of a 0600 file, umask 022") << 022 << QStringLiteral("copy") << 0600 << 0 << 0600;
    // Over an existing 0644 target, the copy takes 0640 from its source, not the target's mode.
    QTest::newRow("copy of a 0640 file over a 0644 one") << 022 << QStringLiteral("copy") << 0640 << 0644 << 0640;
    QTest::newRow("move of a 0600 file, umask 022") << 022 << QStringLiteral("move") << 0600 << 0 << 0600;
    QTest::newRow("new file, umask 077") << 077 << QStringLiteral("write") << 0 << 0 << 0600;
    // 0666 less the umask: 022 gives 0644, and 077 gives 0600 in the row above.
    QTest::newRow("new file, umask 022") << 022 << QStringLiteral("write") << 0 << 0 << 0644;
    // umask 077 would make a new file 0600; the replaced file keeps its earlier 0640.
    QTest::newRow("replaced file keeps its mode") << 077 << QStringLiteral("write") << 0 << 0640 << 0640;
    QTest::newRow("new folders, umask 077") << 077 << QStringLiteral("folders") << 0 << 0 << 0700;
    // Folders get 0777 less the umask: 022 gives 0755, 077 gives 0700.
    QTest::newRow("new folders, umask 022") << 022 << QStringLiteral("folders") << 0 << 0 << 0755;
}

void TstSafeWrite::permissions()
{
#ifdef Q_OS_WIN
    QSKIP("file modes and the umask are POSIX");
#else
    QFETCH(int, umask);
    QFETCH(QString, operation);
    QFETCH(int, sourceMode);
    QFETCH(int, targetMode);
    QFETCH(int, expected);
    const auto modeOf = [](const QString &path) {
        // modeOf keeps the permission and special bits (07777) and gives -1 when stat fails, so a
        // missing path never matches an expected mode.
        struct stat status {};
        return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? int(status.st_mode & 07777) : -1;
    };
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("EB110609"));
    const QString target = dir.filePath(QStringLiteral("backup/EB110609"));
    // The target's folder exists first, so copy, move and write only have to place the file.
    QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("backup"))));
    QVERIFY(test::writeBytes(source, "R"));
    // A zero sourceMode leaves the mode the process umask gave the source.
    if (sourceMode != 0)
        QVERIFY(::chmod(QFile::encodeName(source).constData(), mode_t(sourceMode)) == 0);
    // A non-zero targetMode puts an old target there first, so the operation replaces rather than
    // creates.
    if (targetMode != 0) {
        QVERIFY(test::writeBytes(target, "old"));
        QVERIFY(::chmod(QFile::encodeName(target).constData(), mode_t(targetMode)) == 0);
    }

    // The umask holds only around the operation; each result is kept in done rather than checked
    // at once, so no failed check can return before the umask is restored.
    const mode_t previous = ::umask(mode_t(umask));
    bool done = false;
    QString made = target;
    if (operation == QStringLiteral("copy"))
        done = copyFileSafely(source, target).ok();
    else if (operation == QStringLiteral("move"))
        done = moveFileSafely(source, target).ok();
    else if (operation == QStringLiteral("write"))
        done = writeFileSafely(target, "new").ok();
    else
        done = makeFolders(made = dir.filePath(QStringLiteral("backup/demo/EB11/2026"))).isEmpty();
    ::umask(previous);

    QVERIFY(done);
    QCOMPARE(modeOf(made), expected);
    // Each level made must carry the mode, not just the last; backup existed already and is not
    // checked.
    if (operation == QStringLiteral("folders")) {
        QCOMPARE(modeOf(dir.filePath(QStringLiteral("backup/demo"))), expected);
        QCOMPARE(modeOf(dir.filePath(QStringLiteral("backup/demo/EB11"))), expected);
    }
#endif
}

QTEST_GUILESS_MAIN(TstSafeWrite)
#include "tst_safewrite.moc"
