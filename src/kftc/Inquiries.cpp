/*
 * Runs the window's read-only inquiries. Each one shows progress text and passes one module call
 * through m_state.succeeded. It stops quietly when that call fails. When the call succeeds, the
 * answer goes to a message box or comes back as list rows. The static text builders shape the
 * answers and need no module.
 */
#include "kftc/Inquiries.h"

#include "cmsfiles/DisplayFormat.h"
#include "kftc/KftcFormats.h"
#include "kftc/KftcModule.h"
#include "kftc/KftcWindowState.h"
#include "platform/Prompt.h"

namespace norva {
namespace {

// This appends the currency word to a figure that is already grouped.
QString won(const QString &groupedAmount)
{
    return groupedAmount + QStringLiteral(" 원");
}

}  // namespace

void Inquiries::monthLimit()
{
    const QString title = QStringLiteral("월간출금한도 정보 조회");
    m_state.showProgress(QStringLiteral("월간출금한도 정보 조회 중입니다."));
    QString limit, billed;
    // A failed call returns before any box is shown by this method.
    if (!m_state.succeeded(m_state.module().MonthLimitReq(&limit, &billed), title))
        return;
    // Read wider than the module's 32-bit figures; the remainder is exact for any two 64-bit numbers.
    m_state.seams().prompt.inform(monthLimitText(limit.toLongLong(), billed.toLongLong()), title);
}

// The remainder comes from formatGroupedDifference on the two numbers, not from the formatted
// texts. A reply that is no number reads as 0.
QString Inquiries::monthLimitText(qint64 limit, qint64 billed)
{
    return QStringLiteral("월간 출금한도 : ") + won(formatGroupedNumber(QString::number(limit)))
           + QStringLiteral("\n\n월간 청구금액 : ") + won(formatGroupedNumber(QString::number(billed)))
           + QStringLiteral("\n\n잔여 출금한도 : ") + won(formatGroupedDifference(limit, billed));
}

QList<ListColumn> Inquiries::noticeColumns()
{
    // There are two columns: the number is 600 twips wide and centred, and the text is 9000 twips
    // wide and left-aligned.
    return listLayout(QStringLiteral("번호|공지사항"), QStringLiteral("600,9000"), QStringLiteral("2,0"));
}

std::optional<QList<ListRow>> Inquiries::notices()
{
    m_state.showProgress(QStringLiteral("금결원 공지 초기화중입니다."));
    ModuleList list;
    if (!m_state.succeeded(m_state.module().CMSNotice(&list), QStringLiteral("공지 새로고침")))
        return std::nullopt;
    QList<ListRow> rows;
    // An empty reply gives an empty list rather than one empty notice, since splitting an empty
    // text still yields one empty part.
    if (list.data.isEmpty())
        return rows;
    for (const QString &notice : list.data.split(u'|')) {
        // Notices are numbered from 1 in the module's order, and each row's key is "TM" plus that
        // number: "TM1", "TM2", and so on.
        const QString number = QString::number(rows.size() + 1);
        rows.append({QStringLiteral("TM") + number, {number, notice}, 0, notice});
    }
    return rows;
}

void Inquiries::depositNotice(const QString &name)
{
    Prompt &prompt = m_state.seams().prompt;
    // The prefix check is case-sensitive and runs before any progress text or module call.
    if (!name.startsWith(QStringLiteral("EB22"))) {
        prompt.inform(u'[' + name + QStringLiteral("] 는 출금이체 입금 통지서 내역조회에 적합한 파일이 아닙니다."),
                      QStringLiteral("확인"));
        return;
    }
    m_state.showProgress(name + QStringLiteral(" 출금이체 입금 통지서 내역 조회 중입니다."));
    ReceiptInfo info;
    if (!m_state.succeeded(m_state.module().ReceiptInfoReq(name, &info),
                           u'[' + name + QStringLiteral("] 출금이체 입금 통지서 내역조회")))
        return;
    prompt.inform(depositNoticeText(name, info), QStringLiteral("출금이체 입금 통지서 내역조회"));
}

QString Inquiries::depositNoticeText(const QString &name, const ReceiptInfo &info)
{
    // The deposit date goes through FormatStampText, so a date that is not 8 or 14 characters long
    // shows as empty.
    return QStringList{QStringLiteral("파일명 : ") + name,
                       QStringLiteral("은행명 : ") + info.bankName,
                       QStringLiteral("입금예정일 : ") + FormatStampText(info.depositDate),
                       QStringLiteral("청구건수 : ") + QString::number(info.billedCount),
                       QStringLiteral("청구금액 : ") + formatGroupedNumber(info.billedAmount),
                       QStringLiteral("출금건수 : ") + QString::number(info.debitedCount),
                       QStringLiteral("출금금액 : ") + formatGroupedNumber(info.debitedAmount),
                       QStringLiteral("출금 은행수수료 : ") + formatGroupedNumber(info.bankFee),
                       QStringLiteral("실입금액 : ") + formatGroupedNumber(info.netAmount)}
        .join(u'\n');
}

}  // namespace norva
