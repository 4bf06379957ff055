/*
 * Tests the notice parts of the shell: the notice page address, whether the newest notice pops up
 * given the number saved under "boardkey", the board dialog storing that number when its box is
 * ticked, the splash's blink timer, and the login form's notice list and Enter-key handling. Each
 * test builds its own forms and, where settings are touched, its own TestEnvironment, so nothing
 * written by one case reaches another. Each data-driven slot has a matching *_data slot that
 * QtTest runs first to supply the rows read with QFETCH.
 */
#include "platform/RegistryStore.h"
#include "shell/NoticeBoard.h"
#include "shell/frmBoard.h"
#include "shell/frmSplash.h"
#include "shell/frmlogin.h"
#include "shell/Startup.h"
#include "support/ScriptedPrompt.h"
#include "support/TestEnvironment.h"
#include "widgets/ClickableImage.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

using namespace norva;

namespace {

// The popup test writes its INI section path from these two names, and the board test reads
// "boardkey" back through them, so both must match what UserSettings uses.
const QString kTitle = QStringLiteral("NorvaFileManager");
const QString kSection = QStringLiteral("Settings");

// Rows are key, date, subject and number, newest first: the list tests expect row 0 (number 58,
// key TM1) as the newest notice and row 1 to open as "점검 안내#57".
std::vector<NoticeRow> twoNotices()
{
    return {{QStringLiteral("TM1"), QStringLiteral("26-12-10"), QStringLiteral("연말 안내"), QStringLiteral("58")},
            {QStringLiteral("TM2"), QStringLiteral("26-12-01"), QStringLiteral("점검 안내"), QStringLiteral("57")}};
}

}  // namespace

class TstNotices : public QObject {
    Q_OBJECT
private slots:
    void pageAddress();
    void popupMemory_data();
    void popupMemory();
    void boardRemembersTickedNotice_data();
    void boardRemembersTickedNotice();
    void splashBlinksUntilClosed();
    void listClickOpensNumberedNotice();
    void keysOnNoticeList_data();
    void keysOnNoticeList();
    void enterKeys_data();
    void enterKeys();
    void closeHandlerRuns();
};

void TstNotices::pageAddress()
{
    // The notice number becomes the value of the page's "no" query, and the path is joined to a
    // base given without a trailing slash.
    QCOMPARE(NoticePageUrl(QStringLiteral("http://127.0.0.1:8080"), QStringLiteral("57")),
             QStringLiteral("http://127.0.0.1:8080/oru_board/notice_pms.php?no=57"));
}

void TstNotices::popupMemory_data()
{
    // The saved value is compared with the newest number after trimming, so " 57 " still counts as
    // dismissing 57; an empty newest number shows nothing even when nothing was saved.
    QTest::addColumn<QString>("boardkey");  // empty: never saved
    QTest::addColumn<QString>("newest");
    QTest::addColumn<bool>("shown");
    QTest::newRow("nothing dismissed") << QString() << QStringLiteral("57") << true;
    QTest::newRow("newest dismissed") << QStringLiteral("57") << QStringLiteral("57") << false;
    QTest::newRow("dismissed with blanks") << QStringLiteral(" 57 ") << QStringLiteral("57") << false;
    QTest::newRow("a newer notice") << QStringLiteral("57") << QStringLiteral("58") << true;
    QTest::newRow("no notices") << QString() << QString() << false;
}

void TstNotices::popupMemory()
{
    QFETCH(QString, boardkey);
    QFETCH(QString, newest);
    QFETCH(bool, shown);
    test::TestEnvironment env;
    UserSettings settings(env.paths());
    // With an empty boardkey no file is written at all, so the setting is absent rather than
    // blank.
    if (!boardkey.isEmpty()) {
        // As the file may hold it (an older program, a hand edit): blanks around the value included.
        QVERIFY(QDir().mkpath(env.paths().userConfigDir));
        QFile store(env.paths().userConfigDir + QStringLiteral("/HKEY_CURRENT_USER.ini"));
        QVERIFY(store.open(QIODevice::WriteOnly));
        // The section name nests kTitle and kSection with backslashes, and lines end in CRLF.
        store.write((QStringLiteral("[Software\\VB and VBA Program Settings\\") + kTitle + u'\\' + kSection +
                     QStringLiteral("]\r\nboardkey=") + boardkey + QStringLiteral("\r\n")).toUtf8());
    }
    // The second argument carries the subject, then "[S]", then the number; the popup's subject is
    // the part before the marker.
    const auto popup = NewestNoticePopup(newest, QStringLiteral("연말 안내[S]") + newest, settings);
    QCOMPARE(popup.has_value(), shown);
    if (popup) {
        QCOMPARE(popup->subject, QStringLiteral("연말 안내"));
        QCOMPARE(popup->number, newest);
    }
}

