#include "shell/frmMain.h"

#include "db/Database.h"
#include "platform/AppControl.h"
#include "platform/Prompt.h"
#include "config/ConfigStore.h"
#include "config/SessionState.h"
#include "shell/MainWindowPlacement.h"
#include "cmsfiles/frmMonthlyResults.h"
#include "shell/frmDoc15.h"
#include "widgets/DialogGuards.h"
#include "widgets/Twips.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QProxyStyle>
#include <QShortcut>

namespace norva {
namespace {

class MenuBarKeyboardStyle final : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == SH_MenuBar_AltKeyNavigation)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

}  // namespace

frmMain::frmMain(Seams seams, QWidget *parent)
    : QMainWindow(parent), m(std::move(seams)),
      m_transmission(m.session, m.config, m.central, m.prompt, m.launcher, m.transmissionWindows)
{
    setObjectName(QStringLiteral("frmMain"));
    setMinimumSize(twips(15360), twips(11520));
    mdiArea = new QMdiArea;
    mdiArea->setObjectName(QStringLiteral("mdiArea"));
    mdiArea->setBackground(QColor(0xe9, 0xed, 0xf2));
    mdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(mdiArea);
    buildMenu();
}

void frmMain::buildMenu()
{
    expMnu1 = menuBar()->addMenu(QStringLiteral("기초환경(&E)"));
    expMnu1->setObjectName(QStringLiteral("expMnu1"));
    mpop01 = expMnu1->addAction(QStringLiteral("프로그램 설정"), this, &frmMain::mpop01_Click);
    mpop01->setObjectName(QStringLiteral("mpop01"));
    expMnu2 = menuBar()->addAction(QStringLiteral("파일송수신(&S)"));
    expMnu2->setObjectName(QStringLiteral("expMnu2"));
    connect(expMnu2, &QAction::triggered, this, [this] { m_transmission.expMnu2_Click(); });
    expMnu4 = menuBar()->addMenu(QStringLiteral("조회(&R)"));
    expMnu4->setObjectName(QStringLiteral("expMnu4"));
    mpop02 = expMnu4->addAction(frmMonthlyResults::caption(), this, &frmMain::mpop02_Click);
    mpop02->setObjectName(QStringLiteral("mpop02"));
    expMnu3 = menuBar()->addAction(QStringLiteral("종료(&X)"));
    expMnu3->setObjectName(QStringLiteral("expMnu3"));
    connect(expMnu3, &QAction::triggered, this, &QWidget::close);
    // F10 and the underlined letters put the menu bar in its keyboard mode, as desktop programs do: arrows, Enter,
    // Esc and the letters work there. Qt's menu bar has that mode only where the style asks for it.
    auto *keyboardStyle = new MenuBarKeyboardStyle;
    keyboardStyle->setParent(menuBar());
    menuBar()->setStyle(keyboardStyle);
    auto *menuKey = new QShortcut(QKeySequence(Qt::Key_F10), this);
    connect(menuKey, &QShortcut::activated, this, &frmMain::openMenuFromKeyboard);
}

// Qt's menu bar takes the keyboard (arrows, Enter, Esc, letters) when a menu is opened by its underlined letter,
// and has no other public way in: F10 gives the first menu's letter where the keys go now.
void frmMain::openMenuFromKeyboard()
{
    const QKeyCombination letter = QKeySequence::mnemonic(expMnu1->title())[0];
    QWidget *keys = QApplication::focusWidget() ? QApplication::focusWidget() : this;
    QKeyEvent press(QEvent::KeyPress, letter.key(), letter.keyboardModifiers());
    QCoreApplication::sendEvent(keys, &press);
}

void frmMain::restorePlacement()
{
    const auto placement = LoadMainWindowPlacement(m.config.userSettings());
    if (!placement)
        return;
    setGeometry(placement->normalGeometry);
    if (placement->state == MainWindowPlacement::Maximised)
        setWindowState(windowState() | Qt::WindowMaximized);
}

void frmMain::load()
{
    mpop01_Click();
    m.appControl.pumpEvents();
}

void frmMain::mpop01_Click()
{
    if (!m_settingsWindow) {
        m_settingsWindow = new frmDoc15(m.session, m.config, m.central, m.prompt, m.folderBrowser);
        QMdiSubWindow *sub = mdiArea->addSubWindow(m_settingsWindow);
        placeSubWindow(*sub, sub->sizeHint().expandedTo(QSize(900, 560)));
    }
    m_settingsWindow->show();
    mdiArea->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(m_settingsWindow->parentWidget()));
}

void frmMain::mpop02_Click()
{
    if (!m_monthlyResults) {
        // The month of the server's date at login.
        const QDate today = QDate::fromString(m.session.ServerDateTime.left(8), QStringLiteral("yy-MM-dd")).addYears(100);
        m_monthlyResults = new frmMonthlyResults(m.session, m.config.SystemDriveRoot(),
                                                 today.isValid() ? today : QDate::currentDate());
        placeSubWindow(*mdiArea->addSubWindow(m_monthlyResults), QSize(960, 640));
    }
    m_monthlyResults->show();
    mdiArea->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(m_monthlyResults->parentWidget()));
}

// At the area's top left, no larger than the area: on a small screen a sub-window whose controls need more
// room than there is scrolls with the area.
void frmMain::placeSubWindow(QMdiSubWindow &sub, const QSize &preferred)
{
    sub.setAttribute(Qt::WA_DeleteOnClose);
    sub.setGeometry(QRect(QPoint(0, 0), preferred.boundedTo(mdiArea->viewport()->size())));
}

void frmMain::closeEvent(QCloseEvent *event)
{
    // A transmission window in the middle of its work would be torn down with the program: each says why it
    // stays, or closes where its work goes on without it.
    if (!closeBusyChildWindows(*this, m.prompt)) {
        event->ignore();
        return;
    }
    if (!m.prompt.ask(exitQuestion())) {
        event->ignore();
        return;
    }
    m.appControl.pumpEvents();
    unload();
}

void frmMain::unload()
{
    m.central.close();
    MainWindowPlacement placement;
    placement.state = isMinimized()   ? MainWindowPlacement::Minimised
                      : isMaximized() ? MainWindowPlacement::Maximised
                                      : MainWindowPlacement::Normal;
    placement.normalGeometry = normalGeometry();
    ConfigStore::reportWrite(m.prompt, SaveMainWindowPlacement(m.config.userSettings(), placement));
    m.appControl.endProgram();
}

}  // namespace norva
