/*
 * Shows one notice in a frameless dialog with three parts stacked top to bottom: a title strip
 * that holds the subject and drags the window, a web view that loads the notice page, and a footer
 * with a checkbox and a close image. setNotice fills the subject, the page and the notice number.
 * Whenever the dialog finishes, the handler connected in the constructor passes the checkbox state
 * and the stored number to RememberNoticeChoice. If setNotice was never called, that number is
 * still 0.
 */
#include "shell/frmBoard.h"

#include "config/ConfigStore.h"
#include "platform/Prompt.h"
#include "shell/NoticeBoard.h"
#include "widgets/ClickableImage.h"
#include "widgets/WebView.h"
#include "widgets/WindowDrag.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace norva {

frmBoard::frmBoard(UserSettings &settings, Prompt &prompt, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_settings(settings), m_prompt(prompt)
{
    setObjectName(QStringLiteral("frmBoard"));
    setWindowTitle(QStringLiteral("공지사항"));
    setStyleSheet(QStringLiteral("QDialog#frmBoard { border: 1px solid #1f4e8c; background: white; }"));
    auto *layout = new QVBoxLayout(this);
    // One-pixel margins leave the 1px border from the style sheet visible, so the children do not
    // paint over it.
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    layout->addWidget(buildTitleStrip());
    WebBrowser = new WebView;
    WebBrowser->setObjectName(QStringLiteral("WebBrowser"));
    // Stretch 1 gives the web view all extra height; the strip and footer keep their natural size.
    layout->addWidget(WebBrowser, 1);
    layout->addWidget(buildFooter());
    resize(560, 480);

    // Runs however the dialog ends, whether through the close image, accept or reject, and reads
    // the checkbox and noticeNumber at that moment. ConfigStore::reportWrite receives the outcome
    // together with the prompt.
    connect(this, &QDialog::finished, this,
            [this] { ConfigStore::reportWrite(m_prompt, RememberNoticeChoice(m_settings, Check1->isChecked(), noticeNumber)); });
}

QWidget *frmBoard::buildTitleStrip()
{
    auto *strip = new QWidget;
    strip->setObjectName(QStringLiteral("titleStrip"));
    strip->setStyleSheet(QStringLiteral("QWidget#titleStrip { background: #1f4e8c; } QLabel { color: white; }"));
    auto *layout = new QHBoxLayout(strip);
    layout->setContentsMargins(10, 6, 10, 6);
    Image1 = new QLabel(QStringLiteral("공지사항"));
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setStyleSheet(QStringLiteral("font-weight: bold;"));
    // The move cursor shows that dragging this label moves the frameless window.
    Image1->setCursor(Qt::SizeAllCursor);
    WindowDrag::install(Image1);
    LBL_Subject = new QLabel;
    LBL_Subject->setObjectName(QStringLiteral("LBL_Subject"));
    // Plain text keeps a subject containing markup from being rendered as rich text.
    LBL_Subject->setTextFormat(Qt::PlainText);
    layout->addWidget(Image1);
    layout->addWidget(LBL_Subject, 1);
    return strip;
}

QWidget *frmBoard::buildFooter()
{
    auto *footer = new QWidget;
    auto *layout = new QHBoxLayout(footer);
    layout->setContentsMargins(10, 6, 10, 6);
    Check1 = new QCheckBox(QStringLiteral("다음에 표시 않함."));
    Check1->setObjectName(QStringLiteral("Check1"));
    img2 = new ClickableImage;
    img2->setObjectName(QStringLiteral("img2"));
    img2->setPixmap(ClickableImage::buttonFace(QStringLiteral("닫기"), QSize(72, 26), QColor(0x55, 0x5f, 0x6d)));
    // Closing ends the dialog, which triggers the finished handler and saves the checkbox choice.
    connect(img2, &ClickableImage::clicked, this, &QDialog::close);
    layout->addWidget(Check1);
    layout->addStretch(1);
    layout->addWidget(img2);
    return footer;
}

void frmBoard::setNotice(const QString &subject, const QString &pageUrl, qint32 number)
{
    LBL_Subject->setText(subject);
    WebBrowser->setUrl(QUrl(pageUrl));
    // Kept only for the finished handler, which saves the choice under this number.
    noticeNumber = number;
}

}  // namespace norva
