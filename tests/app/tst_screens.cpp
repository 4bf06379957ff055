// Every window of the program opens inside the available area of a 1024×768 screen, frame included, with its
// controls shown whole within it: the application readied as the program readies it. The suite runs on a real
// display as well (`tst_screens -platform xcb` on a 1024×768 screen with a window manager).
#include "CentreFixture.h"

#include "app/KoreanUi.h"
#include "app/QtPrompt.h"
#include "kftc/frmFileSend_kftc.h"
#include "platform/Clock.h"
#include "relay/frmFileSend.h"
#include "shell/MainWindowPlacement.h"
#include "shell/frmBoard.h"
#include "shell/frmDoc15.h"
#include "shell/frmMain.h"
#include "shell/frmSplash.h"
#include "shell/frmlogin.h"
#include "support/CentralFixture.h"
#include "support/NoLauncher.h"
#include "support/SmallScreen.h"
#include "update/frmDownSub.h"
#include "widgets/ClickableImage.h"
#include "widgets/ScreenFit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>
#include <QTimer>
#include <QTranslator>
#include <QTreeWidget>

using namespace norva;

namespace {

const QRect kScreen(0, 0, 1024, 768);

QString describe(const QWidget &widget)
{
    const auto *button = qobject_cast<const QAbstractButton *>(&widget);
    const auto *label = qobject_cast<const QLabel *>(&widget);
    const QString text = button ? button->text() : label ? label->text() : QString();
    return widget.objectName() + u' ' + text;
}

// No panel the control lies on, nor the window, cuts it.
bool insideItsPanels(const QWidget &control)
{
    const QWidget *window = control.window();
    const QRect place(control.mapTo(window, QPoint(0, 0)), control.size());
    for (const QWidget *panel = control.parentWidget(); panel; panel = panel->parentWidget()) {
        if (!QRect(panel->mapTo(window, QPoint(0, 0)), panel->size()).contains(place))
            return false;
    }
    return true;
}

// What keeps a window or one of its controls from being seen whole on the screen; empty when nothing does. A
// control is seen whole when it shows, no other part of the window cuts it, it has the room its text needs
// and it lies inside the available area.
QString whatIsHidden(const QWidget &window, const QList<const QWidget *> &controls)
{
    if (!kScreen.contains(window.frameGeometry()))
        return QStringLiteral("the frame lies outside the screen: %1,%2 %3x%4")
            .arg(window.frameGeometry().x())
            .arg(window.frameGeometry().y())
            .arg(window.frameGeometry().width())
            .arg(window.frameGeometry().height());
    for (const QWidget *control : controls) {
        if (!control->isVisible())
            return describe(*control) + QStringLiteral(" does not show");
        if (!insideItsPanels(*control))
            return describe(*control) + QStringLiteral(" is cut off");
        const QSize needed = control->minimumSizeHint();
        if (control->width() < needed.width() || control->height() < needed.height())
            return describe(*control) + QStringLiteral(" is squeezed");
        if (!kScreen.contains(QRect(control->mapToGlobal(QPoint(0, 0)), control->size())))
            return describe(*control) + QStringLiteral(" lies off the screen");
    }
    return {};
}

// The window manager of a real display frames and moves a window a moment after it shows.
#define VERIFY_SEEN_WHOLE(window, ...)                                                                     \
    do {                                                                                                 \
        QString hidden;                                                                                  \
        QTRY_VERIFY2((hidden = whatIsHidden(window, __VA_ARGS__)).isEmpty(), qPrintable(hidden));        \
    } while (false)

QList<const QWidget *> buttonsOf(const QMap<int, QPushButton *> &buttons, std::initializer_list<int> indices)
{
    QList<const QWidget *> found;
    for (int index : indices)
        found << buttons.value(index);
    return found;
}

// A logged-in organisation with its program folders in the test's data root.
struct MainRun : test::CentralFixture {
    test::NoLauncher launcher;
    FolderBrowser browse = [](QWidget *, const QString &, const QString &) { return QString(); };

