#include "platform/ProgramModule.h"

#include "platform/PlatformPaths.h"

#include <QCoreApplication>
#include <QLibrary>

#include <map>
#include <mutex>

namespace norva {
namespace {

// Qt counts the loads of a library that is loaded already as one, so the first unload would take the module
// from under its other users: the users of one module share one QLibrary, counted here and unloaded with the
// last of them.
struct LoadedModule {
    std::unique_ptr<QLibrary> library;
    int users = 0;
};

std::mutex modulesMutex;

// By path, guarded by modulesMutex. Never destroyed: a module may still be in use as the program ends.
std::map<QString, LoadedModule> &loadedModules()
{
    static auto *modules = new std::map<QString, LoadedModule>;
    return *modules;
}

QLibrary *acquireModule(const QString &path)
{
    const std::lock_guard lock(modulesMutex);
    LoadedModule &module = loadedModules()[path];
    if (!module.library) {
        module.library = std::make_unique<QLibrary>(path);
        module.library->load();
        // Made perhaps on a loading thread that ends; it belongs with the application's objects.
        if (const QCoreApplication *application = QCoreApplication::instance())
            module.library->moveToThread(application->thread());
    }
    ++module.users;
    return module.library.get();
}

void releaseModule(const QString &path)
{
    const std::lock_guard lock(modulesMutex);
    const auto module = loadedModules().find(path);
    if (module == loadedModules().end() || --module->second.users > 0)
        return;
    module->second.library->unload();
    loadedModules().erase(module);
}

}  // namespace

QString programModulePath(const QString &fileName)
{
    const QString programFolder = QCoreApplication::applicationDirPath();
    return besideOrInstalled(programFolder, packageFolder(programFolder, QStringLiteral(NORVA_LIBRARY_FROM_BINDIR)),
                             fileName);
}

ProgramModule::ProgramModule(const QString &fileName) : ProgramModule(AtPath{}, programModulePath(fileName)) {}

ProgramModule::ProgramModule(AtPath, const QString &path) : m_path(path), m_library(acquireModule(path)) {}

ProgramModule::~ProgramModule()
{
    releaseModule(m_path);
}

std::future<std::unique_ptr<ProgramModule>> preloadProgramModule(const QString &fileName)
{
    // The path now: the application's folder is asked on the thread that owns the application.
    return std::async(std::launch::async, [path = programModulePath(fileName)] {
        return std::unique_ptr<ProgramModule>(new ProgramModule(ProgramModule::AtPath{}, path));
    });
}

QFunctionPointer ProgramModule::resolve(const char *function)
{
    return m_library->isLoaded() ? m_library->resolve(function) : nullptr;
}

QString ProgramModule::errorString() const
{
    return m_library->errorString();
}

}  // namespace norva
