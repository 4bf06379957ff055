#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QString>

namespace norva::test {

// The programs a suite runs lie beside it and the libraries it loads in the library folder next to it, as the
// build places them. A suite's sanitized twin shares the suite's objects and finds the sanitized programs
// this way: they carry its suffix (tst_norvacms_sanitized runs norvacms_sanitized).
inline QString BuiltProgram(const QString &name)
{
    const QString sanitized = QStringLiteral("_sanitized");
    const bool ownIsSanitized = QFileInfo(QCoreApplication::applicationFilePath()).fileName().endsWith(sanitized);
    const QString suffix = ownIsSanitized ? sanitized : QString();
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') + name + suffix;
}

inline QString BuiltLibrary(const QString &fileName)
{
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../lib/") + fileName);
}

}  // namespace norva::test
