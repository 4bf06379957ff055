/*
 * Login window made of a banner, a login box (ID, password, login image) and a notice list. The
 * window filters key presses on both edits and on the list, so Enter, and Space in the list, reach
 * eventFilter. What login, closing and opening a notice do is supplied from outside as three
 * callbacks, and an unset callback does nothing. showStartupOutcome fills the list and the boxes;
 * newestNotice reads the first row back into a NoticeRow.
 */
#include "shell/frmlogin.h"

#include "shell/Startup.h"
#include "widgets/ClickableImage.h"
#include "widgets/ProgramIcon.h"
#include "widgets/ReportListView.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPalette>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace norva {

frmlogin::frmlogin(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmlogin"));
    setWindowTitle(caption());
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 12);
    layout->setSpacing(12);
    layout->addWidget(buildBanner());

    auto *body = new QHBoxLayout;
    body->setContentsMargins(16, 0, 16, 0);
    body->setSpacing(16);
    body->addWidget(buildLoginBox());
    body->addWidget(buildNoticeBox(), 1);
    layout->addLayout(body, 1);
    // Fixed at the layout's preferred size, but never smaller than 860×330.
    setFixedSize(sizeHint().expandedTo(QSize(860, 330)));
}

// The strip across the top: the program's name and what it is for, white on a blue gradient. Plain labels
// on a gradient palette: rich text and style sheets would each bring a large part of Qt into start-up.
QWidget *frmlogin::buildBanner()
{
    auto *banner = new QWidget;
    banner->setObjectName(QStringLiteral("banner"));
    QLinearGradient gradient(0, 0, 1, 0);
    // Object mode makes the 0 to 1 coordinates span the banner's own width, so the gradient runs
    // edge to edge at any size.
    gradient.setCoordinateMode(QGradient::ObjectMode);
    gradient.setColorAt(0, QColor(0x1f, 0x4e, 0x8c));
    gradient.setColorAt(1, QColor(0x3a, 0x7b, 0xd5));
    QPalette colours = banner->palette();
    colours.setBrush(QPalette::Window, gradient);
    colours.setColor(QPalette::WindowText, Qt::white);
    banner->setPalette(colours);
    // Without auto-fill, the Window brush with the gradient would not be painted.
    banner->setAutoFillBackground(true);

    auto *layout = new QHBoxLayout(banner);
    layout->setContentsMargins(18, 14, 18, 14);
    layout->setSpacing(8);
    const auto addText = [layout](const QString &text, qreal points, bool bold) {
        auto *label = new QLabel(text);
        label->setTextFormat(Qt::PlainText);
        QFont font = label->font();
        font.setPointSizeF(points);
        font.setBold(bold);
        label->setFont(font);
        // Bottom alignment lines up the 16-point name and the 10-point description along their
        // lower edges.
        layout->addWidget(label, 0, Qt::AlignBottom);
    };
    addText(QStringLiteral("NorvaFileManager"), 16, true);
    addText(QStringLiteral("CMS 자동이체 파일관리"), 10, false);
    layout->addStretch(1);
    return banner;
}

QWidget *frmlogin::buildLoginBox()
{
    auto *box = new QGroupBox(QStringLiteral("로그인"));
    auto *form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->setHorizontalSpacing(10);
    form->setVerticalSpacing(10);

    Text1 = new QLineEdit;
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setPlaceholderText(QStringLiteral("아이디를 입력하세요"));
    Text2 = new QLineEdit;
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->setEchoMode(QLineEdit::Password);
    Text2->setPlaceholderText(QStringLiteral("비밀번호를 입력하세요"));
    for (QLineEdit *edit : {Text1, Text2}) {
        edit->setMinimumWidth(170);
        // Lets eventFilter see Enter in both boxes.
        edit->installEventFilter(this);
    }
    form->addRow(QStringLiteral("아이디"), Text1);
    form->addRow(QStringLiteral("비밀번호"), Text2);

    Image1 = new ClickableImage;
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(ClickableImage::buttonFace(QStringLiteral("로그인"), QSize(236, 38), QColor(0x2b, 0x62, 0xb0)));
    Image1->setToolTip(QStringLiteral("로그인"));
    connect(Image1, &ClickableImage::clicked, this, &frmlogin::runLoginAction);

    auto *help = new QLabel(QStringLiteral("문의: 1599-0101"));
    QPalette grey = help->palette();
    grey.setColor(QPalette::WindowText, QColor(0x66, 0x66, 0x66));
    help->setPalette(grey);

    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(14, 16, 14, 12);
    layout->addLayout(form);
    layout->addSpacing(6);
    layout->addWidget(Image1, 0, Qt::AlignHCenter);
    layout->addStretch(1);
    layout->addWidget(help, 0, Qt::AlignRight);
    return box;
}

