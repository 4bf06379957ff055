/*
 * Holds the period, file date, record count and last status that the transmission window's
 * operations share. It also routes every module status through one check, which records the status
 * and, on failure, shows the error dialog and may write a process-log row. Progress text goes to
 * the BusyPanel and database access goes through the seams.
 */
#include "kftc/KftcWindowState.h"

#include "db/ProcessLog.h"
#include "kftc/KftcFormats.h"
#include "kftc/KftcModule.h"
#include "platform/Prompt.h"
#include "config/SessionState.h"

namespace norva {

KftcWindowState::KftcWindowState(KftcSeams seams, KftcModule &module, BusyPanel &busy, QString workFolder)
    : m(seams), m_module(module), m_busy(busy), m_workFolder(std::move(workFolder))
{
}

void KftcWindowState::showProgress(const QString &text)
{
    m_busy.setBusyText(text + QStringLiteral("\r\n") + waitLine());
}

bool KftcWindowState::succeeded(qint16 status, const QString &operation)
{
    // Stored before the error dialog because ShowModuleError reads the code from LastResult, not
    // from a parameter.
    LastResult = status;
    if (status != 0)
        ShowModuleError(operation);
    return status == 0;
}

void KftcWindowState::ShowModuleError(const QString &operation)
{
    const QString message = m_module.GetLastErrorMesg();
    const QString code = QString::number(LastResult);
    m.prompt.inform(QStringLiteral("에러가 발생하였습니다. 1599-0101 연락 바랍니다.\n\n작업명 : ") + operation
                        + QStringLiteral("\n에러코드 : ") + code + QStringLiteral("\n에러메세지 : ") + message,
                    QStringLiteral("확인"));
    // A process-log row carrying the same operation, code and message is written only when the
    // session's LedraEnabled is exactly "L".
    if (m.session.LedraEnabled == u"L")
        WriteProcessLog(m.db, m.session.OrgDbIndex,
                        QStringLiteral("작업명 : ") + operation + QStringLiteral(", 에러코드 : ") + code
                            + QStringLiteral(", 에러메세지 : ") + message + u' ',
                        0);
}

bool KftcWindowState::ModuleSetUp()
{
    showProgress(QStringLiteral("금결원 송수신 초기화중입니다."));
    QString greeting;
    return succeeded(m_module.CMSInit(m_workFolder, m.session.OrgCode, m.session.AddinPassword, &greeting),
                     QStringLiteral("금결원 송수신 초기화"));
}

bool KftcWindowState::setPeriod(const QString &fromText, const QString &toText)
{
    FromDate = withoutDateSeparators(fromText);
    ToDate = withoutDateSeparators(toText);
    // Equal dates pass, giving a one-day period. When the period is refused, FromDate and ToDate
    // still keep the refused values.
    if (FromDate <= ToDate)  // yyyymmdd: text order is date order
        return true;
    m.prompt.inform(reversedPeriodMessage(), QStringLiteral("확인"));
    return false;
}

QString KftcWindowState::reversedPeriodMessage()
{
    return QStringLiteral("조회기간의 시작일이 종료일보다 늦습니다.\n시작일과 종료일을 다시 선택해 주십시오.");
}

bool KftcWindowState::isValidOrgCode(const QString &orgCode)
{
    // For example, "9912345678" passes, while "991234567" (9 characters) and "1234567890" fail.
    return orgCode.size() == 10 && orgCode.startsWith(QStringLiteral("99"));
}

QString KftcWindowState::invalidOrgCodeMessage()
{
    return QStringLiteral("잘못된 이용기관 코드입니다. 1599-0101 연락 바랍니다.");
}

KftcWindowState::Periods KftcWindowState::periodsFrom(const QDate &serverDate)
{
    return {serverDate.addDays(-14), serverDate.addDays(7), serverDate.addDays(-14), serverDate.addDays(1)};
}

}  // namespace norva
