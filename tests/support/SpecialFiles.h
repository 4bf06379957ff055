#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <filesystem>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#endif

namespace norva::test {

// The whole content of the file at `path`; empty when it cannot be read.
inline QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces the file at `path` with `bytes`, plainly (a test's own arrangement, not the program's safe write).
inline bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size() && file.flush();
}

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

// Another file with `bytes` (of the same length) renamed over the file at `path` with the old file's
// modification time, as `cp -p`, `rsync -t` or an unpacked archive deliver it.
inline bool replaceKeepingSizeAndTime(const QString &path, const QByteArray &bytes)
{
    const std::filesystem::path target(QFile::encodeName(path).toStdString());
    const std::filesystem::path other(QFile::encodeName(path + QStringLiteral(".other")).toStdString());
    std::error_code error;
    const auto time = std::filesystem::last_write_time(target, error);
    if (error || std::filesystem::file_size(target, error) != std::uintmax_t(bytes.size()) ||
        !writeBytes(QFile::decodeName(other.c_str()), bytes))
        return false;
    std::filesystem::last_write_time(other, time, error);
    if (!error)
        std::filesystem::rename(other, target, error);
    return !error;
}

// The same file rewritten in place with other bytes of the same length, its modification time put back.
inline bool rewriteKeepingSizeAndTime(const QString &path, const QByteArray &bytes)
{
    const std::filesystem::path target(QFile::encodeName(path).toStdString());
    std::error_code error;
    const auto time = std::filesystem::last_write_time(target, error);
    if (error || std::filesystem::file_size(target, error) != std::uintmax_t(bytes.size()))
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite) || file.write(bytes) != bytes.size() || !file.flush())
        return false;
    file.close();
    std::filesystem::last_write_time(target, time, error);
    return !error;
}

}  // namespace norva::test
