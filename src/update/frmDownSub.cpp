/*
 * Builds the download window as a four-row grid: the installed version in bold, the status text
 * beside a right-aligned percentage, a progress bar from 0 to 100 without its own text, and a grey
 * byte count. The DownloadView calls only set these widgets' texts and value, show or hide the
 * window, and keep it from closing while busy.
 */
#include "update/frmDownSub.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>

namespace norva {

frmDownSub::frmDownSub(QWidget *parent) : QWidget(parent, Qt::Dialog)
{
    setObjectName(QStringLiteral("frmDownSub"));
    setWindowTitle(QStringLiteral("NorvaFileManager"));

    LBL_Version = new QLabel;
    LBL_Version->setObjectName(QStringLiteral("LBL_Version"));
    QFont bold = LBL_Version->font();
    bold.setBold(true);
    LBL_Version->setFont(bold);
    LBL_Status = new QLabel;
    LBL_Status->setObjectName(QStringLiteral("LBL_Status"));
    LBL_Percent = new QLabel;
    LBL_Percent->setObjectName(QStringLiteral("LBL_Percent"));
    LBL_Percent->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    LBL_Bytes = new QLabel;
    LBL_Bytes->setObjectName(QStringLiteral("LBL_Bytes"));
    QPalette grey = LBL_Bytes->palette();
    grey.setColor(QPalette::WindowText, QColor(0x66, 0x66, 0x66));
    LBL_Bytes->setPalette(grey);
    ProgressBar1 = new QProgressBar;
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);

    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(16, 14, 16, 14);
    layout->setVerticalSpacing(8);
    layout->addWidget(LBL_Version, 0, 0, 1, 2);
    layout->addWidget(LBL_Status, 1, 0);
    layout->addWidget(LBL_Percent, 1, 1);
    layout->addWidget(ProgressBar1, 2, 0, 1, 2);
    layout->addWidget(LBL_Bytes, 3, 0, 1, 2);
    // At least 420 by 130 pixels, larger if the contents need it, and fixed so the user cannot
    // resize it.
    setFixedSize(sizeHint().expandedTo(QSize(420, 130)));
}

void frmDownSub::showInstalledStamp(const QString &text)
{
    LBL_Version->setText(text);
}

void frmDownSub::showStatus(const QString &text)
{
    LBL_Status->setText(text);
}

void frmDownSub::showProgress(int percent, const QString &percentText, const QString &bytesText)
{
    LBL_Percent->setText(percentText);
    LBL_Bytes->setText(bytesText);
    ProgressBar1->setValue(percent);
}

void frmDownSub::showWindow()
{
    show();
    // raise brings an already shown window in front of the others.
    raise();
}

void frmDownSub::hideWindow()
{
    hide();
}

void frmDownSub::setBusyPointer(bool busy)
{
    // Each busy call pushes a wait cursor onto Qt's override stack and each non-busy call pops
    // one, so nested pairs restore the pointer only at the outermost end.
    m_busyDepth += busy ? 1 : -1;
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void frmDownSub::closeEvent(QCloseEvent *event)
{
    // A close request while busy is ignored, so the window stays up until the check is done.
    if (m_busyDepth > 0)
        event->ignore();
    else
        QWidget::closeEvent(event);
}

}  // namespace norva
