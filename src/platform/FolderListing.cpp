/*
 * Keeps a folder open through one descriptor outside Windows and lists a prefix's regular files
 * relative to it, so each name is checked against that same open folder. On Windows the listing
 * goes by a wildcard pattern, rechecked for case. Both paths sort the names they return.
 */
#include "platform/FolderListing.h"

#include "platform/NativePath.h"

#include <QDirIterator>

#ifndef Q_OS_WIN
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <memory>

namespace norva {

OpenFolder::OpenFolder(const QString &path) : m_path(path)
{
#ifndef Q_OS_WIN
    // O_DIRECTORY makes the open fail when the path is not a folder; m_fd then stays negative and
    // every listing is empty.
    m_fd = ::open(toFsPath(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
#endif
}

OpenFolder::~OpenFolder()
{
#ifndef Q_OS_WIN
    if (m_fd >= 0)
        ::close(m_fd);
#endif
}

QStringList OpenFolder::regularFilesStartingWith(const QString &prefix) const
{
    QStringList names;
#ifdef Q_OS_WIN
    for (QDirIterator files(m_path, {prefix + u'*'}, QDir::Files); files.hasNext();) {
        const QString name = files.nextFileInfo().fileName();
        if (name.startsWith(prefix))  // the pattern matches without regard to case
            names.append(name);
    }
#else
    // The listing reads through a handle of its own, so that this folder's handle keeps its place.
    const int listing = m_fd < 0 ? -1 : ::openat(m_fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // On success fdopendir owns the listing handle and closedir closes it; when fdopendir fails,
    // the handle is still open and is closed by hand below.
    const std::unique_ptr<DIR, int (*)(DIR *)> dir(listing < 0 ? nullptr : ::fdopendir(listing), ::closedir);
    if (!dir) {
        if (listing >= 0)
            ::close(listing);
        return names;
    }
    // The prefix is encoded the way names are stored on disk, so a byte compare over its length
    // matches; an empty prefix matches every entry.
    const QByteArray wanted = QFile::encodeName(prefix);
    while (const dirent *entry = ::readdir(dir.get())) {
        if (std::strncmp(entry->d_name, wanted.constData(), std::size_t(wanted.size())) != 0)
            continue;
        bool regular = entry->d_type == DT_REG;
        // fstatat with flags 0 follows links: a link to a regular file counts, a broken link or
        // one to a folder does not.
        if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
            struct stat status {};
            regular = ::fstatat(m_fd, entry->d_name, &status, 0) == 0 && S_ISREG(status.st_mode);
        }
        if (regular)
            names.append(QFile::decodeName(entry->d_name));
    }
#endif
    // readdir gives no set order, so sorting makes the result the same from run to run.
    names.sort();
    return names;
}

}  // namespace norva