    MainRun()
    {
        session.OrgDbIndex = QStringLiteral("1");
        session.LoginId = QStringLiteral("demo");
        session.AppFolder = env.paths().appFolder;
        session.ServerDateTime = QStringLiteral("26-12-13 10:00:00");
    }

    frmMain::Seams seams() { return {session, config, central, prompt, appControl, launcher, {}, browse}; }
};

}  // namespace

class TstScreens : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void loginWindow();
    void splashAndDownloadWindows();
    void noticeWindow();
    void relayWindow();
    void longMessage();
    void mainWindow_data();
    void mainWindow();
    void kftcWindow_data();
    void kftcWindow();
};

void TstScreens::initTestCase()
{
    QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry(), kScreen);
}

void TstScreens::loginWindow()
{
    frmlogin login;
    login.show();
    QVERIFY(QTest::qWaitForWindowExposed(&login));
    VERIFY_SEEN_WHOLE(login, {login.Text1, login.Text2, login.Image1, login.LV1});
}

void TstScreens::splashAndDownloadWindows()
{
    frmSplash splash;
    splash.show();
    frmDownSub download;
    download.showWindow();
    QVERIFY(QTest::qWaitForWindowExposed(&download));
    VERIFY_SEEN_WHOLE(splash, {splash.Shape1});
    VERIFY_SEEN_WHOLE(download, {download.LBL_Version, download.ProgressBar1});
}

// Placed at the screen's corner, as the notice list opens it.
void TstScreens::noticeWindow()
{
    test::CentralFixture run;
    frmBoard board(run.config.userSettings(), run.prompt);
    board.setNotice(QStringLiteral("점검 안내"), QStringLiteral("http://127.0.0.1:1/none"), 57);
    board.move(0, 0);
    board.show();
    QVERIFY(QTest::qWaitForWindowExposed(&board));
    VERIFY_SEEN_WHOLE(board, {board.LBL_Subject, board.Check1, board.img2});
}

// Its size is its own; the load step, which reads the relay tables, changes nothing of it.
void TstScreens::relayWindow()
{
    test::CentralFixture run;
    frmFileSend window(run.central, run.prompt, run.session, QStringLiteral("relay"));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    VERIFY_SEEN_WHOLE(window, {window.img2, window.scrBTN[0], window.LV1, window.LV2});
}

// As long as the program's longest message: a file's first 15 problems and 5 notes, with their heads and the question.
void TstScreens::longMessage()
{
    QStringList lines{QStringLiteral("[EB13121301] 파일에 오류가 40건 있습니다."), QString()};
    for (int line = 1; line <= 15; ++line)
        lines << QStringLiteral("%1번 레코드 금액 : 12A4 (올바른 값 : 숫자 13자리)").arg(line + 1);
    lines << QStringLiteral("… 외 25건") << QString()
          << QStringLiteral("참고 5건 (금결원 형식에서 자리를 추정한 항목이라 오류로 세지 않았습니다)");
    for (int line = 1; line <= 5; ++line)
        lines << QStringLiteral("%1번 레코드 일련번호 : 0000000 (올바른 값 : %1)").arg(line + 1);
    lines << QString() << QStringLiteral("그래도 전송 하시겠습니까?");
    QString hidden = QStringLiteral("no message box opened");
    QTimer::singleShot(0, [&hidden] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        hidden = whatIsHidden(*box, {box->button(QMessageBox::Ok)});
        box->accept();
    });
    QtPrompt().inform(lines.join(u'\n'), QStringLiteral("확인"));
    QVERIFY2(hidden.isEmpty(), qPrintable(hidden));
}

void TstScreens::mainWindow_data()
{
    QTest::addColumn<int>("state");
    QTest::newRow("left larger on a larger screen") << int(MainWindowPlacement::Normal);
    QTest::newRow("left maximised") << int(MainWindowPlacement::Maximised);
}

