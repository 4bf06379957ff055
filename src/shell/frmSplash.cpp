/*
 * Borderless splash window with a blinking dot beside a wait message. A timer toggles the dot's
 * visibility every kBlinkMilliseconds; with 500 ms the dot shows for half a second and hides for
 * half a second. closeEvent stops the timer.
 */
#include "shell/frmSplash.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>

namespace norva {

frmSplash::frmSplash(QWidget *parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmSplash"));
    setStyleSheet(QStringLiteral("QWidget#frmSplash { background: #f4f7fb; border: 2px solid #1f4e8c; }"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(20, 18, 24, 18);
    layout->setSpacing(14);
    Shape1 = new QFrame;
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setFixedSize(16, 16);
    Shape1->setStyleSheet(QStringLiteral("background: #3a7bd5; border-radius: 8px;"));
    auto *label = new QLabel(QStringLiteral("프로그램이 처음 실행 되었습니다. 초기화중입니다. 잠시만 기다려 주십시오."));
    layout->addWidget(Shape1);
    layout->addWidget(label, 1);

    // Parented to the window, so it is deleted with it.
    Timer1 = new QTimer(this);
    Timer1->setInterval(kBlinkMilliseconds);
    // A hidden shape keeps its place in the layout, so the text does not jump while it blinks.
    QSizePolicy keepSpace = Shape1->sizePolicy();
    keepSpace.setRetainSizeWhenHidden(true);
    Shape1->setSizePolicy(keepSpace);
    connect(Timer1, &QTimer::timeout, this, [this] { Shape1->setVisible(!Shape1->isVisible()); });
    Timer1->start();
    // Sizes the window to fit the dot, the message and the margins.
    adjustSize();
}

void frmSplash::closeEvent(QCloseEvent *event)
{
    // Stops the blinking once the window closes.
    Timer1->stop();
    QWidget::closeEvent(event);
}

}  // namespace norva
