#include "widgets/DialogGuards.h"

#include "platform/Prompt.h"

#include <QPushButton>

#include <algorithm>

namespace norva {

bool hasBusyChildWindow(const QWidget &window)
{
    const QList<QWidget *> children = window.findChildren<QWidget *>();
    return std::any_of(children.begin(), children.end(), [](const QWidget *child) {
        const auto *busy = dynamic_cast<const BusyWindow *>(child);
        return busy && busy->isBusy();
    });
}

void informCloseRefused(Prompt &prompt)
{
    prompt.inform(QStringLiteral("작업 중 화면 종료 불가"), QStringLiteral("확인"));
}

void clearDefaultButtons(QWidget &dialog)
{
    for (QPushButton *button : dialog.findChildren<QPushButton *>()) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
}

}  // namespace norva
