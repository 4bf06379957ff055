#pragma once

#include <QByteArray>

namespace norva {

// The head of an Excel HTML workbook (175 lines up to the opening body tag), as CP949 bytes with CR LF
// line ends: namespaces, document properties, styles xl24 to xl27 and the three sheets.
QByteArray workbookHeadBlock();

}  // namespace norva
