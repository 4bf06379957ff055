#include "db/CodeCombo.h"

#include "db/CodeTables.h"

#include <QComboBox>

namespace norva {

// Loads the entries into the combo box and selects the entry CodeComboEntries chose.
void FillCodeCombo(QComboBox *combo, Database &db, const QString &group, const QString &firstItem)
{
    combo->clear();
    const CodeComboFill fill = CodeComboEntries(db, group, firstItem);
    for (const CodeComboEntry &entry : fill.entries)
        combo->addItem(entry.text, entry.code ? QVariant(*entry.code) : QVariant());
    combo->setCurrentIndex(fill.selected);
}

}  // namespace norva
