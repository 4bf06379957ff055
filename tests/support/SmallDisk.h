#pragma once

#include <QString>

namespace norva::test {

// A real small disk for faults of a full file system: a tmpfs of a few pages mounted over a folder (needs
// root; isMounted() is false otherwise), filled on demand, unmounted when this goes.
class SmallDisk {
public:
    explicit SmallDisk(const QString &folder, int kilobytes = 64);
    ~SmallDisk();
    SmallDisk(const SmallDisk &) = delete;
    SmallDisk &operator=(const SmallDisk &) = delete;

    bool isMounted() const { return m_mounted; }
    QString filePath(const QString &name) const { return m_folder + u'/' + name; }

    // Fills the disk with a filler file until nothing is free, then gives back freeBytes of it (whole
    // pages). False when the disk did not fill as expected.
    bool fill(qint64 freeBytes);

private:
    QString m_folder;
    bool m_mounted = false;
};

}  // namespace norva::test
