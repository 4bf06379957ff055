#pragma once

#include "db/Database.h"
#include "config/SessionState.h"
#include "support/AdminDatabase.h"
#include "support/ScriptedPrompt.h"
#include "support/TestAppControl.h"
#include "support/TestEnvironment.h"

#include <memory>

namespace norva::test {

// An organisation of its own for the relay tests: kam_9240 with empty file tables shaped like the demo's,
// organisation code hv924000, and a connection as the program makes it. Rows of the relay tables and
// holidays of 2029 that a test adds are removed again by reset().
class RelayFixture {
public:
    static QString orgCode() { return QStringLiteral("hv924000"); }
    static QString orgDatabase() { return QStringLiteral("kam_9240"); }

    // Creates the organisation database afresh; returns the error text, empty on success.
    QString createOrganisation();
    QString dropOrganisation();
    // Empties the organisation's file tables and the relay rows and 2029 holidays of the tests.
    QString reset();

    // A new connection and a logged-in session of the organisation; false when the server is not there.
    bool connect();
    // Sets the server clock of the program's connection ("yyyy-MM-dd hh:mm:ss").
    void setServerTime(const QString &time);

    // Debit rows 1 to rows of the file date (YYMMDD), each paying the SQL expression amount (seq: its number);
    // returns the error text, empty on success.
    QString addDebitRows(const QString &fileDate, int rows, const QString &amount);

    QString relayConstant() const { return env.service().relaySenderConstant; }

    // What is wrong with a run of the organisation as the relay reads it, empty when nothing is: stat '1';
    // start, header, the given number of detail records in ascending seq_num order and trailer, in d_inx
    // order; every row with 35 blanks in u_rtn and its own d_inx, left-justified in 10, CR LF in u_end.
    QString runFault(qint64 run, qint64 details) { return runFaultOn(admin, run, details); }
    // The same as another server's administrator reads it.
    static QString runFaultOn(AdminDatabase &server, qint64 run, qint64 details);

    TestEnvironment env;
    ScriptedPrompt prompt;
    TestAppControl appControl;
    SessionState session;
    std::unique_ptr<Database> db;
    AdminDatabase admin;
};

}  // namespace norva::test
