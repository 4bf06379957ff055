#pragma once

#include "cmsfiles/ListRow.h"

#include <QList>
#include <QString>

namespace norva {

class Database;

// A stamp from the module as a date or time: 8 characters give "yyyy-mm-dd", 14 give
// "yyyy-mm-dd hh:nn:ss"; any other length gives an empty text. Blanks around it are ignored.
QString FormatStampText(const QString &text);

// The text of a send status code (its integer part); empty for a code outside the table.
QString SendStatusText(const QString &code);

// The response text of an additional-service response code, from orusystem.addservice_code.
QString AddServiceCodeText(Database &db, const QString &code);

// A list layout given as three texts: headers split on "|", widths (twips) and alignments (0 left,
// 1 right, 2 centre) split on ",".
QList<ListColumn> listLayout(const QString &headers, const QString &widths, const QString &alignments);

// A date picker's text as yyyymmdd: "-" and "/" removed.
QString withoutDateSeparators(const QString &date);

}  // namespace norva
