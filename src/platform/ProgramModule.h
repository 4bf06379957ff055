#pragma once

#include <QString>
#include <QtGlobal>

#include <future>
#include <memory>

class QLibrary;

namespace norva {

// The path of one of the program's own modules (shared libraries it loads when a feature first needs them,
// so that start-up maps none of their libraries): beside the program in a build, in the package's library
// folder once installed.
QString programModulePath(const QString &fileName);

// One of the program's modules, loaded while the object lives. The last object of a module unloads it, and
// with it every library it brought in: a module used once (the update at start-up) costs no memory after.
class ProgramModule {
public:
    explicit ProgramModule(const QString &fileName);
    ~ProgramModule();
    ProgramModule(const ProgramModule &) = delete;
    ProgramModule &operator=(const ProgramModule &) = delete;

    // Null when the module or the function is missing; errorString() says why.
    QFunctionPointer resolve(const char *function);
    QString errorString() const;

private:
    struct AtPath {};
    ProgramModule(AtPath, const QString &path);
    friend std::future<std::unique_ptr<ProgramModule>> preloadProgramModule(const QString &fileName);

    QString m_path;
    QLibrary *m_library;  // shared by the module's users
};

// Loads a module on a thread of its own, so that its first user finds it loaded rather than waiting for its
// libraries to be mapped and relocated; the module stays while the returned handle or another user lives.
std::future<std::unique_ptr<ProgramModule>> preloadProgramModule(const QString &fileName);

}  // namespace norva
