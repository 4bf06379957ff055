#include "platform/ProgramModule.h"

#include "platform/PlatformPaths.h"

#include <QCoreApplication>
#include <QLibrary>

#include <map>
#include <mutex>

namespace norva {
namespace {

std::mutex modulesMutex;

// Qt counts the loads of a library that is loaded already as one, so the first unload would take the module
// from under its other users: the objects of one module share one QLibrary, unloaded with the last of them.
std::shared_ptr<QLibrary> sharedModule(const QString &path)
{
    static std::map<QString, std::weak_ptr<QLibrary>> loaded;
    const std::lock_guard lock(modulesMutex);
    std::weak_ptr<QLibrary> &entry = loaded[path];
    if (std::shared_ptr<QLibrary> existing = entry.lock())
        return existing;
    std::shared_ptr<QLibrary> library(new QLibrary(path), [](QLibrary *unused) {
        const std::lock_guard unloading(modulesMutex);
        unused->unload();
        delete unused;
    });
    library->load();
    // Made perhaps on a loading thread that ends; it belongs with the application's objects.
    if (const QCoreApplication *application = QCoreApplication::instance())
        library->moveToThread(application->thread());
    entry = library;
    return library;
}

}  // namespace

QString programModulePath(const QString &fileName)
{
    const QString programFolder = QCoreApplication::applicationDirPath();
    return besideOrInstalled(programFolder, packageFolder(programFolder, QStringLiteral(NORVA_LIBRARY_FROM_BINDIR)),
                             fileName);
}

ProgramModule::ProgramModule(const QString &fileName) : ProgramModule(AtPath{}, programModulePath(fileName)) {}

ProgramModule::ProgramModule(AtPath, const QString &path) : m_library(sharedModule(path)) {}

std::future<std::unique_ptr<ProgramModule>> preloadProgramModule(const QString &fileName)
{
    // The path now: the application's folder is asked on the thread that owns the application.
    return std::async(std::launch::async, [path = programModulePath(fileName)] {
        return std::unique_ptr<ProgramModule>(new ProgramModule(ProgramModule::AtPath{}, path));
    });
}

ProgramModule::~ProgramModule() = default;

QFunctionPointer ProgramModule::resolve(const char *function)
{
    return m_library->isLoaded() ? m_library->resolve(function) : nullptr;
}

QString ProgramModule::errorString() const
{
    return m_library->errorString();
}

}  // namespace norva
