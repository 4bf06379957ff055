/*
 * Drives the KFTC module for the receive side: listing a period's files, receiving ticked files,
 * and receiving a file again. Each step shows progress through the shared window state and passes
 * the module's result to succeeded(), which shows the error dialog on failure; the operation then
 * stops. FromDate, ToDate and FileDate are set in that state before each call and are the values
 * handed to the module. Expired EB11 receives are bracketed by the ExpiredEb11Files helper:
 * started before the module call, then kept or marked failed.
 */
#include "kftc/ReceiveOperations.h"

#include "cmsfiles/DisplayFormat.h"
#include "kftc/KftcFormats.h"
#include "kftc/KftcModule.h"
#include "kftc/KftcWindowState.h"
#include "kftc/ModuleRecords.h"
#include "platform/Prompt.h"

namespace norva {
namespace {

// Maps a filter to the module's one-letter code. Reverse never reaches here because
// refreshReceivable sends it to another call; All takes the default.
char moduleFilter(ReceiveFilter filter)
{
    switch (filter) {
    case ReceiveFilter::NotReceived:
        return 'M';
    case ReceiveFilter::ExpiredEb11:
        return 'E';
    default:
        return 'A';
    }
}

}  // namespace

ReceiveOperations::ReceiveOperations(KftcWindowState &state, const CmsFolders &folders, Eb11Workbook &workbook)
    : m_state(state), m_expired(folders, workbook, state.seams().prompt)
{
}

std::optional<ReceiveView> ReceiveOperations::refreshReceivable(const QString &fromText, const QString &toText,
                                                                ReceiveFilter filter)
{
    // setPeriod fills FromDate and ToDate; on false the refresh ends without a module call.
    if (!m_state.setPeriod(fromText, toText))
        return std::nullopt;
    // The trailing ')' closes the '(' that each error label below opens, giving "조회(FROM-TO)".
    const QString period = m_state.FromDate + u'-' + m_state.ToDate + u')';
    ModuleList list;
    ReceiveView view;
    if (filter == ReceiveFilter::Reverse) {
        view.layout = ReceiveLayout::ReverseReceivable;
        m_state.showProgress(QStringLiteral("역수신 파일 가능내역 조회 중입니다."));
        if (!m_state.succeeded(m_state.module().GetReverseRecvFileCnf(m_state.FromDate, m_state.ToDate, &list),
                               QStringLiteral("역수신 파일 가능내역 조회(") + period))
            return std::nullopt;
        // Only the reverse list sets RecordCount; the count text below is taken from the rows in
        // both cases.
        m_state.RecordCount = list.count;
    } else {
        m_state.showProgress(QStringLiteral("파일 수신 가능내역 조회 중입니다."));
        if (!m_state.succeeded(
                m_state.module().GetRecvFileContents(m_state.FromDate, m_state.ToDate, moduleFilter(filter), &list),
                QStringLiteral("파일수신가능내역 조회(") + period))
            return std::nullopt;
    }
    QString error;
    // Both layouts read 10 fields a record; a list with too few fields shows the message and gives
    // nothing.
    const auto records = splitRecords(list, kReceiveFields, &error);
    if (!records) {
        m_state.seams().prompt.inform(error);
        return std::nullopt;
    }
    view.rows = receiveRows(*records);
    view.countText = formatGroupedNumber(QString::number(view.rows.size()));
    return view;
}

bool ReceiveOperations::receiveFiles(const QList<ReceiveTarget> &ticked, ReceiveFilter filter)
{
    if (ticked.isEmpty()) {
        m_state.seams().prompt.inform(QStringLiteral("선택한 파일이 없습니다."), QStringLiteral("확인"));
        return false;
    }
    for (const ReceiveTarget &row : ticked) {
        // FileDate is set per row, in the module's date form, and handed to that row's call.
        m_state.FileDate = withoutDateSeparators(row.processingDate);
        if (filter == ReceiveFilter::ExpiredEb11) {
            // A failed row stops the loop: earlier rows stay received and later ones are not
            // tried.
            if (!receiveExpired(row))
                return false;
            continue;
        }
        m_state.showProgress(row.name + QStringLiteral(" 파일수신 중입니다."));
        qint32 size = 0;
        QString reply;
        if (!m_state.succeeded(m_state.module().GetCMSFile(row.name, m_state.FileDate, &size, &reply),
                               u'[' + row.name + QStringLiteral("] 파일수신")))
            return false;
    }
    return true;
}

bool ReceiveOperations::receiveExpired(const ReceiveTarget &row)
{
    m_state.showProgress(row.name + QStringLiteral(" 기간 만료된 파일수신 중입니다."));
    // Marks the receive as started before the module call; receiveFailed or keepReceived closes it
    // after.
    m_expired.startReceiving(row.name);
    qint32 size = 0;
    QString reply;
    if (!m_state.succeeded(m_state.module().GetExpiredCMSFile(row.name, m_state.FileDate, &size, &reply),
                           u'[' + row.name + QStringLiteral("] 기간 만료된 파일수신"))) {
        m_expired.receiveFailed(row.name);
        return false;
    }
    m_expired.keepReceived(row.name);
    return true;
}

void ReceiveOperations::reverseReceive(const ReceiveTarget &row)
{
    m_state.FileDate = withoutDateSeparators(row.processingDate);
    m_state.showProgress(row.name + QStringLiteral(" 역수신 파일수신 중입니다."));
    qint32 size = 0;
    QString reply;
    if (!m_state.succeeded(m_state.module().GetReverseRecvFile(row.name, m_state.FileDate, &size, &reply),
                           u'[' + row.name + QStringLiteral("] 역수신 파일 수신")))
        return;
    // Success is confirmed by a dialog; on failure succeeded() has already shown the error.
    m_state.seams().prompt.inform(u'[' + row.name + QStringLiteral("] 역수신 파일 수신 완료"), QStringLiteral("확인"));
}

}  // namespace norva
