#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QString>

namespace norva::test {

// The programs a suite runs lie beside it and the libraries it loads in the library folder next to it, as the
// build places them. The suites linked with the sanitizers share the suites' objects, and find the sanitized
// programs this way.
inline QString BuiltProgram(const QString &name)
{
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') + name;
}

inline QString BuiltLibrary(const QString &fileName)
{
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../lib/") + fileName);
}

}  // namespace norva::test
