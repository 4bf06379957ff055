/*
 * Builds the frameless relay file-send dialog and drives it from load, through the send, to the
 * wait for the relay's answer. Form_Load checks the org code and fills the checkable sendable list
 * and the unsendable list. The send button hands the listed rows to RelaySender. A nonzero run
 * starts RelayWatch and a 100 ms timer that animates the waiting panel and reports the verdict.
 * The busy state m_work is held by an Operation during the send and by m_waiting while the waiting
 * panel is up, and closeWhileBusy uses m_waiting to pick the closing rule.
 */
#include "relay/frmFileSend.h"

#include "platform/Prompt.h"
#include "relay/RelayLists.h"
#include "relay/RelaySend.h"
#include "config/SessionState.h"
#include "widgets/ClickableImage.h"
#include "widgets/ReportListView.h"
#include "widgets/Twips.h"
#include "widgets/WindowDrag.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace norva {

namespace {

// One list column: its header text, its width in twips, and whether its text is right-aligned.
struct ColumnLayout {
    const char16_t *header;
    int widthTwips;
    bool right;
};

// Indexed by column number, so the order must match the column constants used in this file, such
// as ColFileName, ColSendDate and ColReceiveDate.
constexpr std::array<ColumnLayout, 9> kColumns{{{u"파일명", 1400, false},
                                              {u"상태", 1000, false},
                                              {u"건수", 1000, true},
                                              {u"신규", 1000, true},
                                              {u"해지", 1000, true},
                                              {u"금액", 1400, true},
                                              {u"송신예정일", 1000, false},
                                              {u"수신예정일", 1000, false},
                                              {u"오류내역", 3000, false}}};

QTreeWidget *relayList(const QString &name, bool unsendable)
{
    auto *list = new QTreeWidget;
    list->setObjectName(name);
    list->setAllColumnsShowFocus(true);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QFont font = list->font();
    font.setPointSize(8);  // the column widths are the Windows program's, made for its small list font
    list->setFont(font);
    // The sendable list shows the first 8 columns, without the error column. The unsendable list
    // has all 9 but gives the two date columns zero width, so their texts are kept but not seen.
    const int count = unsendable ? 9 : 8;
    QList<ListColumn> columns;
    for (int c = 0; c < count; ++c) {
        const bool hidden = unsendable && (c == ColSendDate || c == ColReceiveDate);
        columns.append({QString::fromUtf16(kColumns[c].header), hidden ? 0 : kColumns[c].widthTwips,
                        (kColumns[c].right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter});
    }
    ReportListView::setColumns(*list, columns);
    // Without this the last column would stretch to fill the list instead of keeping its width
    // from the table.
    list->header()->setStretchLastSection(false);
    if (!unsendable) {
        // Only the sendable list gets check boxes, so only its file-name column is widened by the
        // indicator's width.
        const int indicator = list->style()->pixelMetric(QStyle::PM_IndicatorWidth);
        list->setColumnWidth(ColFileName, list->columnWidth(ColFileName) + indicator);  // room for the check box
    }
    return list;
}

QString waitingCaption()
{
    // The Windows label broke its lines at carriage returns; a Qt label breaks them at line feeds.
    return QStringLiteral("파일처리중입니다.\n잠시만 기다려 주십시오.\n\n송신작업은 최대 1분이 소요됩니다.");
}

// The waiting animation: a ring of dots with one bright dot going round.
QList<QPixmap> loadingImages()
{
    constexpr int frames = 12;
    QList<QPixmap> images;
    for (int frame = 0; frame < frames; ++frame) {
        QPixmap pixmap(48, 48);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.translate(24, 24);
        for (int dot = 0; dot < frames; ++dot) {
            // age counts how many steps a dot lies behind the bright one. The dot equal to frame
            // has age 0 and alpha 255, while the dot just after it has age 11 and alpha 255 - 198
            // = 57, so a fading tail trails the moving dot.
            const int age = (frame - dot + frames) % frames;
            painter.setBrush(QColor(0x2b, 0x62, 0xb0, 255 - age * 18));
            painter.setPen(Qt::NoPen);
            // Each dot is drawn at the top of the ring and the painter is then turned 360/12 = 30
            // degrees, so the 12 dots end up evenly spaced.
            painter.drawEllipse(QPointF(0, -17), 4, 4);
            painter.rotate(360.0 / frames);
        }
        images << pixmap;
    }
    return images;
}

}  // namespace

frmFileSend::frmFileSend(Database &db, Prompt &prompt, SessionState &session, const QString &relayConstant,
                         QWidget *parent, RelayWaitPace pace)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_db(db), m_prompt(prompt), m_session(session),
      m_relayConstant(relayConstant), m_watch(std::move(pace))
{
    setObjectName(QStringLiteral("frmFileSend"));
    setWindowTitle(QStringLiteral("파일 전송"));
    setStyleSheet(QStringLiteral("QDialog#frmFileSend { background: #f4f6fa; border: 1px solid #1f4e8c; }"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    layout->addWidget(buildTitle());
    layout->addWidget(buildWorkingPanel(), 1);
    // The waiting panel is a child of the dialog but outside its layout, so it floats over the
    // working panel. resizeEvent keeps it centred.
    Picture2 = buildWaitingPanel();
    Picture2->hide();

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(100);
    connect(Timer1, &QTimer::timeout, this, &frmFileSend::Timer1_Timer);
    setFixedSize(twips(10400), twips(8400));
    clearDefaultButtons(*this);
    // Ties the working panel to m_work's busy state, which is held both during a send and while
    // the waiting panel is up.
    m_work.setInertWhileBusy({Picture1});
}

QWidget *frmFileSend::buildTitle()
{
    auto *strip = new QWidget;
    strip->setStyleSheet(QStringLiteral("background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #1f4e8c,"
                                        " stop:1 #3a7bd5);"));
    Image1 = new QLabel(QStringLiteral("  중계 파일 전송"));
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setStyleSheet(QStringLiteral("color: white; font-weight: bold; padding: 8px 4px;"));
    WindowDrag::install(Image1);
    img2 = new ClickableImage;
    img2->setObjectName(QStringLiteral("img2"));
    img2->setPixmap(ClickableImage::buttonFace(QStringLiteral("✕"), QSize(28, 24), QColor(0xb0, 0x3a, 0x3a)));
    img2->setToolTip(QStringLiteral("닫기"));
    connect(img2, &ClickableImage::clicked, this, &frmFileSend::img2_Click);
    auto *row = new QHBoxLayout(strip);
    row->setContentsMargins(0, 0, 6, 0);
    row->addWidget(Image1, 1);
    row->addWidget(img2);
    return strip;
}

QWidget *frmFileSend::buildWorkingPanel()
{
    Picture1 = new QWidget;
    Picture1->setObjectName(QStringLiteral("Picture1"));
    LV1 = relayList(QStringLiteral("LV1"), false);
    LV2 = relayList(QStringLiteral("LV2"), true);
    scrBTN[0] = new QPushButton(QStringLiteral("파일 전송"));
    scrBTN[0]->setObjectName(QStringLiteral("scrBTN_0"));
    connect(scrBTN[0], &QPushButton::clicked, this, [this] { scrBTN_Click(0); });
    Command1 = new QPushButton(QStringLiteral("Command1"));
    Command1->setObjectName(QStringLiteral("Command1"));
    // A maintenance control: it leaves the window waiting with no run to follow.
    Command1->setVisible(m_session.AdminMode);
    connect(Command1, &QPushButton::clicked, this, &frmFileSend::Command1_Click);

    auto *actions = new QHBoxLayout;
    actions->addWidget(new QLabel(QStringLiteral("전송 대상을 체크 후 파일전송을 클릭 하십시오.")), 1);
    actions->addWidget(Command1);
    actions->addWidget(scrBTN[0]);
    auto *notice = new QLabel(QStringLiteral("※ 아래에 처리불능 파일이 있는경우 1599-0101 으로 연락 바랍니다."));
    notice->setStyleSheet(QStringLiteral("color: #a03030;"));

    auto *layout = new QVBoxLayout(Picture1);
    layout->setContentsMargins(12, 10, 12, 12);
    layout->addLayout(actions);
    layout->addWidget(LV1, 3);
    layout->addWidget(notice);
    layout->addWidget(LV2, 2);
    return Picture1;
}

QWidget *frmFileSend::buildWaitingPanel()
{
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Picture2"));
    panel->setAttribute(Qt::WA_StyledBackground);
    panel->setStyleSheet(QStringLiteral("QWidget#Picture2 { background: white; border: 2px solid #1f4e8c; }"));
    ImgList_loading = loadingImages();
    Picture3 = new QLabel;
    Picture3->setObjectName(QStringLiteral("Picture3"));
    Picture3->setPixmap(ImgList_loading.first());
    Label4 = new QLabel;
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->setAlignment(Qt::AlignCenter);
    PB2 = new QProgressBar;
    PB2->setObjectName(QStringLiteral("PB2"));
    // tick() yields images 1..12 for 12 frames, so the bar fills once per turn of the ring.
    PB2->setRange(0, static_cast<int>(ImgList_loading.size()));
    PB2->setTextVisible(false);
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(20, 16, 20, 16);
    layout->addWidget(Picture3, 0, Qt::AlignHCenter);
    layout->addWidget(Label4);
    layout->addWidget(PB2);
    panel->resize(twips(5200), twips(2800));
    return panel;
}

void frmFileSend::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // Centres the floating waiting panel. For example, a 700-pixel-wide dialog with a 350-pixel
    // panel puts it at x = 175.
    Picture2->move((width() - Picture2->width()) / 2, (height() - Picture2->height()) / 2);
}

bool frmFileSend::Form_Load()
{
    // Returning false makes openRelayWindow skip exec, so the dialog is never shown.
    if (!isRelayOrgCode(m_session.OrgCode)) {
        m_prompt.inform(relayOrgCodeMessage());
        return false;
    }
    RefreshRelayLists();
    Label4->setText(waitingCaption());
    return true;
}

void frmFileSend::RefreshRelayLists()
{
    const std::optional<RelayLists> lists = norva::RefreshRelayLists(m_db, m_session, m_prompt);
    // When the lists could not be read, both lists and the send button keep their previous state.
    if (!lists)
        return;
    fillList(LV1, lists->sendable);
    fillList(LV2, lists->unsendable);
    // An empty sendable list leaves nothing to send, so the button is disabled.
    scrBTN[0]->setEnabled(!lists->sendable.empty());
}

void frmFileSend::fillList(QTreeWidget *list, const std::vector<RelayRow> &rows)
{
    QList<ListRow> listRows;
    listRows.reserve(static_cast<qsizetype>(rows.size()));
    for (const RelayRow &row : rows)
        listRows.append({row.key, row.texts, 0, row.text(ColError)});
    ReportListView::setRows(*list, listRows);
    if (list != LV1)
        return;
    // Only LV1 has check boxes. Each row's check is set from its RelayRow.checked, matched by
    // position in rows.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Qt::CheckState state = rows[i].checked ? Qt::Checked : Qt::Unchecked;
        list->topLevelItem(static_cast<int>(i))->setCheckState(0, state);
    }
}

std::vector<RelayRow> frmFileSend::listedRows(const QTreeWidget *list) const
{
    std::vector<RelayRow> rows;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = list->topLevelItem(i);
        // Rows are rebuilt from what the list shows, so the user's current ticks decide what is
        // sent, not the ticks it was loaded with.
        RelayRow row{{}, ReportListView::keyOf(*item), item->checkState(0) == Qt::Checked};
        for (int c = 0; c < list->columnCount(); ++c)
            row.texts << item->text(c);
        rows.push_back(std::move(row));
    }
    return rows;
}

