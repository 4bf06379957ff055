#pragma once

#include <QString>

namespace norva {

// Files that must not replace one another of the same name are kept side by side as the name itself, then
// the name followed by ".1", ".2", …

// The name for `number`: the name itself for 0, otherwise the name followed by "." and the number.
QString numberedName(const QString &name, int number);

// The first of those names that nothing in `folder` is called (not even a link that leads nowhere).
QString freeName(const QString &folder, const QString &name);

// A name without the number a numbered name carries at its end: "ExpiredEB110206.2" gives "ExpiredEB110206".
QString withoutNumber(const QString &name);

}  // namespace norva