QWidget *frmlogin::buildNoticeBox()
{
    auto *box = new QGroupBox(QStringLiteral("공지사항"));
    LV1 = new QTreeWidget;
    LV1->setObjectName(QStringLiteral("LV1"));
    LV1->setAlternatingRowColors(true);
    // The notice number (width 0) is kept, not shown.
    ReportListView::setColumns(*LV1, {{QStringLiteral("등록일자"), 1764}, {QStringLiteral("제목"), 8908},
                                      {QStringLiteral("Uid"), 0}});
    // The Uid column is last and must not stretch, or it would become visible; the subject column
    // takes the spare width instead.
    LV1->header()->setStretchLastSection(false);
    LV1->header()->setSectionResizeMode(1, QHeaderView::Stretch);
    LV1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    LV1->setSelectionBehavior(QAbstractItemView::SelectRows);
    LV1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(LV1, &QTreeWidget::itemClicked, this, &frmlogin::openNotice);
    // Lets eventFilter turn Enter or Space on a row into opening it.
    LV1->installEventFilter(this);
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(8, 12, 8, 8);
    layout->addWidget(LV1);
    return box;
}

void frmlogin::fillNotices(const std::vector<NoticeRow> &notices)
{
    QList<ListRow> rows;
    for (const NoticeRow &notice : notices)
        rows.append({notice.key, {notice.regdate, notice.subject, notice.uid}, 1, notice.subject});
    ReportListView::setRows(*LV1, rows, {noticeIcon()});
}

void frmlogin::showStartupOutcome(const StartupOutcome &outcome)
{
    fillNotices(outcome.notices);
    Text1->setText(outcome.idText);
    if (outcome.selectIdText)
        Text1->setSelection(0, static_cast<int>(outcome.idText.size()));
    Text2->setText(outcome.passwordText);
    Text1->setFocus();
}

void frmlogin::runLoginAction()
{
    if (m_loginAction)
        m_loginAction();
}

std::optional<NoticeRow> frmlogin::newestNotice() const
{
    const QTreeWidgetItem *item = LV1->topLevelItem(0);
    if (!item)
        return std::nullopt;
    // Rebuilds a NoticeRow from the row's key and three column texts, in the same field order
    // fillNotices used. Returns nullopt when the list is empty.
    return NoticeRow{ReportListView::keyOf(*item), item->text(0), item->text(1), item->text(2)};
}

void frmlogin::focusBox(LoginOutcome::Focus focus)
{
    if (focus == LoginOutcome::Focus::Id)
        Text1->setFocus();
    else if (focus == LoginOutcome::Focus::Password)
        Text2->setFocus();
}

void frmlogin::openNotice(const QTreeWidgetItem *item)
{
    // Ignores a missing item (currentItem can be null), a row whose number column is empty, and an
    // unset opener.
    if (!item || item->text(2).isEmpty() || !m_noticeOpener)
        return;
    m_noticeOpener(item->text(1), item->text(2));
}

// Enter moves from the ID to the password and logs in from a filled password box; the key itself is
// swallowed either way. In the notice list Enter or Space opens the notice the user is on, as a click does.
bool frmlogin::eventFilter(QObject *watched, QEvent *event)
{
    // Only key presses on the two edits and the list are handled here; everything else goes to the
    // base filter.
    if (event->type() != QEvent::KeyPress || (watched != Text1 && watched != Text2 && watched != LV1))
        return QWidget::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent *>(event)->key();
    // Covers both the main Return key and the keypad Enter.
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (watched == LV1) {
        // Other keys pass through, so arrow navigation in the list still works.
        if (!enter && key != Qt::Key_Space)
            return QWidget::eventFilter(watched, event);
        openNotice(LV1->currentItem());
        return true;
    }
    if (!enter)
        return QWidget::eventFilter(watched, event);
    // The ID is trimmed first, so an ID of only spaces counts as empty.
    const bool idGiven = !Text1->text().trimmed().isEmpty();
    // Example: with ID "abc" and an empty password, Enter in the ID box moves focus to the
    // password. Enter in the empty password box then does nothing. With an empty ID, Enter leaves
    // focus where it is.
    if (watched == Text1 && idGiven)
        Text2->setFocus();
    else if (watched == Text2 && idGiven && !Text2->text().trimmed().isEmpty())
        runLoginAction();
    // Enter is consumed in both boxes even when nothing happens.
    return true;
}

void frmlogin::closeEvent(QCloseEvent *event)
{
    // Runs on every close event, before the base handler, whether or not a login took place.
    if (m_closeHandler)
        m_closeHandler();
    QWidget::closeEvent(event);
}

}  // namespace norva