void TstNotices::boardRemembersTickedNotice_data()
{
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<QString>("boardkey");
    // A ticked box stores the shown notice's number 57; unticked, the value reads back as "0",
    // which is also the default passed at the read.
    QTest::newRow("ticked") << true << QStringLiteral("57");
    QTest::newRow("not ticked") << false << QStringLiteral("0");
}

void TstNotices::boardRemembersTickedNotice()
{
    QFETCH(bool, ticked);
    QFETCH(QString, boardkey);
    test::TestEnvironment env;
    UserSettings settings(env.paths());
    test::ScriptedPrompt prompt;
    frmBoard board(settings, prompt);
    board.setNotice(QStringLiteral("점검 안내"), QStringLiteral("http://127.0.0.1:1/none"), 57);
    board.show();
    QCOMPARE(board.LBL_Subject->text(), QStringLiteral("점검 안내"));
    board.Check1->setChecked(ticked);
    // Only a release is sent, and it is enough for the image to close the board and, when ticked,
    // store the number.
    QTest::mouseRelease(board.img2, Qt::LeftButton);
    QVERIFY(!board.isVisible());
    QCOMPARE(settings.value(kTitle, kSection, QStringLiteral("boardkey"), QStringLiteral("0")), boardkey);
}

void TstNotices::splashBlinksUntilClosed()
{
    frmSplash splash;
    splash.show();
    QVERIFY(splash.Timer1->isActive());
    // QTRY_VERIFY polls until Shape1 is hidden and then shown again, so the timer must toggle it
    // at least twice; closing must stop the timer.
    QTRY_VERIFY(!splash.Shape1->isVisible());
    QTRY_VERIFY(splash.Shape1->isVisible());
    splash.close();
    QVERIFY(!splash.Timer1->isActive());
}

void TstNotices::listClickOpensNumberedNotice()
{
    frmlogin login;
    login.fillNotices(twoNotices());
    // A third row added straight to LV1 has an empty number column, so clicking it must open
    // nothing.
    login.LV1->addTopLevelItem(new QTreeWidgetItem({QStringLiteral("26-11-01"), QStringLiteral("번호 없음"), QString()}));
    QStringList opened;
    login.setNoticeOpener([&](const QString &subject, const QString &number) { opened << subject + u'#' + number; });
    login.show();
    // Rows 1 and 2 are clicked; only row 1 has a number, so exactly one entry is expected.
    for (int row : {1, 2}) {
        QTreeWidgetItem *item = login.LV1->topLevelItem(row);
        QTest::mouseClick(login.LV1->viewport(), Qt::LeftButton, {}, login.LV1->visualItemRect(item).center());
    }
    QCOMPARE(opened, QStringList{QStringLiteral("점검 안내#57")});
    QCOMPARE(login.newestNotice()->uid, QStringLiteral("58"));
    QCOMPARE(login.newestNotice()->key, QStringLiteral("TM1"));
    // The number column stays hidden, while the subject is also given as the row's tooltip.
    QVERIFY(login.LV1->isColumnHidden(2));
    QCOMPARE(login.LV1->topLevelItem(0)->toolTip(1), QStringLiteral("연말 안내"));
    QVERIFY(!login.LV1->topLevelItem(0)->icon(0).isNull());
    // Filling with an empty list clears the newest notice instead of keeping the old one.
    login.fillNotices({});
    QVERIFY(!login.newestNotice().has_value());
}