void frmFileSend::scrBTN_Click(int index)
{
    if (index != 0)
        return;
    // Held until this method returns, keeping the window busy through the whole send. If a wait
    // starts, showWaiting takes over the busy hold.
    const BusyState::Operation sending(m_work);
    const std::vector<RelayRow> items = listedRows(LV1);
    RelaySender sender(m_db, m_prompt, m_session, m_relayConstant);
    const qint64 lastRun = sender.RelaySend(items);
    // Zero means there is no run to watch, so the window stays on its lists without waiting.
    if (lastRun == 0)
        return;
    // A send that went through wrote every checked file; the run watched is the last one's.
    const auto last = std::find_if(items.rbegin(), items.rend(), [](const RelayRow &item) { return item.checked; });
    m_watch.watch(lastRun, last->text(ColFileName));
    showWaiting(true);
    Timer1->start();
}

void frmFileSend::img2_Click()
{
    close();
}

bool frmFileSend::isBusy() const
{
    return m_work.isBusy();
}

void frmFileSend::reject()
{
    // Escape and close() both end up here, because QDialog::closeEvent calls reject. A busy window
    // therefore goes through closeWhileBusy instead of closing directly.
    if (isBusy())
        closeWhileBusy(m_prompt);
    else
        QDialog::reject();
}

