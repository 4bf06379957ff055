/*
 * Runs the transmission window's receive with no window. run() first repeats the login and
 * workspace checks on the shared session through loginRefusal, then takes the day from the
 * injected day source and stops on a holiday. Only after that does it load the KFTC library and
 * build the folders, archive, checks, lists, window state, workbook and receive operations, each
 * taking the ones built before it. It then sets up the module and lets receiveWaiting work through
 * both receive filters. The kind of the returned result tells which step ended the run.
 */
#include "shell/ScheduledReceive.h"

#include "cmsfiles/CmsFileChecks.h"
#include "cmsfiles/CmsFolders.h"
#include "cmsfiles/Eb11Workbook.h"
#include "cmsfiles/TransmissionFileLists.h"
#include "cmsfiles/WorkingFileArchive.h"
#include "config/ConfigStore.h"
#include "config/ServiceSettings.h"
#include "config/SessionState.h"
#include "db/BusinessCalendar.h"
#include "db/CentralConnection.h"
#include "kftc/KftcModule.h"
#include "kftc/KftcWindowState.h"
#include "kftc/ReceiveOperations.h"
#include "shell/AccountCheck.h"
#include "shell/Startup.h"
#include "shell/Workspace.h"

namespace norva {
namespace {

using Kind = ScheduledReceiveResult::Kind;

// Writes a four-digit year with zero-padded month and day, the form in which the receivable query
// takes its period bounds.
QString shownDate(const QDate &date)
{
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

}  // namespace

// The day source defaults to serverDay, so a test can fix the date without a server.
ScheduledReceive::ScheduledReceive(Seams seams, DaySource day) : m(seams), m_day(std::move(day)) {}

QDate ScheduledReceive::serverDay(Database &db, SessionState &session)
{
    // Qt reads the two "yy" digits NN as year 19NN, and adding 100 years moves that to 20NN. Text
    // that does not parse gives an invalid date, which stays invalid.
    return QDate::fromString(DbServerNow(db, session), QStringLiteral("yy-MM-dd")).addYears(100);
}

QString ScheduledReceive::notKftcAccountMessage()
{
    return QStringLiteral("금결원 직접 송수신을 하는 본사 계정이 아니므로 자동 수신을 할 수 없습니다. "
                          "1599-0101 연락 바랍니다.");
}

// The login window's account check, the workspace's refusals and its bookkeeping of this PC, then what the transmission menu and the
// window's load step ask of the account before the window opens.
QString ScheduledReceive::loginRefusal(const QString &id, const QString &password)
{
    m.session.AppFolder = m.config.paths().appFolder;
    FixFolders(m.config, m.session);
    if (!DbConnect(m.central, m.config, m.service, m.session))
        return Startup::connectFailedMessage();
    if (const QString refusal = LoginTextRefusal(id, password); !refusal.isEmpty())
        return refusal;
    if (const LoginResult result = CheckAccount(m.central, m.session, id, password); result != LoginResult::Success)
        return LoginResultMessage(result);
    // Set before the Workspace is built, as after a login at the window.
    m.session.LoggedIn = true;
    Workspace workspace(m.session, m.config, m.central, m.prompt, m.appControl);
    if (const QString refusal = workspace.pathPieceRefusal(); !refusal.isEmpty())
        return refusal;
    workspace.prepareLocalState();
    if (!workspace.FindOrgDatabase())
        return Workspace::missingOrgDatabaseMessage();
    // Only an account whose transmission menu would reach launchDirect passes: a head office with
    // RunProgram "1" and LedraEnabled "1".
    if (m.session.BranchIndex != 0 || m.session.RunProgram != u"1" || m.session.LedraEnabled != u"1")
        return notKftcAccountMessage();
    if (!KftcWindowState::isValidOrgCode(m.session.OrgCode))
        return KftcWindowState::invalidOrgCodeMessage();
    return {};
}

ScheduledReceiveResult ScheduledReceive::run(const QString &id, const QString &password)
{
    ScheduledReceiveResult result;
    if (const QString refusal = loginRefusal(id, password); !refusal.isEmpty()) {
        result.kind = Kind::Refused;
        result.message = refusal;
        return result;
    }
    // Read after the login because the default source queries the connection that loginRefusal
    // opened.
    result.day = m_day(m.central, m.session);
    if (IsHoliday(m.central, result.day)) {
        result.kind = Kind::Holiday;
        return result;
    }
    QString error;
    // On failure the library's error text becomes the refusal message.
    auto library = KftcLibrary::open(m.service.kftcModulePath, &error);
    if (!library) {
        result.kind = Kind::Refused;
        result.message = error;
        return result;
    }
    // Everything below lives on this stack frame and references the module, so the whole receive
    // has to finish inside run().
    KftcModule module(std::move(library));
    const CmsFolders folders(m.config.SystemDriveRoot(), m.session);
    WorkingFileArchive archive(folders, m.prompt, m.appControl);
    CmsFileChecks checks(m.central, m.session, folders, archive, m.prompt);
    TransmissionFileLists lists(folders, checks, archive, m.prompt);
    KftcWindowState state({m.session, m.central, m.prompt, m.appControl}, module, m.progress, folders.accountFolder());
    Eb11Workbook workbook({m.session, m.prompt, m.appControl, m.clock, m.launcher},
                          [this](const QString &text) { m.progress.setBusyText(text); });
    ReceiveOperations receive(state, folders, workbook);
    if (!state.ModuleSetUp()) {
        result.kind = Kind::Failed;
        return result;
    }
    return receiveWaiting(state, receive, lists, result.day);
}

// The window's receive view: the received list refreshed, then KFTC's files not received yet and its
// expired EB11 files, each received as the window receives a ticked row under that filter. As in the
// window, a failed module call ends the receive after its error dialog, and only a receive that went
// through is followed by a refresh of the received list.
ScheduledReceiveResult ScheduledReceive::receiveWaiting(KftcWindowState &state, ReceiveOperations &receive,
                                                        TransmissionFileLists &lists, const QDate &day)
{
    ScheduledReceiveResult result;
    result.day = day;
    const auto refreshReceived = [&] {
        state.showProgress(QStringLiteral("수신파일내역 새로고침 중입니다."));
        receive.finishCutShortExpiredReceives();
        lists.RefreshReceivedList();
    };
    refreshReceived();
    const KftcWindowState::Periods periods = KftcWindowState::periodsFrom(day);
    for (const ReceiveFilter filter : {ReceiveFilter::NotReceived, ReceiveFilter::ExpiredEb11}) {
        const auto view = receive.refreshReceivable(shownDate(periods.receiveFrom), shownDate(periods.receiveTo), filter);
        // An empty view ends the run. The kind stays at its default Failed, and the names received
        // so far remain listed.
        if (!view)
            return result;
        for (const ListRow &row : view->rows) {
            // A row is identified by its name and date columns, as a ticked row would be.
            const ReceiveTarget target{row.texts[kReceiveNameColumn], row.texts[kReceiveDateColumn]};
            if (!receive.receiveFiles({target}, filter))
                return result;
            // A name is recorded only after its receive went through, so received never lists a
            // failed file.
            result.received << target.name;
        }
    }
    // Nothing received under either filter means the second refresh is skipped.
    if (result.received.isEmpty()) {
        result.kind = Kind::NothingWaiting;
        return result;
    }
    refreshReceived();
    result.kind = Kind::Received;
    return result;
}

}  // namespace norva
