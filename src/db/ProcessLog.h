#pragma once

#include <QString>

namespace norva {

class Database;

// Writes one row of the organisation's process log (kam_<OrgDbIndex>.pross_log), stamped by the server.
void WriteProcessLog(Database &db, const QString &orgDbIndex, const QString &text, qint16 number);

}  // namespace norva
