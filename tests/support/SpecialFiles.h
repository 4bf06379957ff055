#pragma once

#include <QFile>
#include <QString>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#endif

namespace norva::test {

// A FIFO at `path`: opening it for reading waits until a writer comes, which is exactly what the program
// must never do. False where the system has no FIFOs in folders.
inline bool makeFifo(const QString &path)
{
#ifdef Q_OS_WIN
    Q_UNUSED(path);
    return false;
#else
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
#endif
}

}  // namespace norva::test
