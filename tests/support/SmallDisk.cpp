/*
 * Mounts a tmpfs of the given size over a folder with the mount command. The destructor unmounts
 * it only when the mount succeeded. fill grows a filler file on it until the file system refuses
 * more data.
 */
#include "support/SmallDisk.h"

#include <QFile>
#include <QProcess>

namespace norva::test {
namespace {

bool run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    // Success requires a normal exit with code 0; waitForFinished waits its default 30 seconds.
    return process.waitForFinished() && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

const QString kFiller = QStringLiteral(".filler");

}  // namespace

SmallDisk::SmallDisk(const QString &folder, int kilobytes) : m_folder(folder)
{
    m_mounted = run(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                              QStringLiteral("size=%1k").arg(kilobytes), QStringLiteral("tmpfs"),
                                              m_folder});
}

SmallDisk::~SmallDisk()
{
    if (m_mounted)
        run(QStringLiteral("umount"), {m_folder});
}

bool SmallDisk::fill(qint64 freeBytes)
{
    QFile filler(filePath(kFiller));
    // Unbuffered, so each page reaches the file system and a short write shows at once that the
    // disk is full. Append lets a second fill grow the same filler.
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        return false;
    const QByteArray page(4096, 'f');
    // Stops at the first write that is short or fails.
    while (filler.write(page) == page.size()) {
    }
    const qint64 full = filler.size();
    // Shrinks the filler by freeBytes: a 61440-byte filler with freeBytes 4096 ends at 57344
    // bytes. It fails when freeBytes exceeds the filler.
    return full >= freeBytes && filler.resize(full - freeBytes);
}

}  // namespace norva::test
