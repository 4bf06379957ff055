/*
 * Checks that a value can serve as one folder name, and words the message shown when it cannot.
 */
#include "platform/PlainName.h"

#include <algorithm>

namespace norva {

bool isPlainName(const QString &piece)
{
    // Empty, "." and ".." are refused, since they name no new folder of their own.
    if (piece.isEmpty() || piece == QStringLiteral(".") || piece == QStringLiteral(".."))
        return false;
    return std::none_of(piece.begin(), piece.end(), [](QChar c) {
        // Either system's separators, a colon, control characters and DEL are refused: "a/b" or
        // "C:" give false.
        return c == u'/' || c == u'\\' || c == u':' || c.unicode() < 0x20 || c.unicode() == 0x7f;
    });
}

QString notPlainNameMessage(const QString &what, const QString &piece)
{
    return what + QStringLiteral(" [") + piece +
           QStringLiteral("] 은(는) 폴더 이름으로 쓸 수 없는 값입니다. 폴더를 만들지 않았습니다.\n"
                          "ORUKAM 1599-0101로 연락바랍니다.");
}

}  // namespace norva
