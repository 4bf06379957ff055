/*
 * Opens the file as a regular file, then outside Windows checks its owner and permissions on the
 * open handle before reading it whole.
 */
#include "platform/OwnerOnlyFile.h"

#include "platform/RegularFile.h"

#include <QFile>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace norva {

QString readOwnerOnlyFile(const QString &path, QByteArray *content)
{
    QFile file;
    if (const QString reason = openRegularFile(file, path); !reason.isEmpty())
        return reason;
#ifndef Q_OS_WIN
    struct stat status {};
    if (::fstat(file.handle(), &status) != 0)
        return QStringLiteral("파일 정보를 읽을 수 없습니다");
    if (status.st_uid != ::geteuid())
        return QStringLiteral("이 사용자의 파일이 아닙니다");
    // Any group or other bit refuses the file, even execute alone: mode 0640 fails, 0600 passes.
    if ((status.st_mode & (S_IRWXG | S_IRWXO)) != 0)
        return QStringLiteral("다른 사용자도 읽을 수 있는 파일입니다 (chmod 600 으로 권한을 줄이십시오)");
#endif
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return file.errorString();
    *content = bytes;
    return {};
}

}  // namespace norva
