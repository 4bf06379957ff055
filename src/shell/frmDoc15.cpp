/*
 * Program settings window. A plain-text guide sits on the left; on the right are three read-only
 * folder boxes, each with a change button, plus an option checkbox and an apply button. Every
 * button is routed by its scrBTN key to scrBTN_Click. That call holds a BusyState::Operation for
 * its whole run, so the settings group, registered as inert, stays inactive and closeEvent refuses
 * to close. Folder changes go through ChooseFolder and then ProgramSettings. m_shownFolders keeps
 * the last accepted text of each box, so a refused change can be put back.
 */
#include "shell/frmDoc15.h"

#include "config/ConfigStore.h"
#include "config/SessionState.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace norva {

// Member order matters: m_settings is built from the prompt parameter, and m_browse takes
// ownership of the browser callable.
frmDoc15::frmDoc15(SessionState &session, ConfigStore &config, Database &db, Prompt &prompt, FolderBrowser browse,
                   QWidget *parent)
    : QWidget(parent), m_session(session), m_config(config), m_settings(session, config, db, prompt), m_prompt(prompt),
      m_browse(std::move(browse))
{
    setObjectName(QStringLiteral("frmDoc15"));
    setWindowTitle(QStringLiteral("프로그램 설정"));
    setWindowIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 10, 14, 14);
    layout->setSpacing(10);
    auto *path = new QLabel(QStringLiteral("▶  기초환경 > 프로그램 설정"));
    path->setStyleSheet(QStringLiteral("color: #1f4e8c; font-weight: bold;"));
    layout->addWidget(path);
    auto *body = new QHBoxLayout;
    body->setSpacing(14);
    body->addWidget(buildGuide(), 3);
    QWidget *settings = buildSettings();
    // Only the settings group goes inert while busy; the guide stays readable.
    m_work.setInertWhileBusy({settings});
    body->addWidget(settings, 2);
    layout->addLayout(body, 1);

    // Indices 0, 1 and 2 match the buttons and the three apply branches in scrBTN_Click. Each box
    // starts with the session's value, and that value is also the first fallback for a refused
    // change.
    const std::array<QString, 3> folders = {m_session.ExcelFolder, m_session.BackupFolder, m_session.LedraFolder};
    for (std::size_t i = 0; i < folders.size(); ++i) {
        showFolderInBox(inidta[i], folders[i]);
        m_shownFolders[i] = folders[i];
    }
    if (m_session.BranchIndex > 0)
        Check1[0]->setEnabled(false);
    // Label5 is plain text, so the guide is shown verbatim.
    Label5->setText(ProgramSettings::Guide());
}

QWidget *frmDoc15::buildGuide()
{
    auto *box = new QGroupBox(QStringLiteral("◈ 프로그램 사용방법"));
    Label5 = new QLabel;
    Label5->setObjectName(QStringLiteral("Label5"));
    Label5->setTextFormat(Qt::PlainText);
    Label5->setWordWrap(true);
    Label5->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto *layout = new QVBoxLayout(box);
    layout->addWidget(Label5, 1);
    return box;
}

QWidget *frmDoc15::buildSettings()
{
    auto *box = new QGroupBox(QStringLiteral("◈ 프로그램 설정"));
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(8);
    const std::array<QString, 3> captions = {QStringLiteral("엑셀저장 폴더"), QStringLiteral("CMS파일 백업폴더"),
                                             QStringLiteral("Ledra2 실행폴더")};
    for (int i = 0; i < 3; ++i) {
        // A reference into the array, so the assignment below fills inidta itself.
        QLineEdit *&edit = inidta[static_cast<std::size_t>(i)];
        edit = new QLineEdit;
        edit->setObjectName(QStringLiteral("inidta_%1").arg(i));
        // Read-only, so only the folder chooser changes the text.
        edit->setReadOnly(true);
        auto *button = new QPushButton(QStringLiteral("변경"));
        button->setObjectName(QStringLiteral("scrBTN_%1").arg(i));
        scrBTN.insert(i, button);
        // For box i, the caption takes row 2i across both columns, and the edit and button share
        // row 2i+1. For example, i = 2 gives caption row 4 and controls in row 5.
        grid->addWidget(new QLabel(captions[static_cast<std::size_t>(i)]), i * 2, 0, 1, 2);
        grid->addWidget(edit, i * 2 + 1, 0);
        grid->addWidget(button, i * 2 + 1, 1);
    }
    auto *warning = new QLabel(QStringLiteral("※ 폴더의 위치는 가급적 변경하지 마십시오."));
    warning->setStyleSheet(QStringLiteral("color: #c0392b;"));
    Check1[0] = new QCheckBox(QStringLiteral("로그인 후 송수신프로그램 바로 실행"));
    Check1[0]->setObjectName(QStringLiteral("Check1_0"));
    auto *apply = new QPushButton(QStringLiteral("적용"));
    apply->setObjectName(QStringLiteral("scrBTN_5"));
    // Key 5 rather than 3; scrBTN_Click treats 5 as the apply button and every other key as a
    // folder index.
    scrBTN.insert(5, apply);
    auto *option = new QHBoxLayout;
    option->addWidget(Check1[0], 1);
    option->addWidget(apply);

    auto *layout = new QVBoxLayout(box);
    layout->addLayout(grid);
    layout->addWidget(warning);
    layout->addSpacing(8);
    layout->addLayout(option);
    layout->addStretch(1);
    // Connected after all four buttons are in the map; each lambda copies its own key.
    for (auto it = scrBTN.cbegin(); it != scrBTN.cend(); ++it)
        connect(it.value(), &QPushButton::clicked, this, [this, index = it.key()] { scrBTN_Click(index); });
    return box;
}

void frmDoc15::closeEvent(QCloseEvent *event)
{
    // While a change is in progress, the close is refused with a message and the window stays.
    if (isBusy()) {
        informCloseRefused(m_prompt);
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void frmDoc15::scrBTN_Click(int index)
{
    // Held until the function returns, covering the folder browser, the database write and any
    // message it shows.
    const BusyState::Operation work(m_work);
    if (index == 5) {
        m_settings.applyLedraOpen(Check1[0]->isChecked());
        return;
    }
    // Only keys 0, 1 and 2 reach this point, so the index is a valid box.
    const auto box = static_cast<std::size_t>(index);
    ChooseFolder(inidta[box], this, m_config.SystemDriveRoot(), m_browse);
    const QString text = inidta[box]->text();
    bool applied = false;
    // The Excel and backup branches also receive the folder shown before the click; the Ledra
    // branch receives only the new text.
    if (index == 0)
        applied = m_settings.applyExcelFolder(text, m_shownFolders[box]);
    else if (index == 1)
        applied = m_settings.applyBackupFolder(text, m_shownFolders[box]);
    else
        applied = m_settings.applyLedraFolder(text);
    // A folder that could not be kept is not shown as chosen.
    if (applied)
        m_shownFolders[box] = text;
    else
        showFolderInBox(inidta[box], m_shownFolders[box]);
}

}  // namespace norva
