#pragma once

#include <QString>

namespace norva {

class CmsFolders;
class Eb11Workbook;
class Prompt;

// An expired EB11 file is kept in the backup tree's ExpiredEB11 folder under its "ExpiredEB11" name and
// turned into its workbook. KFTC marks it received as soon as the module has it, so no later receive offers
// it again: a handling cut short (the program killed between the receive, the move and the workbook) must
// be finished from what it left. Before the module is asked for the file, a hidden note ".pending-EB11MMDD"
// in the ExpiredEB11 folder names the copy the file is to become; it goes once the workbook is whole. Every
// refresh of the received list first finishes what such notes name, before the list's checks could take a
// received expired file in the working folder for an ordinary one.
class ExpiredEb11Files {
public:
    ExpiredEb11Files(const CmsFolders &folders, Eb11Workbook &workbook, Prompt &prompt);

    // Before the module call for `name` (an EB11 file name): the note. False only for a name that is no EB11
    // file name; a note that cannot be written does not hold the receive back.
    bool startReceiving(const QString &name);
    // The module call failed: nothing was received, and KFTC still offers the file.
    void receiveFailed(const QString &name);
    // The module call went through: the received file moves under its kept name and its workbook is made.
    // A failure is told to the user; the note stays, so the next refresh tries again.
    void keepReceived(const QString &name);
    // Finishes every handling a note names, and removes the temporary files killed writes left in the
    // ExpiredEB11 folder and the workbook folder.
    void finishCutShort();

    static QString noteName(const QString &name) { return QStringLiteral(".pending-") + name; }

private:
    QString notePath(const QString &name) const;
    QString keptName(const QString &name) const;
    void finish(const QString &name, QString copyName, bool justReceived);
    QString keptCopyOf(const QString &received, const QString &keptBase) const;
    QString failedMessage(const QString &name) const;

    const CmsFolders &m_folders;
    Eb11Workbook &m_workbook;
    Prompt &m_prompt;
};

}  // namespace norva
