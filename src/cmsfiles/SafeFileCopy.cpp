#include "cmsfiles/SafeFileCopy.h"

#include <QFile>
#include <QSaveFile>

namespace norva {

bool copyFileSafely(const QString &source, const QString &target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QSaveFile out(target);
    out.setDirectWriteFallback(false);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    constexpr qint64 kChunk = 1 << 20;
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(kChunk);
        if (chunk.isEmpty() || out.write(chunk) != chunk.size()) {
            out.cancelWriting();
            break;
        }
    }
    // commit() flushes, syncs and renames; after a cancelled write it discards the temporary file.
    return out.commit();
}

}  // namespace norva
