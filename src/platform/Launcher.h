#pragma once

#include <QString>
#include <QStringList>

namespace norva {

// Starting other programs and opening files with their default handler.
class Launcher {
public:
    virtual ~Launcher() = default;
    // True only when the program really runs. An empty working folder leaves the program in the current folder.
    virtual bool startProgram(const QString &program, const QStringList &arguments = {},
                              const QString &workingFolder = {}) = 0;
    // True only when the desktop has a program for the file and it was asked to open it.
    virtual bool openWithDefaultHandler(const QString &path) = 0;
};

}  // namespace norva