bool frmFileSend::closeWhileBusy(Prompt &prompt)
{
    if (!m_waiting)
        return BusyWindow::closeWhileBusy(prompt);  // still writing the runs
    // Within the minute the refusal is shown and the wait goes on. The timer keeps polling.
    if (!m_watch.mayLeave()) {
        prompt.inform(relayWaitCloseRefusal());
        return false;
    }
    Timer1->stop();
    // A wait on run 0, started by Command1, closes without the handed-over message because no file
    // was sent.
    if (m_watch.watchedRunIndex() != 0)
        prompt.inform(relayHandedOverMessage(m_watch.watchedFile()));
    showWaiting(false);
    QDialog::reject();
    return true;
}

void frmFileSend::Command1_Click()
{
    // With run 0, tick() never queries and no verdict ever comes. Since mayLeave() is true at
    // once, closing the window is the only way out.
    m_watch.watch(0);
    showWaiting(true);
}

void frmFileSend::Timer1_Timer()
{
    const RelayWatch::Tick tick = m_watch.tick(m_db, static_cast<int>(ImgList_loading.size()));
    // tick.image runs from 1 to the image count, so the index stays inside ImgList_loading.
    Picture3->setPixmap(ImgList_loading.value(tick.image - 1));
    PB2->setValue(tick.image);
    if (tick.verdict == RelayVerdict::Waiting)
        return;
    // Stopped before the message: the timer must not poll again while the message is open.
    Timer1->stop();
    m_prompt.inform(relayVerdictMessage(tick.verdict, m_watch.watchedFile()));
    // The lists are reread so the finished file leaves the sendable list, or shows up among the
    // unsendable ones.
    RefreshRelayLists();
    showWaiting(false);
}

void frmFileSend::showWaiting(bool waiting)
{
    // emplace only when not already waiting, so a repeated showWaiting(true) does not take a
    // second busy hold. reset() releases the hold when the wait ends.
    if (waiting && !m_waiting)
        m_waiting.emplace(m_work);
    Picture2->setVisible(waiting);
    if (waiting)
        Picture2->raise();
    else
        m_waiting.reset();
}

void openRelayWindow(QWidget *parent, Database &db, Prompt &prompt, SessionState &session,
                     const QString &relayConstant)
{
    // The dialog lives on the stack and exec runs it modally, so it is destroyed when this
    // function returns.
    frmFileSend window(db, prompt, session, relayConstant, parent);
    if (window.Form_Load())
        window.exec();
}

}  // namespace norva
