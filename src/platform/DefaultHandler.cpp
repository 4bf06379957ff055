/*
 * Decides on Linux and other non-macOS Unix desktops whether a file's type has a default opener,
 * by running xdg-mime twice: first for the file's type, then for that type's default program. Each
 * run goes through askXdgMime, which gives up after a few seconds. Any failure to ask counts as
 * "has a handler", so false comes only from an empty default answer; other systems always get
 * true.
 */
#include "platform/DefaultHandler.h"

#include <QProcess>
#include <QStandardPaths>

#include <optional>

namespace norva {
namespace {

// xdg-mime's answer, or nothing when it cannot be had within a few seconds.
std::optional<QString> askXdgMime(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start(program, arguments);
    // Waits at most 3 seconds; on timeout the process is killed and waited on for up to 1 second
    // more before giving up.
    if (!process.waitForFinished(3000)) {
        process.kill();
        process.waitForFinished(1000);
        return std::nullopt;
    }
    if (process.exitStatus() != QProcess::NormalExit)
        return std::nullopt;
    return QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
}

}  // namespace

bool hasDefaultHandler(const QString &path)
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    // Without xdg-mime there is nothing to ask, so the opening itself decides.
    if (xdgMime.isEmpty())
        return true;
    const std::optional<QString> type = askXdgMime(xdgMime, {QStringLiteral("query"), QStringLiteral("filetype"), path});
    if (!type || type->isEmpty())
        return true;
    const std::optional<QString> handler = askXdgMime(xdgMime, {QStringLiteral("query"), QStringLiteral("default"), *type});
    // A failed second query counts as yes; only a default query that answers with empty text gives
    // false.
    return !handler || !handler->isEmpty();
#else
    Q_UNUSED(path);
    return true;
#endif
}

}  // namespace norva
