#pragma once

#include "shell/ChooseFolder.h"
#include "shell/ProgramSettings.h"
#include "widgets/BusyState.h"
#include "widgets/DialogGuards.h"

#include <QMap>
#include <QWidget>

#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace norva {

class ConfigStore;

// "프로그램 설정": the usage guide, the three folders and the open-after-login option. While a change is
// applied (the folder browser, the database, its message) the settings are inert and the window does not close.
class frmDoc15 : public QWidget, public BusyWindow {
    Q_OBJECT
public:
    frmDoc15(SessionState &session, ConfigStore &config, Database &db, Prompt &prompt, FolderBrowser browse,
             QWidget *parent = nullptr);

    QLabel *Label5 = nullptr;
    std::array<QLineEdit *, 3> inidta{};
    QMap<int, QPushButton *> scrBTN;  // 0 to 2 choose the folder of inidta(index); 5 applies Check1(0)
    std::array<QCheckBox *, 1> Check1{};

    bool isBusy() const override { return m_work.isBusy(); }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QWidget *buildGuide();
    QWidget *buildSettings();
    void scrBTN_Click(int index);

    SessionState &m_session;
    ConfigStore &m_config;
    ProgramSettings m_settings;
    Prompt &m_prompt;
    FolderBrowser m_browse;
    BusyState m_work;
    std::array<QString, 3> m_shownFolders;  // what each box showed before its button was clicked
};

}  // namespace norva
