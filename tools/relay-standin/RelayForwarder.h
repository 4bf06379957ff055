#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace norva {

class Database;

// What the relay side decides about a run: the state it moves the run to, and its error text.
struct ForwarderVerdict {
    QString stat;
    QString errorText;  // empty: none
};

// Judges a run from its records in their order: 5 for a well-formed file, 3 with the reason otherwise.
ForwarderVerdict judgeRun(const QStringList &records);

// Plays the service company's forwarder on the relay tables: takes the runs that are ready (stat '1') and
// moves each to its verdict. A forced verdict replaces the judgement for every run.
class RelayForwarder {
public:
    explicit RelayForwarder(Database &db, std::optional<ForwarderVerdict> forced = std::nullopt)
        : m_db(db), m_forced(std::move(forced))
    {
    }

    // The number of runs judged, or nothing when the database failed (error text in *error).
    std::optional<int> forwardReadyRuns(QString *error);

private:
    Database &m_db;
    std::optional<ForwarderVerdict> m_forced;
};

}  // namespace norva
