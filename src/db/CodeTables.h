#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace norva {

class Database;
struct SessionState;

// Builds the eight CASE expressions that turn stored codes into texts inside the list queries
// (SessionState::CodeCaseSql), from the code tables of the account's organisation. Needs HeadOfficeIndex,
// OrgDbIndex and BankCodeSet.
void LoadCodeCases(Database &db, SessionState &session);

// One entry of a combo box filled from orusystem.comboload: the text, and the code as its item data
// (the leading caller-given entry carries no code).
struct CodeComboEntry {
    QString text;
    std::optional<qint32> code;
};

struct CodeComboFill {
    std::vector<CodeComboEntry> entries;
    int selected = -1;  // -1: nothing selected
};

// The entries of a code group, after an optional first entry such as "전체" or "선택".
CodeComboFill CodeComboEntries(Database &db, const QString &group, const QString &firstItem);

}  // namespace norva