// The placement kept from a larger screen, then the settings window inside and the monthly results beside it.
void TstScreens::mainWindow()
{
    QFETCH(int, state);
    MainRun run;
    QVERIFY(SaveMainWindowPlacement(run.config.userSettings(), {state, QRect(100, 60, 1280, 1000)}));
    frmMain main(run.seams());
    main.restorePlacement();
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    // The window manager keeps a window at its minimum size, maximised or not.
    QTRY_VERIFY(kScreen.size().expandedTo(main.minimumSize() + main.frameGeometry().size() - main.geometry().size()) ==
                kScreen.size());
    main.load();
    main.mpop02_Click();
    const QList<QMdiSubWindow *> subWindows = main.mdiArea->subWindowList();
    QCOMPARE(subWindows.size(), 2);
    auto *settings = qobject_cast<frmDoc15 *>(subWindows[0]->widget());
    QVERIFY(settings);
    for (QMdiSubWindow *sub : subWindows)
        QVERIFY2(main.mdiArea->viewport()->rect().contains(sub->geometry()), qPrintable(sub->windowTitle()));
    main.mdiArea->setActiveSubWindow(subWindows[0]);
    QList<const QWidget *> controls = buttonsOf(settings->scrBTN, {0, 1, 2, 5});
    controls << settings->inidta[0] << settings->Check1[0];
    VERIFY_SEEN_WHOLE(main, controls);
}

void TstScreens::kftcWindow_data()
{
    QTest::addColumn<bool>("admin");  // with the maintenance button beside the send tools
    QTest::newRow("organisation") << false;
    QTest::newRow("administration mode") << true;
}

// Every view of the transmission window, with its buttons and counts.
void TstScreens::kftcWindow()
{
    QFETCH(bool, admin);
    test::CentralFixture run;
    test::CentreFixture centre;
    test::NoLauncher launcher;
    const SystemClock clock;
    run.session.LoginId = QStringLiteral("demo");
    run.session.OrgDbIndex = QStringLiteral("1");
    run.session.OrgCode = QString::fromLatin1(test::CentreFixture::kOrgCode);
    run.session.BankCodeSet = QStringLiteral("bank");
    run.session.BackupFolder = run.env.root() + QStringLiteral("/fileback");
    run.session.AdminMode = admin;
    QDir().mkpath(run.session.BackupFolder);
    QVERIFY(run.connect());
    frmFileSend_kftc window({run.session, run.central, run.prompt, run.appControl, clock, launcher,
                             run.env.paths().dataRoot, test::CentreFixture::libraryPath()});
    QVERIFY(window.Form_Load());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.Form_Activate();
    const QList<const QWidget *> menu(window.scrBTN_menu.begin(), window.scrBTN_menu.end());
    struct View {
        int menuIndex;
        QList<const QWidget *> controls;
    };
    const std::array<View, 4> views{{
        {1, buttonsOf(window.scrBTN, {2, 5, 6, 8}) << window.CmB_Send << window.LBL_RecvCnt << window.LBL_RecvCplCnt},
        {0, buttonsOf(window.scrBTN, {1, 3, 4}) << window.Check1 << window.LBL_SendCnt << window.LBL_SendCplCnt},
        {2, buttonsOf(window.scrBTN, {10, 11, 7}) << window.LBL_SearchCnt << window.Txt_Remove << window.Txt_CmsStatus},
        {4, buttonsOf(window.scrBTN, {0}) << window.Text1},
    }};
    for (const View &view : views) {
        window.scrBTN_menu_Click(view.menuIndex);
        QList<const QWidget *> controls = menu + view.controls;
        if (admin && view.menuIndex == 0)
            controls << window.Command2;
        VERIFY_SEEN_WHOLE(window, controls);
    }
}

namespace {

// As the program readies itself.
void prepare(QApplication &app)
{
    static QTranslator translator;
    UseKoreanUi(app, translator);
    fitWindowsAsTheyOpen(app);
}

}  // namespace

NORVA_SMALL_SCREEN_MAIN(TstScreens, prepare)
#include "tst_screens.moc"
