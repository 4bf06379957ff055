#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>

namespace norva {

class AppControl;
class BusyPanel;
class Clock;
class ConfigStore;
class Database;
class KftcWindowState;
class Launcher;
class Prompt;
class ReceiveOperations;
class TransmissionFileLists;
struct ServiceSettings;
struct SessionState;

// What an unattended receive did.
struct ScheduledReceiveResult {
    enum class Kind {
        Received,        // files were received (`received`), nothing failed on the way
        NothingWaiting,  // KFTC held nothing new
        Holiday,         // the server's date is no business day: nothing was asked of KFTC
        Refused,         // the login or the account refused the receive (`message`)
        Failed,          // a module call failed (its error dialog's text went to the prompt)
    };
    Kind kind = Kind::Failed;
    QDate day;             // the server's date the receive ran for
    QStringList received;  // the names of the files received, in the order they came
    QString message;
};

// The transmission window's receive without the window, for a timer or cron: the account logs in as at
// the login window, and on a business day the module is set up as the window does and every file KFTC holds
// that was not received yet is received exactly as the window's receive does it (expired EB11 files through
// the expired receive, kept and turned into their workbook), with the received list refreshed before and
// after as the window refreshes it (the already-processed checks and their archive). Every message and
// question goes to the prompt; the caller decides how questions are answered.
class ScheduledReceive {
public:
    struct Seams {
        SessionState &session;
        ConfigStore &config;
        const ServiceSettings &service;
        Database &central;
        Prompt &prompt;
        AppControl &appControl;
        const Clock &clock;
        Launcher &launcher;   // the expired EB11 workbook opens through it only when its question is answered Yes
        BusyPanel &progress;  // the progress texts the window's busy panel would show
    };
    // The date the receive runs for; by default the server's date, read after the login.
    using DaySource = std::function<QDate(Database &, SessionState &)>;

    explicit ScheduledReceive(Seams seams, DaySource day = serverDay);

    ScheduledReceiveResult run(const QString &id, const QString &password);

    static QDate serverDay(Database &db, SessionState &session);
    // The account must be one whose transmission menu opens the KFTC window.
    static QString notKftcAccountMessage();

private:
    QString loginRefusal(const QString &id, const QString &password);
    ScheduledReceiveResult receiveWaiting(KftcWindowState &state, ReceiveOperations &receive,
                                          TransmissionFileLists &lists, const QDate &day);

    Seams m;
    DaySource m_day;
};

}  // namespace norva
