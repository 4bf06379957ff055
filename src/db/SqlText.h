#pragma once

#include <QString>

namespace norva {

// Every value placed between single quotes in a statement goes through this: a quote or backslash in the
// value can never end the literal, and ordinary values stay exactly as they are. The backslash escapes
// hold because every Database session runs without NO_BACKSLASH_ESCAPES (see Database::open).
QString sqlEscape(const QString &value);
// The value escaped and between single quotes: 'value'.
QString sqlQuoted(const QString &value);

// "kam_" + the organisation's database index; the index must be digits only, since it becomes part of
// an identifier. Throws std::invalid_argument otherwise.
QString orgDatabase(const QString &orgDbIndex);

}  // namespace norva
