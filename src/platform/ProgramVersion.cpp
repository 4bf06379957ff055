#include "platform/ProgramVersion.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace norva {

QString versionText(const QString &program)
{
    // The release is the build's project version; only this file is built with it.
    return program + QStringLiteral(" (NorvaFileManager) ") + QStringLiteral(NORVA_VERSION) + u'\n';
}

int printVersion(const QString &program)
{
    const QByteArray text = versionText(program).toUtf8();
    if (std::fwrite(text.constData(), 1, text.size(), stdout) == static_cast<std::size_t>(text.size()) &&
        std::fflush(stdout) == 0)
        return 0;
    std::fprintf(stderr, "%s: %s\n", program.toLocal8Bit().constData(), std::strerror(errno));
    return 1;
}

}  // namespace norva
