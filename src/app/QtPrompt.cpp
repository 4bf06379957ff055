#include "app/QtPrompt.h"

#include <QApplication>
#include <QMessageBox>

namespace norva {

void QtPrompt::inform(const QString &text, const QString &title)
{
    QMessageBox::information(QApplication::activeWindow(), title, text, QMessageBox::Ok);
}

bool QtPrompt::ask(const QString &text, const QString &title)
{
    return QMessageBox::question(QApplication::activeWindow(), title, text, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::Yes) == QMessageBox::Yes;
}

bool QtPrompt::askDefaultNo(const QString &text, const QString &title)
{
    return QMessageBox::question(QApplication::activeWindow(), title, text, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
}

// Modal to the window it speaks for, shown without a loop of its own, so the work under way goes on.
void QtPrompt::notify(const QString &text, const QString &title)
{
    auto *box = new QMessageBox(QMessageBox::Information, title, text, QMessageBox::Ok, QApplication::activeWindow());
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

}  // namespace norva
