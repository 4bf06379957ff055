// The transmission window's receive view and inquiries: LV4 with its check boxes, receiving, reverse
// receive, the deposit notice, KFTC's notices and the monthly limit.
#include "kftc/frmFileSend_kftc.h"

#include "widgets/ReportListView.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QSignalBlocker>
#include <QTextEdit>
#include <QTreeWidget>

#include <algorithm>

namespace norva {
namespace {

// A receive target is the row's name and date columns; both the ticked-file receive and the
// reverse receive build their targets this way.
ReceiveTarget targetOf(const QTreeWidgetItem &item)
{
    return {item.text(kReceiveNameColumn), item.text(kReceiveDateColumn)};
}

}  // namespace

ReceiveFilter frmFileSend_kftc::receiveFilter() const
{
    // The filter combo's index is clamped into 0..3, so an empty combo (index -1) gives the first
    // filter and any later item gives the last.
    return static_cast<ReceiveFilter>(std::clamp(CmB_Send->currentIndex(), 0, 3));
}

void frmFileSend_kftc::fillReceivable()
{
    const auto view = m_receive->refreshReceivable(DT2[0]->text(), DT2[1]->text(), receiveFilter());
    // Nothing returned leaves LV4 and the count label showing their previous content.
    if (!view)
        return;
    // Blocking LV4's signals for the whole fill keeps the row and check-state changes below from
    // reaching the window as the user's own item changes.
    const QSignalBlocker quiet(LV4);  // filling is no item check of the user's
    ReportListView::setColumns(*LV4, receiveColumns(view->layout));
    ReportListView::setRows(*LV4, view->rows);
    // Every row starts unticked after a refresh, so receiveTickedFiles sends only rows the user
    // ticks after this fill.
    for (int i = 0; i < LV4->topLevelItemCount(); ++i)
        LV4->topLevelItem(i)->setCheckState(0, Qt::Unchecked);
    LBL_RecvCnt->setText(view->countText);
}

void frmFileSend_kftc::receiveTickedFiles()
{
    QList<ReceiveTarget> ticked;
    for (int i = 0; i < LV4->topLevelItemCount(); ++i) {
        const QTreeWidgetItem &item = *LV4->topLevelItem(i);
        if (item.checkState(0) == Qt::Checked)
            ticked.append(targetOf(item));
    }
    // scrBTN_Click(2) runs only when receiveFiles reports success; an empty ticked list is still
    // passed on to receiveFiles.
    if (m_receive->receiveFiles(ticked, receiveFilter()))
        scrBTN_Click(2);
}

void frmFileSend_kftc::reverseReceiveSelected()
{
    // Reverse receive acts on the highlighted row, not on ticked rows; with no current row the
    // user is told instead.
    if (const QTreeWidgetItem *item = LV4->currentItem())
        m_receive->reverseReceive(targetOf(*item));
    else
        m_prompt.inform(QStringLiteral("선택한 파일이 없습니다."), QStringLiteral("확인"));  // as 파일수신 says
}

void frmFileSend_kftc::depositNoticeOfSelected()
{
    // With no current row nothing happens and, unlike reverse receive, no message is shown.
    if (const QTreeWidgetItem *item = LV4->currentItem())
        m_inquiries->depositNotice(item->text(kReceiveNameColumn));
}

void frmFileSend_kftc::refreshNotices()
{
    const auto rows = m_inquiries->notices();
    // No rows leaves LV1 and Text1 as they were.
    if (!rows)
        return;
    ReportListView::setColumns(*LV1, Inquiries::noticeColumns());
    ReportListView::setRows(*LV1, *rows);
    // Text1 is cleared only after new notices are shown, so text from the previous list does not
    // stay beside it.
    Text1->clear();
}

void frmFileSend_kftc::monthLimit()
{
    // The Operation on m_work lives until monthLimit returns.
    const BusyState::Operation work(m_work);
    m_inquiries->monthLimit();
}

}  // namespace norva
