#pragma once

#include <QString>

class QComboBox;

namespace norva {

class Database;

// Fills a combo box from a code group of orusystem.comboload, with the code as each entry's item data
// (Qt::UserRole, an int); a non-empty firstItem comes first and carries no data.
void FillCodeCombo(QComboBox *combo, Database &db, const QString &group, const QString &firstItem);

}  // namespace norva
