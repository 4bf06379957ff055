/*
 * Asks a FolderBrowser for a folder and shows the result in a line edit. QtFolderBrowser wraps
 * Qt's directory dialog, and any other browser with the same signature can be passed in its place.
 */
#include "shell/ChooseFolder.h"

#include "shell/ProgramSettings.h"

#include <QFileDialog>
#include <QLineEdit>

namespace norva {

FolderBrowser QtFolderBrowser()
{
    return [](QWidget *owner, const QString &title, const QString &startFolder) {
        return QFileDialog::getExistingDirectory(owner, title, startFolder);
    };
}

void ChooseFolder(QLineEdit *textBox, QWidget *owner, const QString &driveRoot, const FolderBrowser &browse)
{
    const QString chosen = browse(owner, QStringLiteral("대상 폴더를 선택 하십시오."),
                                  ProgramSettings::BrowserStartFolder(textBox->text(), driveRoot));
    if (!chosen.isEmpty())
        showFolderInBox(textBox, chosen.section(QChar(u'\0'), 0, 0));
}

void showFolderInBox(QLineEdit *textBox, const QString &folder)
{
    textBox->setText(folder);
    textBox->setCursorPosition(0);
    textBox->setToolTip(folder);
}

}  // namespace norva
