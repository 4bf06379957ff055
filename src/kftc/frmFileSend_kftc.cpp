/*
 * Holds the behaviour of the KFTC transmission window. The constructor wires the seams into the
 * hooked prompt, the busy state and the folder, archive, check and list helpers. Form_Load then
 * creates the module and the operation objects the handlers rely on, and Form_Activate sets the
 * module up before showing the receive view. Each action button goes through scrBTN_Click, which
 * holds a BusyState::Operation while its step runs. Progress text raises the busy panel and starts
 * its Timer1 animation, and the end of the outermost operation takes the panel down again.
 */
#include "kftc/frmFileSend_kftc.h"

#include "cmsfiles/Eb11Workbook.h"
#include "db/CentralConnection.h"
#include "db/CodeCombo.h"
#include "kftc/ExcelChangeTest.h"
#include "kftc/SendResultRows.h"
#include "platform/AppControl.h"
#include "platform/Prompt.h"
#include "config/SessionState.h"
#include "widgets/ClickableImage.h"
#include "widgets/ReportListView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>

namespace norva {
namespace {

// Timer1_Timer shows these frames in order, one per tick, so the filled dot steps from left to
// right and then starts over.
const std::array<QString, 4> kAnimationFrames{QStringLiteral("●○○○"), QStringLiteral("○●○○"), QStringLiteral("○○●○"),
                                              QStringLiteral("○○○●")};

}  // namespace

// Members initialise in their declaration order, so m_prompt, m_work, m_folders, m_archive,
// m_checks and m_lists each exist before the next one takes a reference to it. The prompt hook
// hides the busy panel before every message, so no message ever appears behind it.
frmFileSend_kftc::frmFileSend_kftc(KftcWindowSeams seams, QWidget *parent)
    : QDialog(parent),
      m(std::move(seams)),
      m_prompt(m.prompt, [this] { hideBusyPanel(); }),
      m_work([this](bool busy) { workChanged(busy); }),
      m_folders(m.driveRoot, m.session),
      m_archive(m_folders, m_prompt, m.appControl),
      m_checks(m.db, m.session, m_folders, m_archive, m_prompt),
      m_lists(m_folders, m_checks, m_archive, m_prompt)
{
    // connectEvents and setInertWhileBusy read the widget pointers that buildControls fills, and
    // those pointers are null until it runs.
    buildControls();
    clearDefaultButtons(*this);
    connectEvents();
    // Only these widgets go inert, so the busy panel, Timer1 and the price popup stay live while
    // an operation runs.
    m_work.setInertWhileBusy({m_menu, Frame_Send, Frame_Recv, Frame_Serv, Frame_Info});
    // A maintenance control: it works on a fixed test file, which no organisation has.
    Command2->setVisible(m.session.AdminMode);
}

frmFileSend_kftc::~frmFileSend_kftc() = default;

void frmFileSend_kftc::connectEvents()
{
    // Each menu button passes its index, 0 to 4, which scrBTN_menu_Click maps to a frame or to the
    // monthly limit.
    for (int i = 0; i < 5; ++i)
        connect(scrBTN_menu[i], &QPushButton::clicked, this, [this, i] { scrBTN_menu_Click(i); });
    // The lambda captures the key that addActionButton stored, so each button runs the
    // scrBTN_Click case of its own index.
    for (auto it = scrBTN.begin(); it != scrBTN.end(); ++it)
        connect(it.value(), &QPushButton::clicked, this, [this, index = it.key()] { scrBTN_Click(index); });
    // Toggling the cancellable filter re-runs action 1, which reloads LV3 in the other layout.
    connect(Check1, &QCheckBox::clicked, this, [this] { scrBTN_Click(1); });
    // activated fires only on a user's choice and not on setCurrentIndex, which is why code that
    // sets an index calls the handler itself.
    connect(CmB_Send, &QComboBox::activated, this, &frmFileSend_kftc::CmB_Send_Click);
    connect(Cmb_Search, &QComboBox::activated, this, &frmFileSend_kftc::Cmb_Search_Click);
    connect(Cmb_Servicebank, &QComboBox::activated, this, &frmFileSend_kftc::Cmb_Servicebank_Click);
    connect(Cmb_ServiceReq, &QComboBox::activated, this, &frmFileSend_kftc::Cmb_ServiceReq_Click);
    connect(Txt_search, &QLineEdit::returnPressed, this, [this] { scrBTN_Click(10); });
    connect(LV1, &QTreeWidget::itemClicked, this, &frmFileSend_kftc::LV1_ItemClick);
    connect(LV4, &QTreeWidget::itemClicked, this, &frmFileSend_kftc::LV4_ItemClick);
    // itemChanged fires on any change to an item's data, such as its check state, so the
    // deposit-notice button is re-evaluated then too.
    connect(LV4, &QTreeWidget::itemChanged, this, &frmFileSend_kftc::LV4_ItemClick);
    connect(LV_Search, &QTreeWidget::itemClicked, this, &frmFileSend_kftc::LV_Search_ItemClick);
    // Another account typed or chosen is no longer the picked member's.
    connect(Txt_Account, &QLineEdit::textEdited, this, &frmFileSend_kftc::memberNoLongerApplies);
    connect(Txt_BankCode, &QLineEdit::textEdited, this, &frmFileSend_kftc::memberNoLongerApplies);
    // This second handler on the same signal runs after Cmb_Servicebank_Click, because Qt calls
    // connections in the order they were made.
    connect(Cmb_Servicebank, &QComboBox::activated, this, &frmFileSend_kftc::memberNoLongerApplies);
    // A file to send or a cancellable file must be chosen before its button does anything.
    connect(LV2, &QTreeWidget::itemSelectionChanged, this,
            [this] { scrBTN[3]->setEnabled(!LV2->selectedItems().isEmpty()); });
    // The cancel button needs the cancellable layout as well, since only that layout has the name
    // and date columns that cancelSelectedFile reads.
    connect(LV3, &QTreeWidget::itemSelectionChanged, this,
            [this] { scrBTN[4]->setEnabled(Check1->isChecked() && !LV3->selectedItems().isEmpty()); });
    connect(Command2, &QPushButton::clicked, this, &frmFileSend_kftc::Command2_Click);
    connect(img2, &ClickableImage::clicked, this, &frmFileSend_kftc::img2_Click);
    connect(Timer1, &QTimer::timeout, this, &frmFileSend_kftc::Timer1_Timer);
}

// Form_Load is the only place the module and the operation objects are created, so every handler
// that uses m_send, m_receive, m_state and the rest must wait for it to return true.
bool frmFileSend_kftc::Form_Load()
{
    if (!KftcWindowState::isValidOrgCode(m.session.OrgCode)) {
        m.prompt.inform(KftcWindowState::invalidOrgCodeMessage(), QStringLiteral("확인"));
        return false;
    }
    QString error;
    auto library = KftcLibrary::open(m.modulePath, &error);
    if (!library) {
        m.prompt.inform(error);
        return false;
    }
    m_module = std::make_unique<KftcModule>(std::move(library));
    // QFileInfo::path takes the folder part of the EB11 working file path, and that folder becomes
    // the state's work folder.
    const QString workFolder = QFileInfo(m_folders.WorkingFolder(CmsFileType::EB11)).path();
    // The cast reaches the private BusyPanel base, so the state reports its progress through
    // setBusyText.
    m_state = std::make_unique<KftcWindowState>(KftcSeams{m.session, m.db, m_prompt, m.appControl}, *m_module,
                                                static_cast<BusyPanel &>(*this), workFolder);
    m_send = std::make_unique<SendOperations>(*m_state, m_lists, m_folders);
    m_workbook = std::make_unique<Eb11Workbook>(Eb11Workbook::Seams{m.session, m_prompt, m.appControl, m.clock, m.launcher},
                                                [this](const QString &text) { setBusyText(text); });
    m_receive = std::make_unique<ReceiveOperations>(*m_state, m_folders, *m_workbook);
    m_inquiries = std::make_unique<Inquiries>(*m_state);
    m_service = std::make_unique<AdditionalService>(*m_state);
    // The window title changes only when the module names a test centre.
    if (const QString centre = m_module->testCentreDescription(); !centre.isEmpty())
        setWindowTitle(baseCaption() + QStringLiteral(" - [") + centre + u']');

    const QString serverDate = DbServerNow(m.db, m.session);  // yy-mm-dd
    // The "yy" format parses into the 1900s, so 100 years are added. For example, "24-03-15" first
    // parses as 1924-03-15 and then becomes 2024-03-15.
    const QDate today = QDate::fromString(serverDate, QStringLiteral("yy-MM-dd")).addYears(100);
    const KftcWindowState::Periods periods = KftcWindowState::periodsFrom(today);
    DT1[0]->setDate(periods.sendFrom);
    DT1[1]->setDate(periods.sendTo);
    DT2[0]->setDate(periods.receiveFrom);
    DT2[1]->setDate(periods.receiveTo);
    // Send, cancel, receive and reverse receive start disabled. A selection in a list or
    // CmB_Send_Click enables them later.
    for (int index : {3, 4, 5, 6})
        scrBTN[index]->setEnabled(false);
    FillCodeCombo(Cmb_CmsStatus, m.db, QStringLiteral("cmsstat"), QStringLiteral("전체"));
    FillCodeCombo(Cmb_Servicebank, m.db, m.session.BankCodeSet, QStringLiteral("선택"));
    Cmb_ServiceReq->setCurrentIndex(0);
    // setCurrentIndex does not emit activated, so the handler is called directly to lock the entry
    // fields for "선택대기".
    Cmb_ServiceReq_Click();
    Cmb_Search->setCurrentIndex(0);
    return true;
}

void frmFileSend_kftc::Form_Activate()
{
    {
        // The braces end this operation before the receive view opens, so the module setup counts
        // as an outermost operation of its own.
        const BusyState::Operation work(m_work);
        m_state->ModuleSetUp();
    }
    // Index 1 is the receive frame.
    scrBTN_menu_Click(1);
}

void frmFileSend_kftc::scrBTN_menu_Click(int index)
{
    // The monthly limit is only a message box: the view stays as it was behind it.
    if (index == 3) {
        monthLimit();
        return;
    }
    // Every frame is hidden first, so only the frame chosen below is shown.
    for (QFrame *frame : {Frame_Send, Frame_Recv, Frame_Serv, Frame_Info})
        frame->hide();
    switch (index) {
    case 0:
        Frame_Send->show();
        scrBTN_Click(1);
        break;
    case 1:
        Frame_Recv->show();
        // CmB_Send starts with no entry chosen (index -1). The first visit chooses "전체" and runs
        // its handler, which sets the buttons and refreshes the view, while later visits only
        // refresh.
        if (CmB_Send->currentIndex() < 0) {
            CmB_Send->setCurrentIndex(0);
            CmB_Send_Click();
        } else {
            scrBTN_Click(2);
        }
        break;
    case 2:
        Frame_Serv->show();
        break;
    case 4:
        Frame_Info->show();
        scrBTN_Click(0);
        break;
    default:
        break;
    }
}

void frmFileSend_kftc::scrBTN_Click(int index)
{
    // Nested calls are allowed: sendSelectedFile runs scrBTN_Click(1) inside action 3. There is no
    // case 9, so an unknown index only marks the window busy for a moment.
    const BusyState::Operation work(m_work);
    switch (index) {
    case 0:
        refreshNotices();
        break;
    case 1:
        refreshSendView();
        break;
    case 2:
        refreshReceiveView();
        break;
    case 3:
        sendSelectedFile();
        break;
    case 4:
        cancelSelectedFile();
        break;
    case 5:
        receiveTickedFiles();
        break;
    case 6:
        reverseReceiveSelected();
        break;
    case 7:
        showPricePopup();
        break;
    case 8:
        depositNoticeOfSelected();
        break;
    case 10:
        searchMembers();
        break;
    case 11:
        requestAdditionalService();
        break;
    default:
        break;
    }
}

void frmFileSend_kftc::workChanged(bool busy)
{
    // When an operation starts, the price popup is closed. When the outermost one ends, the busy
    // panel is hidden.
    if (busy)
        Pic_Srvpaypopup->hide();
    else
        hideBusyPanel();
}

void frmFileSend_kftc::hideBusyPanel()
{
    Picture2->hide();
    // The timer stops together with the panel, so the animation does not tick while nothing shows
    // it. The prompt hook calls this before each message.
    Timer1->stop();
}

bool frmFileSend_kftc::isBusy() const
{
    return m_work.isBusy();
}

// The panel shows with the first progress text of a step, so it never shows what an earlier step did.
void frmFileSend_kftc::setBusyText(const QString &text)
{
    // CRLF pairs become plain line breaks before the text is shown in the label.
    Label11->setText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    // The animation restarts at frame 0 only when the panel is hidden. Later texts in the same
    // step replace the label without resetting the dots.
    if (Picture2->isHidden()) {
        m_animationStep = 0;
        Picture3->setText(kAnimationFrames[0]);
        Picture2->show();
        Picture2->raise();
        Timer1->start();
    }
    // Events are pumped so the panel repaints while a long step keeps the GUI thread busy.
    m.appControl.pumpEvents();
}

void frmFileSend_kftc::Timer1_Timer()
{
    // The step wraps around the four frames, so from step 3 it goes to (3 + 1) % 4 = 0.
    m_animationStep = (m_animationStep + 1) % static_cast<int>(kAnimationFrames.size());
    Picture3->setText(kAnimationFrames[static_cast<std::size_t>(m_animationStep)]);
}

void frmFileSend_kftc::refreshSendView()
{
    const FileList files = m_send->refreshFilesToSend();
    ReportListView::setRows(*LV2, files.rows);
    LBL_SendCnt->setText(files.countText);
    const bool cancellable = Check1->isChecked();
    // Check1 chooses the result layout. When no view comes back, LV3 and its count keep their
    // earlier contents.
    const auto view = m_send->refreshSendResults(DT1[0]->text(), DT1[1]->text(), cancellable);
    if (!view)
        return;
    // The columns are set again on each refresh because the layout may have changed since the last
    // one.
    ReportListView::setColumns(*LV3, sendResultColumns(view->layout));
    ReportListView::setRows(*LV3, view->rows);
    LBL_SendCplCnt->setText(view->countText);
}

void frmFileSend_kftc::refreshReceiveView()
{
    // The progress text shows the panel before the expired receives are finished and the lists are
    // read.
    m_state->showProgress(QStringLiteral("수신파일내역 새로고침 중입니다."));
    m_receive->finishCutShortExpiredReceives();
    const FileList files = m_lists.RefreshReceivedList([this](const QString &caption) { setBusyText(caption); });
    ReportListView::setRows(*LV5, files.rows);
    LBL_RecvCplCnt->setText(files.countText);
    fillReceivable();
}

void frmFileSend_kftc::sendSelectedFile()
{
    const QList<QTreeWidgetItem *> selected = LV2->selectedItems();
    if (selected.isEmpty())
        return;
    // The send view is refreshed only after a successful send.
    if (m_send->sendFile(selected.first()->text(1)))
        scrBTN_Click(1);
}

void frmFileSend_kftc::cancelSelectedFile()
{
    const QList<QTreeWidgetItem *> selected = LV3->selectedItems();
    // Check1 is checked again here because the name and date column indices hold only for the
    // cancellable layout.
    if (selected.isEmpty() || !Check1->isChecked())
        return;
    m_send->cancelFile(selected.first()->text(kCancellableNameColumn), selected.first()->text(kCancellableDateColumn));
}

void frmFileSend_kftc::CmB_Send_Click()
{
    // The combo stays disabled while its refresh runs, since the busy text pumps events and could
    // otherwise accept another choice.
    CmB_Send->setEnabled(false);
    // Index 3 is "역수신내역만 보기": only this filter enables reverse receive, and it disables receive.
    const bool reverse = CmB_Send->currentIndex() == 3;
    scrBTN[6]->setEnabled(reverse);
    scrBTN[5]->setEnabled(!reverse);
    scrBTN_Click(2);
    // After the refresh, the deposit-notice button is re-evaluated for whatever item is now
    // current.
    LV4_ItemClick(LV4->currentItem());
    CmB_Send->setEnabled(true);
}

void frmFileSend_kftc::Cmb_Search_Click()
{
    // Index 5 is "CMS상태", which swaps the text box for the status combo.
    const bool status = Cmb_Search->currentIndex() == 5;
    Cmb_CmsStatus->setVisible(status);
    Txt_search->setVisible(!status);
}

void frmFileSend_kftc::Cmb_Servicebank_Click()
{
    // An item with no data, such as the "선택" placeholder, clears the bank code.
    Txt_BankCode->setText(Cmb_Servicebank->currentData().isValid() ? Cmb_Servicebank->currentData().toString() : QString());
}

void frmFileSend_kftc::Cmb_ServiceReq_Click()
{
    const std::array<QLineEdit *, 4> fields{Txt_BankCode, Txt_Account, Txt_PayerNo, Txt_SocialNo};
    // "선택대기" locks the entry fields; any request kind unlocks them again (so a kind chosen after
    // "선택대기" can be filled in), and the account holder inquiry takes no payer number.
    const int kind = Cmb_ServiceReq->currentIndex();
    for (QLineEdit *field : fields)
        field->setReadOnly(kind <= 0);
    Cmb_Servicebank->setEnabled(kind > 0);
    Txt_PayerNo->setEnabled(kind != 1);
}

void frmFileSend_kftc::Command2_Click()
{
    const BusyState::Operation work(m_work);
    // The maintenance test builds its own workbook without a progress callback and leaves
    // m_workbook alone.
    Eb11Workbook workbook({m.session, m_prompt, m.appControl, m.clock, m.launcher});
    RunExcelChangeTest(m_folders, workbook, m_prompt, m.appControl);
}

void frmFileSend_kftc::img2_Click()
{
    Pic_Srvpaypopup->hide();
}

void frmFileSend_kftc::LV1_ItemClick(QTreeWidgetItem *item)
{
    // The last column of a notice row holds the text shown in Text1.
    if (item)
        Text1->setPlainText(item->text(item->columnCount() - 1));
}

void frmFileSend_kftc::LV4_ItemClick(QTreeWidgetItem *item)
{
    // The deposit notice is offered only for an item whose column 1 starts with "EB22". With no
    // item, the button is disabled.
    scrBTN[8]->setEnabled(item && item->text(1).startsWith(QStringLiteral("EB22")));
}

void frmFileSend_kftc::LV_Search_ItemClick(QTreeWidgetItem *item)
{
    if (!item)
        return;
    QStringList texts;
    // Every column text is collected in column order, because memberFieldsOf reads the fields by
    // position.
    for (int column = 0; column < item->columnCount(); ++column)
        texts << item->text(column);
    showMember(memberFieldsOf(texts));
}

void frmFileSend_kftc::memberNoLongerApplies()
{
    // These are the fields that come from a picked member, and the account and bank entries stay
    // as typed.
    for (QLineEdit *field : {Txt_UsrName, Txt_PayerNo, Txt_Remove, Txt_CmsStatus})
        field->clear();
}

void frmFileSend_kftc::reject()
{
    // Being busy is checked first, so neither Esc nor the close box can end the window while a
    // step runs.
    if (isBusy()) {
        informCloseRefused(m.prompt);  // past the hook: the panel stays, its step is still under way
        return;
    }
    // Esc takes down what is on top first: the price popup, then the window.
    if (Pic_Srvpaypopup->isVisible()) {
        img2_Click();
        return;
    }
    QDialog::reject();
}

void frmFileSend_kftc::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // The busy panel is centred again on each resize. For example, a 1100×720 window with the
    // 420×130 panel puts it at (340, 295).
    Picture2->move((width() - Picture2->width()) / 2, (height() - Picture2->height()) / 2);
    placePricePopup();
}

void frmFileSend_kftc::moveEvent(QMoveEvent *event)
{
    QDialog::moveEvent(event);
    placePricePopup();
}

void frmFileSend_kftc::placePricePopup()
{
    // The popup is a window of its own, so it is placed in global coordinates over the middle
    // three quarters. At 1100×720 that is an offset of (137, 90) and a size of 825×540.
    Pic_Srvpaypopup->setGeometry(QRect(mapToGlobal(QPoint(width() / 8, height() / 8)), QSize(width() * 3 / 4, height() * 3 / 4)));
}

void openKftcWindow(const KftcWindowSeams &seams, QWidget *parent)
{
    // The window lives on the stack and closes when exec returns. It is never shown if Form_Load
    // refuses it.
    frmFileSend_kftc window(seams, parent);
    if (!window.Form_Load())
        return;
    // The zero-delay timer runs Form_Activate only once exec's event loop has started, so the
    // setup happens with the window already shown.
    QTimer::singleShot(0, &window, &frmFileSend_kftc::Form_Activate);
    window.exec();
}

}  // namespace norva
