#include "platform/SafeWrite.h"
#include "support/SmallDisk.h"
#include "support/SpecialFiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace norva;

namespace {

const QByteArray kOldContent = "[SYSTEM]\r\nMEUPDATE=2004090601\r\n";

// Patterned bytes, so that a cut shows.
QByteArray content(int size)
{
    QByteArray bytes(size, '\0');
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
};

// Below 16 KB a buffered library write can lose its last flush on a full disk without any call failing;
// above it the write itself fails. Either way the target is the new content in full or the old one.
void TstSafeWrite::fullDiskKeepsTheOldFile_data()
{
    QTest::addColumn<bool>("copy");
    QTest::addColumn<int>("freeBytes");
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("fits");
    for (const bool copy : {false, true}) {
        const char *how = copy ? "copy" : "write";
        QTest::addRow("%s 3,000 bytes, nothing free", how) << copy << 0 << 3000 << false;
        QTest::addRow("%s 20,000 bytes, nothing free", how) << copy << 0 << 20000 << false;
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
    QTemporaryDir outside;
    QTemporaryDir mountPoint;
    test::SmallDisk disk(mountPoint.path());
    if (!disk.isMounted())
        QSKIP("needs root to mount a small tmpfs");
    const QString target = disk.filePath(QStringLiteral("Login.ini"));
    QVERIFY(test::writeBytes(target, kOldContent));
    QVERIFY(disk.fill(freeBytes));

    const QByteArray bytes = content(size);
    WriteResult result;
    if (copy) {
        const QString source = outside.filePath(QStringLiteral("EB13"));
        QVERIFY(test::writeBytes(source, bytes));
        result = copyFileSafely(source, target);
        QCOMPARE(test::readBytes(source), bytes);
    } else {
        result = writeFileSafely(target, bytes);
    }

    QCOMPARE(result.ok(), fits);
    QCOMPARE(test::readBytes(target), fits ? bytes : kOldContent);
    if (!fits) {
        QVERIFY2(result.error.contains(QStringLiteral("No space left on device")), qPrintable(result.error));
        QVERIFY2(result.error.startsWith(QDir::toNativeSeparators(target)), qPrintable(result.error));
    }
    // Nothing half-written stays behind.
    QCOMPARE(QDir(mountPoint.path()).entryList(QDir::Files | QDir::Hidden),
             (QStringList{QStringLiteral(".filler"), QStringLiteral("Login.ini")}));
}

QTEST_GUILESS_MAIN(TstSafeWrite)
#include "tst_safewrite.moc"
