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

}  // namespace norva
