#pragma once

#include <QString>

namespace norva {

// A whole number with thousands separators ("#,0"): "0001234567" becomes "1,234,567". Blanks around the
// number are ignored; a text that is not a whole number comes back as it is.
QString formatGroupedNumber(const QString &text);
// The same for a sign and a magnitude, which hold every 64-bit number and the difference of two.
QString formatGroupedNumber(bool negative, quint64 magnitude);
// minuend − subtrahend with thousands separators, exact for every pair of 64-bit numbers.
QString formatGroupedDifference(qint64 minuend, qint64 subtrahend);

// A yyyymmdd text as "yyyy-mm-dd" ("0000-00-00"): a shorter number is padded with leading zeros, so
// "0609" becomes "0000-06-09". A text that is not a number of at most eight digits comes back as it is.
QString formatFileDate(const QString &text);

}  // namespace norva
