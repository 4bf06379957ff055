/*
 * Gives busy windows their default answer to a close request, lets a window ask its busy children
 * to close, holds the refusal message, and strips default status from a dialog's push buttons.
 */
#include "widgets/DialogGuards.h"

#include "platform/Prompt.h"

#include <QPushButton>

#include <algorithm>

namespace norva {

bool BusyWindow::closeWhileBusy(Prompt &prompt)
{
    informCloseRefused(prompt);
    return false;
}

bool closeBusyChildWindows(const QWidget &window, Prompt &prompt)
{
    const QList<QWidget *> children = window.findChildren<QWidget *>();
    // findChildren searches every level below the window, and std::all_of stops at the first child
    // that stays.
    return std::all_of(children.begin(), children.end(), [&prompt](QWidget *child) {
        auto *busy = dynamic_cast<BusyWindow *>(child);
        // A child that is not a BusyWindow (the cast gives null) or is idle counts as closed.
        return !busy || !busy->isBusy() || busy->closeWhileBusy(prompt);
    });
}

void informCloseRefused(Prompt &prompt)
{
    prompt.notify(QStringLiteral("작업 중 화면 종료 불가"), QStringLiteral("확인"));
}

void clearDefaultButtons(QWidget &dialog)
{
    for (QPushButton *button : dialog.findChildren<QPushButton *>()) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
}

}  // namespace norva
