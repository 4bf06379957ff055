#pragma once

#include <QDir>
#include <QFile>
#include <QString>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace norva {

// A path as the operating system's own file calls take it (wide text on Windows, the locale's bytes elsewhere).
inline std::filesystem::path toFsPath(const QString &path)
{
#ifdef Q_OS_WIN
    return std::filesystem::path(path.toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(path).toStdString());
#endif
}

// A file operation's failure as the user reads it: the path in the system's notation and the reason.
inline QString pathFailure(const QString &path, const QString &reason)
{
    return QDir::toNativeSeparators(path) + QStringLiteral(": ") + reason;
}

// The reason the last failed system call left in errno, in the system's own words.
inline QString systemReason()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// The reason a std::filesystem call reported, in the system's own words.
inline QString systemReason(const std::error_code &error)
{
    return QString::fromLocal8Bit(error.message());
}

}  // namespace norva
