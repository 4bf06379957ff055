#pragma once

#include <QString>

namespace norva::test {

// The KFTC module's error dialog for one operation, as the transmission window shows it.
inline QString moduleError(const QString &operation, int code, const QString &message)
{
    return QStringLiteral("에러가 발생하였습니다. 1599-0101 연락 바랍니다.\n\n작업명 : ") + operation +
           QStringLiteral("\n에러코드 : ") + QString::number(code) + QStringLiteral("\n에러메세지 : ") + message;
}

}  // namespace norva::test
