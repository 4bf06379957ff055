#pragma once

#include "shell/ChooseFolder.h"
#include "shell/TransmissionMenu.h"

#include <QMainWindow>
#include <QPointer>

class QAction;
class QMdiArea;
class QMdiSubWindow;
class QMenu;

namespace norva {

class AppControl;
class ConfigStore;
class Database;
class Launcher;
class Prompt;
class frmDoc15;
struct SessionState;

// The MDI main window: the settings window inside, the transmission menu, the exit question, and the
// window's placement kept between runs.
class frmMain : public QMainWindow {
    Q_OBJECT
public:
    struct Seams {
        SessionState &session;
        ConfigStore &config;
        Database &central;
        Prompt &prompt;
        AppControl &appControl;
        Launcher &launcher;
        TransmissionWindows transmissionWindows;
        FolderBrowser folderBrowser;
    };

    explicit frmMain(Seams seams, QWidget *parent = nullptr);

    // Puts the window where the user left it at the last run.
    void restorePlacement();
    // Runs once the window is shown: the settings window opens inside it.
    void load();
    void mpop01_Click();
    // "월간 결과 현황": the month's debit and registration results, inside the window.
    void mpop02_Click();
    // Closes the central connection, keeps the placement and ends the program.
    [[noreturn]] void unload();

    QMdiArea *mdiArea = nullptr;
    QMenu *expMnu1 = nullptr;
    QAction *mpop01 = nullptr;
    QAction *expMnu2 = nullptr;
    QAction *expMnu3 = nullptr;
    QMenu *expMnu4 = nullptr;
    QAction *mpop02 = nullptr;

    static QString exitQuestion() { return QStringLiteral("프로그램을 종료 하시겠습니까?"); }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildMenu();
    void openMenuFromKeyboard();
    void placeSubWindow(QMdiSubWindow &sub, const QSize &preferred);

    Seams m;
    TransmissionMenu m_transmission;
    QPointer<frmDoc15> m_settingsWindow;
    QPointer<QWidget> m_monthlyResults;
};

}  // namespace norva
