#include "widgets/DialogGuards.h"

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

void clearDefaultButtons(QWidget &dialog)
{
    for (QPushButton *button : dialog.findChildren<QPushButton *>()) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
}

}  // namespace norva