void TstNotices::keysOnNoticeList_data()
{
    // Row 2 is the added row with no number, and Right is a key that must open nothing.
    QTest::addColumn<int>("row");  // reached with the arrow keys from the first notice
    QTest::addColumn<int>("key");
    QTest::addColumn<QStringList>("opened");
    const QStringList second{QStringLiteral("점검 안내#57")};
    QTest::newRow("Return") << 1 << int(Qt::Key_Return) << second;
    QTest::newRow("Enter") << 1 << int(Qt::Key_Enter) << second;
    QTest::newRow("Space") << 1 << int(Qt::Key_Space) << second;
    QTest::newRow("Space on the first") << 0 << int(Qt::Key_Space) << QStringList{QStringLiteral("연말 안내#58")};
    QTest::newRow("a notice without a number") << 2 << int(Qt::Key_Return) << QStringList();
    QTest::newRow("another key") << 1 << int(Qt::Key_Right) << QStringList();
}

// Tabbed into the list, moved with the arrows: Enter or Space opens the notice as a click does.
void TstNotices::keysOnNoticeList()
{
    QFETCH(int, row);
    QFETCH(int, key);
    QFETCH(QStringList, opened);
    frmlogin login;
    login.fillNotices(twoNotices());
    login.LV1->addTopLevelItem(new QTreeWidgetItem({QStringLiteral("26-11-01"), QStringLiteral("번호 없음"), QString()}));
    QStringList noticesOpened;
    login.setNoticeOpener([&](const QString &subject, const QString &number) { noticesOpened << subject + u'#' + number; });
    int logins = 0;
    login.setLoginAction([&] { ++logins; });
    login.show();
    QVERIFY(QTest::qWaitForWindowActive(&login));
    login.Text2->setFocus();
    // Tab order runs from the password box through Image1 to LV1, so two tabs must land on the
    // list.
    QTest::keyClick(login.Text2, Qt::Key_Tab);
    QTest::keyClick(login.Image1, Qt::Key_Tab);
    QVERIFY(login.LV1->hasFocus());
    login.LV1->setCurrentItem(login.LV1->topLevelItem(0));
    for (int step = 0; step < row; ++step)
        QTest::keyClick(login.LV1, Qt::Key_Down);
    QCOMPARE(login.LV1->currentItem(), login.LV1->topLevelItem(row));
    QTest::keyClick(login.LV1, Qt::Key(key));
    QCOMPARE(noticesOpened, opened);
    // Keys on the list only open notices; the login action must never run from them.
    QCOMPARE(logins, 0);
}

void TstNotices::enterKeys_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("inPasswordBox");
    QTest::addColumn<bool>("loginRuns");
    QTest::addColumn<bool>("focusMoves");
    // In the id box, Return moves focus to the password box only when the id is not blank, and
    // whitespace counts as blank. In the password box, login runs only when both the id and the
    // password are not blank.
    QTest::newRow("id box, id given") << QStringLiteral("demo") << QString() << false << false << true;
    QTest::newRow("id box, blank id") << QStringLiteral("  ") << QString() << false << false << false;
    QTest::newRow("password box, both given") << QStringLiteral("demo") << QStringLiteral("pw") << true << true << false;
    QTest::newRow("password box, blank password") << QStringLiteral("demo") << QStringLiteral(" ") << true << false
                                                  << false;
    QTest::newRow("password box, blank id") << QString() << QStringLiteral("pw") << true << false << false;
}

void TstNotices::enterKeys()
{
    QFETCH(QString, id);
    QFETCH(QString, password);
    QFETCH(bool, inPasswordBox);
    QFETCH(bool, loginRuns);
    QFETCH(bool, focusMoves);
    frmlogin login;
    int logins = 0;
    login.setLoginAction([&] { ++logins; });
    login.show();
    QVERIFY(QTest::qWaitForWindowActive(&login));
    login.Text1->setText(id);
    login.Text2->setText(password);
    QLineEdit *box = inPasswordBox ? login.Text2 : login.Text1;
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(logins, loginRuns ? 1 : 0);
    // The password box keeps focus in every password-box row, whether the login ran or not.
    QCOMPARE(login.Text2->hasFocus(), inPasswordBox || focusMoves);
    // The texts come back exactly as set, blanks included, so the checks trim nothing in the
    // boxes.
    QCOMPARE(login.Text1->text(), id);
    QCOMPARE(login.Text2->text(), password);
}

void TstNotices::closeHandlerRuns()
{
    frmlogin login;
    int closes = 0;
    login.setCloseHandler([&] { ++closes; });
    login.show();
    login.close();
    // One close runs the handler exactly once.
    QCOMPARE(closes, 1);
}

QTEST_MAIN(TstNotices)
#include "tst_notices.moc"
