#pragma once

#include <QString>

#include <functional>

class QLineEdit;
class QWidget;

namespace norva {

// The folder browser: owner, title and start folder; the chosen folder, or empty when cancelled.
using FolderBrowser = std::function<QString(QWidget *owner, const QString &title, const QString &startFolder)>;

FolderBrowser QtFolderBrowser();

// Puts a folder into its text box so that its start shows (the end of a long path scrolls out of sight, not
// the start), with the whole path as the box's tip.
void showFolderInBox(QLineEdit *textBox, const QString &folder);

// Lets the user pick a folder for a text box, starting at its folder (or at the drive root when it is
// empty); cancelling leaves the box as it was.
void ChooseFolder(QLineEdit *textBox, QWidget *owner, const QString &driveRoot, const FolderBrowser &browse);

}  // namespace norva
