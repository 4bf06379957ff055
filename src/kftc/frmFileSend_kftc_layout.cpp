// The controls of the transmission window and where they sit.
#include "kftc/frmFileSend_kftc.h"

#include "cmsfiles/TransmissionFileLists.h"
#include "kftc/SendResultRows.h"
#include "widgets/ClickableImage.h"
#include "widgets/ReportListView.h"
#include "widgets/WebView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <functional>

namespace norva {
namespace {

// Runs `close` on Esc pressed in the watched window (keys its children leave unused come up to it).
class EscapeCloses final : public QObject {
public:
    // The filter is a child of the watched object, so it is deleted along with it.
    EscapeCloses(QObject *parent, std::function<void()> close) : QObject(parent), m_close(std::move(close)) {}

protected:
    // Only Esc key presses are consumed. Every other event goes on, and the watched object itself
    // is not checked.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent *>(event)->key() != Qt::Key_Escape)
            return false;
        m_close();
        return true;
    }

private:
    std::function<void()> m_close;
};

// Single selection fits the handlers, which act on the first selected item only.
QTreeWidget *newReportList(const QString &name)
{
    auto *list = new QTreeWidget;
    list->setObjectName(name);
    list->setAlternatingRowColors(true);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    return list;
}

// Every frame gets a styled panel border, so each view has a visible outline.
QFrame *newFrame(const QString &name)
{
    auto *frame = new QFrame;
    frame->setObjectName(name);
    frame->setFrameShape(QFrame::StyledPanel);
    return frame;
}

// Returns the same pointer with its own type, so a widget can be created, named and stored in one
// expression.
template <typename Widget>
Widget *named(Widget *widget, const QString &name)
{
    widget->setObjectName(name);
    return widget;
}

// Count labels start at "0" and are right-aligned with a minimum width of 50, so their column
// stays put as counts grow.
QLabel *counter(const QString &name)
{
    auto *label = named(new QLabel(QStringLiteral("0")), name);
    label->setMinimumWidth(50);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

QDateEdit *datePicker(const QString &name)
{
    auto *picker = named(new QDateEdit, name);
    picker->setCalendarPopup(true);
    picker->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    // Room for the whole date beside the calendar button.
    picker->setMinimumWidth(picker->fontMetrics().horizontalAdvance(QStringLiteral("0000-00-00")) + 40);
    return picker;
}

// Fills the given array in place, so pickers[0] is the start of the period and pickers[1] its end.
// With "DT1" they are named DT1_0 and DT1_1.
QHBoxLayout *period(std::array<QDateEdit *, 2> &pickers, const QString &name)
{
    auto *row = new QHBoxLayout;
    pickers[0] = datePicker(name + QStringLiteral("_0"));
    pickers[1] = datePicker(name + QStringLiteral("_1"));
    row->addWidget(new QLabel(QStringLiteral("조회기간")));
    row->addWidget(pickers[0]);
    row->addWidget(new QLabel(QStringLiteral("~")));
    row->addWidget(pickers[1]);
    return row;
}

QLabel *caption(const QString &text)
{
    auto *label = new QLabel(text);
    label->setStyleSheet(QStringLiteral("font-weight: bold; color: #1f4e8c;"));
    return label;
}

}  // namespace

void frmFileSend_kftc::buildControls()
{
    // The object name and the title match baseCaption, which Form_Load may extend with the test
    // centre.
    setObjectName(QStringLiteral("frmFileSend_kftc"));
    setWindowTitle(baseCaption());
    resize(1100, 720);
    auto *layout = new QVBoxLayout(this);
    // Kept at the top whether or not a frame shows below it.
    m_menu = buildMenu();
    // The menu takes no stretch and is aligned to the top, so it stays in place when every frame
    // is hidden.
    layout->addWidget(m_menu, 0, Qt::AlignTop);
    Frame_Send = buildSendFrame();
    Frame_Recv = buildReceiveFrame();
    Frame_Serv = buildServiceFrame();
    Frame_Info = buildInfoFrame();
    // All four frames share the space below the menu with a stretch of 1. They stay hidden until a
    // menu button shows one of them.
    for (QFrame *frame : {Frame_Send, Frame_Recv, Frame_Serv, Frame_Info}) {
        layout->addWidget(frame, 1);
        frame->hide();
    }
    // The popup and the busy panel are left out of the layout. The popup is a separate window, and
    // the panel floats over the frames where resizeEvent places it.
    Pic_Srvpaypopup = buildPricePopup();
    Picture2 = buildBusyPanel();
    Timer1 = named(new QTimer(this), QStringLiteral("Timer1"));
    // A 150 ms tick with four frames gives a full animation cycle of 600 ms.
    Timer1->setInterval(150);
}

QWidget *frmFileSend_kftc::buildMenu()
{
    auto *menu = new QWidget;
    auto *row = new QHBoxLayout(menu);
    row->setContentsMargins(0, 0, 0, 0);
    // The captions follow the indices that scrBTN_menu_Click handles: 0 send, 1 receive, 2
    // service, 3 monthly limit and 4 notices.
    const std::array<QString, 5> captions{QStringLiteral("송신 업무 (EB12/13/21)"), QStringLiteral("수신 업무 (EB11/14/22)"),
                                          QStringLiteral("실시간 조회/등록"), QStringLiteral("월간한도조회"),
                                          QStringLiteral("금결원 공지사항")};
    for (int i = 0; i < 5; ++i) {
        scrBTN_menu[i] = named(new QPushButton(captions[i]), QStringLiteral("scrBTN_menu_%1").arg(i));
        // All five menu buttons share a minimum height of 34, so the menu row has a fixed look.
        scrBTN_menu[i]->setMinimumHeight(34);
        row->addWidget(scrBTN_menu[i]);
    }
    return menu;
}

QPushButton *frmFileSend_kftc::addActionButton(int index, const QString &text)
{
    // The button is first parented to the window, and the layout it joins later reparents it into
    // its frame.
    auto *button = named(new QPushButton(text, this), QStringLiteral("scrBTN_%1").arg(index));
    // QMap::insert replaces a button already stored under the same index, so each index must be
    // used only once.
    scrBTN.insert(index, button);
    return button;
}

QFrame *frmFileSend_kftc::buildSendFrame()
{
    QFrame *frame = newFrame(QStringLiteral("Frame_Send"));
    auto *layout = new QVBoxLayout(frame);
    // The action buttons, the filter box and Command2 all sit on the period row.
    auto *tools = period(DT1, QStringLiteral("DT1"));
    Check1 = named(new QCheckBox(QStringLiteral("송신취소가능파일만 보기")), QStringLiteral("Check1"));
    tools->addWidget(Check1);
    tools->addStretch(1);
    // Actions 1, 3 and 4 are refresh, send and cancel.
    for (auto [index, text] : {std::pair{1, QStringLiteral("새로고침")}, std::pair{3, QStringLiteral("파일송신")},
                               std::pair{4, QStringLiteral("송신취소")}})
        tools->addWidget(addActionButton(index, text));
    Command2 = named(new QPushButton(QStringLiteral("excel chg test")), QStringLiteral("Command2"));
    tools->addWidget(Command2);
    layout->addLayout(tools);

    auto *sendHead = new QHBoxLayout;
    sendHead->addWidget(caption(QStringLiteral("송신할 파일")));
    sendHead->addStretch(1);
    sendHead->addWidget(new QLabel(QStringLiteral("파일수 :")));
    sendHead->addWidget(LBL_SendCnt = counter(QStringLiteral("LBL_SendCnt")));
    layout->addLayout(sendHead);
    LV2 = newReportList(QStringLiteral("LV2"));
    // LV2 keeps the send-file columns, while LV3's columns change with the filter.
    ReportListView::setColumns(*LV2, TransmissionFileLists::columns(TransmissionFileLists::Kind::Send));
    layout->addWidget(LV2, 1);

    auto *resultHead = new QHBoxLayout;
    resultHead->addWidget(caption(QStringLiteral("금결원 송신내역")));
    resultHead->addStretch(1);
    resultHead->addWidget(new QLabel(QStringLiteral("건수 :")));
    resultHead->addWidget(LBL_SendCplCnt = counter(QStringLiteral("LBL_SendCplCnt")));
    layout->addLayout(resultHead);
    LV3 = newReportList(QStringLiteral("LV3"));
    // LV3 starts in the send-results layout, and refreshSendView sets the columns again whenever
    // Check1 changes the layout.
    ReportListView::setColumns(*LV3, sendResultColumns(SendResultLayout::SendResults));
    layout->addWidget(LV3, 1);
    return frame;
}

QFrame *frmFileSend_kftc::buildReceiveFrame()
{
    QFrame *frame = newFrame(QStringLiteral("Frame_Recv"));
    auto *layout = new QVBoxLayout(frame);
    auto *tools = period(DT2, QStringLiteral("DT2"));
    CmB_Send = named(new QComboBox, QStringLiteral("CmB_Send"));
    // The item order matters, because CmB_Send_Click treats index 3, the reverse-receive filter,
    // on its own.
    CmB_Send->addItems({QStringLiteral("전체"), QStringLiteral("미수신내역만 보기"), QStringLiteral("EB11기간만료내역만 보기"),
                        QStringLiteral("역수신내역만 보기")});
    // No entry is chosen at first, which tells scrBTN_menu_Click that this is the first visit.
    CmB_Send->setCurrentIndex(-1);
    tools->addWidget(CmB_Send);
    tools->addStretch(1);
    // Actions 2, 5, 6 and 8 are refresh, receive, reverse receive and the deposit notice.
    for (auto [index, text] : {std::pair{2, QStringLiteral("새로고침")}, std::pair{5, QStringLiteral("파일수신")},
                               std::pair{6, QStringLiteral("역수신")}, std::pair{8, QStringLiteral("입금통지서 조회")}})
        tools->addWidget(addActionButton(index, text));
    layout->addLayout(tools);

    auto *waitingHead = new QHBoxLayout;
    waitingHead->addWidget(caption(QStringLiteral("금결원 수신가능내역")));
    waitingHead->addStretch(1);
    waitingHead->addWidget(new QLabel(QStringLiteral("건수 :")));
    waitingHead->addWidget(LBL_RecvCnt = counter(QStringLiteral("LBL_RecvCnt")));
    layout->addLayout(waitingHead);
    LV4 = newReportList(QStringLiteral("LV4"));
    // LV4 lists the files that can be received, and LV4_ItemClick reads column 1 of its items.
    ReportListView::setColumns(*LV4, receiveColumns(ReceiveLayout::Receivable));
    layout->addWidget(LV4, 1);

    auto *receivedHead = new QHBoxLayout;
    receivedHead->addWidget(caption(QStringLiteral("수신된 파일")));
    receivedHead->addStretch(1);
    receivedHead->addWidget(new QLabel(QStringLiteral("파일수 :")));
    receivedHead->addWidget(LBL_RecvCplCnt = counter(QStringLiteral("LBL_RecvCplCnt")));
    layout->addLayout(receivedHead);
    LV5 = newReportList(QStringLiteral("LV5"));
    // LV5 shows the received files that refreshReceiveView loads.
    ReportListView::setColumns(*LV5, TransmissionFileLists::columns(TransmissionFileLists::Kind::Received));
    layout->addWidget(LV5, 1);
    return frame;
}

QFrame *frmFileSend_kftc::buildServiceFrame()
{
    QFrame *frame = newFrame(QStringLiteral("Frame_Serv"));
    auto *layout = new QVBoxLayout(frame);
    auto *search = new QHBoxLayout;
    Cmb_Search = named(new QComboBox, QStringLiteral("Cmb_Search"));
    // The item order matters, because Cmb_Search_Click shows the status combo at index 5, "CMS상태".
    Cmb_Search->addItems({QStringLiteral("상호"), QStringLiteral("고객명"), QStringLiteral("계좌번호"), QStringLiteral("납부자번호"),
                          QStringLiteral("예금주번호"), QStringLiteral("CMS상태"), QStringLiteral("외부참조키")});
    Txt_search = named(new QLineEdit, QStringLiteral("Txt_search"));
    Cmb_CmsStatus = named(new QComboBox, QStringLiteral("Cmb_CmsStatus"));
    // The status combo starts hidden, leaving the text box in view for the first search kind.
    Cmb_CmsStatus->hide();
    search->addWidget(new QLabel(QStringLiteral("회원검색")));
    search->addWidget(Cmb_Search);
    search->addWidget(Txt_search, 1);
    search->addWidget(Cmb_CmsStatus, 1);
    // Action 10 runs the member search, and Enter in Txt_search does the same.
    search->addWidget(addActionButton(10, QStringLiteral("검색")));
    search->addWidget(new QLabel(QStringLiteral("검색건수 :")));
    search->addWidget(LBL_SearchCnt = counter(QStringLiteral("LBL_SearchCnt")));
    layout->addLayout(search);
    LV_Search = newReportList(QStringLiteral("LV_Search"));
    ReportListView::setColumns(*LV_Search, memberSearchColumns());
    layout->addWidget(LV_Search, 1);

    auto *form = new QGridLayout;
    Cmb_ServiceReq = named(new QComboBox, QStringLiteral("Cmb_ServiceReq"));
    // Index 0 "선택대기" locks the entry fields in Cmb_ServiceReq_Click, and index 1 is the inquiry
    // without a payer number.
    Cmb_ServiceReq->addItems({QStringLiteral("선택대기"), QStringLiteral("계좌실명조회"), QStringLiteral("신규신청"),
                              QStringLiteral("해지신청")});
    Cmb_Servicebank = named(new QComboBox, QStringLiteral("Cmb_Servicebank"));
    const std::array<std::pair<QLineEdit **, QString>, 7> fields{{{&Txt_BankCode, QStringLiteral("Txt_BankCode")},
                                                                  {&Txt_Account, QStringLiteral("Txt_Account")},
                                                                  {&Txt_PayerNo, QStringLiteral("Txt_PayerNo")},
                                                                  {&Txt_SocialNo, QStringLiteral("Txt_SocialNo")},
                                                                  {&Txt_UsrName, QStringLiteral("Txt_UsrName")},
                                                                  {&Txt_CmsStatus, QStringLiteral("Txt_CmsStatus")},
                                                                  {&Txt_Remove, QStringLiteral("Txt_Remove")}}};
    // Each pointer slot in the table is filled with a new named line edit, which sets the member
    // fields of the window.
    for (const auto &[field, name] : fields)
        *field = named(new QLineEdit, name);
    // These three only display a picked member. Cmb_ServiceReq_Click never touches them, so they
    // stay read-only.
    for (QLineEdit *readOnly : {Txt_UsrName, Txt_CmsStatus, Txt_Remove})
        readOnly->setReadOnly(true);
    form->addWidget(new QLabel(QStringLiteral("요청구분")), 0, 0);
    form->addWidget(Cmb_ServiceReq, 0, 1);
    form->addWidget(new QLabel(QStringLiteral("은행")), 0, 2);
    form->addWidget(Cmb_Servicebank, 0, 3);
    form->addWidget(Txt_BankCode, 0, 4);
    form->addWidget(new QLabel(QStringLiteral("계좌번호")), 1, 0);
    form->addWidget(Txt_Account, 1, 1);
    form->addWidget(new QLabel(QStringLiteral("납부자번호")), 1, 2);
    form->addWidget(Txt_PayerNo, 1, 3);
    form->addWidget(new QLabel(QStringLiteral("주민/사업자번호")), 2, 0);
    form->addWidget(Txt_SocialNo, 2, 1);
    form->addWidget(new QLabel(QStringLiteral("고객명")), 2, 2);
    form->addWidget(Txt_UsrName, 2, 3);
    form->addWidget(new QLabel(QStringLiteral("회원상태")), 3, 0);
    form->addWidget(Txt_Remove, 3, 1);
    form->addWidget(new QLabel(QStringLiteral("CMS상태")), 3, 2);
    form->addWidget(Txt_CmsStatus, 3, 3);
    // Actions 11 and 7 sit in column 5, beside the request form.
    form->addWidget(addActionButton(11, QStringLiteral("부가서비스 요청")), 0, 5);
    form->addWidget(addActionButton(7, QStringLiteral("이용시간 및 요금안내")), 1, 5);
    layout->addLayout(form);
    return frame;
}

QFrame *frmFileSend_kftc::buildInfoFrame()
{
    QFrame *frame = newFrame(QStringLiteral("Frame_Info"));
    auto *layout = new QVBoxLayout(frame);
    auto *head = new QHBoxLayout;
    head->addWidget(caption(QStringLiteral("금결원 공지사항")));
    head->addStretch(1);
    // Action 0 reloads the notice list.
    head->addWidget(addActionButton(0, QStringLiteral("새로고침")));
    layout->addLayout(head);
    LV1 = newReportList(QStringLiteral("LV1"));
    ReportListView::setColumns(*LV1, Inquiries::noticeColumns());
    layout->addWidget(LV1, 1);
    Text1 = named(new QTextEdit, QStringLiteral("Text1"));
    // Text1 only displays the notice text that LV1_ItemClick copies into it.
    Text1->setReadOnly(true);
    layout->addWidget(Text1, 1);
    return frame;
}

QFrame *frmFileSend_kftc::buildPricePopup()
{
    // A window of its own over the dialog: the web view needs a GL surface, and giving one to the shown dialog
    // would re-create the dialog's native window (the window manager then places it anew, lower down).
    auto *popup = named(new QFrame(this, Qt::Tool | Qt::FramelessWindowHint), QStringLiteral("Pic_Srvpaypopup"));
    // As a separate window, the popup has its own title, even though it is frameless.
    popup->setWindowTitle(QStringLiteral("실시간 조회/등록 부가서비스 은행별 이용시간 및 요금안내"));
    // Opaque: the lists below must not show through it.
    popup->setStyleSheet(QStringLiteral("QFrame#Pic_Srvpaypopup { background: white; border: 2px solid #1f4e8c; }"));
    auto *layout = new QVBoxLayout(popup);
    auto *head = new QHBoxLayout;
    head->addWidget(caption(QStringLiteral("실시간 조회/등록 부가서비스 은행별 이용시간 및 요금안내")), 1);
    img2 = named(new ClickableImage, QStringLiteral("img2"));
    // The close button is a drawn image, and clicking it runs img2_Click.
    img2->setPixmap(ClickableImage::buttonFace(QStringLiteral("닫기"), QSize(60, 24), QColor(0x55, 0x55, 0x55)));
    head->addWidget(img2);
    layout->addLayout(head);
    // The page fills the popup under its title row (the engine loads only when the popup first shows).
    WB1 = named(new WebView, QStringLiteral("WB1"));
    layout->addWidget(WB1, 1);
    // Esc where the popup (or its page, which leaves Esc alone) has the keys closes it, as Esc closes the window.
    popup->installEventFilter(new EscapeCloses(popup, [this] { img2_Click(); }));
    // The popup starts hidden and is shown only by the price action.
    popup->hide();
    return popup;
}

QFrame *frmFileSend_kftc::buildBusyPanel()
{
    // The panel is a child of the dialog and is not in any layout, so it floats over the frames
    // and setBusyText can raise it.
    auto *panel = named(new QFrame(this), QStringLiteral("Picture2"));
    panel->setStyleSheet(QStringLiteral("QFrame#Picture2 { background: white; border: 2px solid #1f4e8c; }"));
    auto *layout = new QVBoxLayout(panel);
    Picture3 = named(new QLabel, QStringLiteral("Picture3"));
    Picture3->setAlignment(Qt::AlignCenter);
    Picture3->setStyleSheet(QStringLiteral("font-size: 18pt; color: #1f4e8c;"));
    Label11 = named(new QLabel, QStringLiteral("Label11"));
    Label11->setAlignment(Qt::AlignCenter);
    layout->addWidget(Picture3);
    layout->addWidget(Label11);
    // The panel keeps this fixed size, which resizeEvent uses to centre it.
    panel->resize(420, 130);
    // It stays hidden until the first progress text of a step.
    panel->hide();
    return panel;
}

}  // namespace norva
