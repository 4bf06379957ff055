#pragma once

#include <QDate>
#include <QString>

namespace norva {

class AppControl;
class Database;
class KftcModule;
class Prompt;
struct SessionState;

// What operations ask of the transmission window while they run: the progress text of its busy panel.
class BusyPanel {
public:
    virtual ~BusyPanel() = default;
    virtual void setBusyText(const QString &text) = 0;
};

struct KftcSeams {
    SessionState &session;
    Database &db;
    Prompt &prompt;
    AppControl &appControl;
};

// The state that the transmission window's operations share, the module set-up and the error dialog.
class KftcWindowState {
public:
    KftcWindowState(KftcSeams seams, KftcModule &module, BusyPanel &busy, QString workFolder);

    qint16 LastResult = 0;
    QString FromDate;
    QString ToDate;
    QString FileDate;
    qint32 RecordCount = 0;

    KftcModule &module() { return m_module; }
    BusyPanel &busy() { return m_busy; }
    const KftcSeams &seams() const { return m; }

    // Label11: the progress text, a line break and "잠시만 기다려 주십시오.".
    void showProgress(const QString &text);
    // Keeps a module status in LastResult; on failure shows the error dialog for `operation`. True on success.
    bool succeeded(qint16 status, const QString &operation);
    // The error dialog of a failed module call, and its process-log row for sibling-program accounts.
    void ShowModuleError(const QString &operation);
    // CP_CMSInit with the account's working folder, institution code and transmission password.
    bool ModuleSetUp();
    // FromDate and ToDate from the date pickers' texts. A period that ends before it begins is the user's slip,
    // not KFTC's error: it is refused with a word of its own before any module call (false).
    bool setPeriod(const QString &fromText, const QString &toText);
    static QString reversedPeriodMessage();

    // Form_Load: the institution code must be 10 characters beginning with "99".
    static bool isValidOrgCode(const QString &orgCode);
    static QString invalidOrgCodeMessage();
    static QString waitLine() { return QStringLiteral("잠시만 기다려 주십시오."); }

    struct Periods {
        QDate sendFrom, sendTo, receiveFrom, receiveTo;
    };
    // DT1: 14 days before to 7 days after the server date; DT2: 14 days before to 1 day after.
    static Periods periodsFrom(const QDate &serverDate);

private:
    KftcSeams m;
    KftcModule &m_module;
    BusyPanel &m_busy;
    QString m_workFolder;
};

}  // namespace norva
