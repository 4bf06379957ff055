#pragma once

#include <QString>

namespace norva {

// Values from the database (login IDs, organisation codes, database indexes) that become one level of a
// folder path. Such a value must name a folder inside the one it is joined to, never climb out of it or
// start a path of its own.

// True when `piece` is one plain name: not empty, not "." or "..", and without a separator ("/" or "\"),
// a drive colon or a control character.
bool isPlainName(const QString &piece);

// The message that refuses a value which cannot be a folder name; `what` says which value it is
// ("로그인 ID", "기관코드").
QString notPlainNameMessage(const QString &what, const QString &piece);

}  // namespace norva
