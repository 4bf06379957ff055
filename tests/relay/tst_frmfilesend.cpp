/*
 * Drives the file-send window against the test database. initTestCase creates the organisation
 * once, and init empties it, reconnects and pins the server clock before each test. Windows get a
 * wait pace whose clock is m_now; tests stop Timer1 and call Timer1_Timer through tick, so the
 * window's time moves only in 100 ms steps the test chooses. The relay's verdicts are forced by
 * updating rlay.filerun over the admin connection, and the prompt's recorded texts are compared
 * with the exact messages the window must show.
 */
#include "RelayFixture.h"

#include "app/QtPrompt.h"
#include "config/ConfigStore.h"
#include "db/CentralConnection.h"
#include "relay/RelaySend.h"
#include "relay/frmFileSend.h"
#include "shell/frmMain.h"
#include "support/NoLauncher.h"
#include "widgets/ClickableImage.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

using namespace norva;
using namespace std::chrono_literals;

namespace {

const QString kWaitRefusal = QStringLiteral("중계서버에서 파일을 처리하고 있어 아직 창을 닫을 수 없습니다.\n송신작업은 최대 "
                                            "1분이 소요됩니다. 1분이 지나면 닫을 수 있으며, 닫아도 전송한 파일은 그대로 "
                                            "처리됩니다.");
const QString kHandedOver = QStringLiteral("[EB13270115] 파일은 중계서버로 넘겨져 처리를 기다리고 있습니다.\n처리를 "
                                           "기다리는 파일과 전송을 마친 파일은 어느 목록에도 나오지 않으므로, 지금은 목록으로 "
                                           "결과를 알 수 없습니다. 잠시 후 이 화면을 다시 열어 아래 목록에 오류내역과 함께 "
                                           "나오는지 확인하시고, 결과를 꼭 확인하셔야 하면 1599-0101 로 연락바랍니다.");
// A count of 0 proves that no run row was written.
const QString kRunCount = QStringLiteral("select count(*) from rlay.filerun where id='hv924000'");

// The ways a user closes the waiting window.
enum class Closing { Escape, CloseImage, CloseBox, MainWindow };

}  // namespace

class TstFrmFileSend : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void wrongOrganisationCodeKeepsItClosed_data();
    void wrongOrganisationCodeKeepsItClosed();
    void loadListsFiles();
    void emptySendableListDisablesSending();
    void sendWaitsForTheVerdict_data();
    void sendWaitsForTheVerdict();
    void pollsOnceASecond();
    void closingWaitsForTheMinute_data();
    void closingWaitsForTheMinute();
    void vanishedRunIsNoSuccess_data();
    void vanishedRunIsNoSuccess();
    void resendQuestionDefaultsToNo();
    void enterInTheListSendsNothing();
    void enterNeitherSendsNorCloses();
    void inputWhileTheSendAsksIsInert();
    void command1IsForAdministratorsOnly_data();
    void command1IsForAdministratorsOnly();

private:
    std::unique_ptr<frmFileSend> openWindow(QWidget *parent = nullptr);
    std::unique_ptr<frmFileSend> sendAndWait(QWidget *parent = nullptr);
    // Timer ticks as the window gets them, each 100 ms later on the window's clock.
    void tick(frmFileSend &window, int ticks);
    void arrangeFiles();

    test::RelayFixture f;
    std::chrono::milliseconds m_now{};
};

void TstFrmFileSend::initTestCase()
{
    // This stops the whole run at once when no test server is reachable.
    QVERIFY2(f.admin.isOpen(), "the test database server is not running");
    QCOMPARE(f.createOrganisation(), QString());
}

void TstFrmFileSend::cleanupTestCase()
{
    f.dropOrganisation();
}

void TstFrmFileSend::init()
{
    QCOMPARE(f.reset(), QString());
    QVERIFY(f.connect());
    // With this date fixed, the 270115 file is listed as sendable and the 270113 file appears in
    // the second list.
    f.setServerTime(QStringLiteral("2027-01-14 10:00:00"));
}

std::unique_ptr<frmFileSend> TstFrmFileSend::openWindow(QWidget *parent)
{
    // The pace holds a 1 s poll interval and a 1 minute limit, and its clock lambda returns m_now,
    // so elapsed time follows tick only.
    auto window = std::make_unique<frmFileSend>(*f.db, f.prompt, f.session, f.relayConstant(), parent,
                                                RelayWaitPace{1s, 1min, [this] { return m_now; }});
    // A failed load, such as a bad organisation code, yields nullptr.
    if (!window->Form_Load())
        return nullptr;
    window->show();
    return window;
}

// The registration file sent, the window waiting for the relay's verdict; the test ticks by hand.
std::unique_ptr<frmFileSend> TstFrmFileSend::sendAndWait(QWidget *parent)
{
    arrangeFiles();
    auto window = openWindow(parent);
    if (!window)
        return nullptr;
    // The click starts the send and Timer1; stopping the timer leaves every further tick to the
    // test.
    QTest::mouseClick(window->scrBTN[0], Qt::LeftButton);
    window->Timer1->stop();
    return window;
}

void TstFrmFileSend::tick(frmFileSend &window, int ticks)
{
    for (int i = 0; i < ticks; ++i) {
        // For example, 30 ticks move the clock by 3 s.
        m_now += 100ms;
        window.Timer1_Timer();
    }
}

void TstFrmFileSend::arrangeFiles()
{
    // Each file's count in the list is its number of detail rows, so the records pass the checks before sending.
    QCOMPARE(f.admin.exec({QStringLiteral("insert into kam_9240.ea13 (filename, total_cnt) values ('EB13270115', 1),"
                                          " ('EB13270113', 1)"),
                           QStringLiteral("insert into kam_9240.file_ea13 (reg_date, seq_num, reg_kind, user_no) values "
                                          "('270115', 1, '3', '1001'), ('270113', 1, '3', '1002')")}),
             QString());
}

void TstFrmFileSend::wrongOrganisationCodeKeepsItClosed_data()
{
    QTest::addColumn<QString>("orgCode");
    QTest::newRow("7 characters") << QStringLiteral("hv12345");
    QTest::newRow("none (a head office without a code)") << QString();
}

void TstFrmFileSend::wrongOrganisationCodeKeepsItClosed()
{
    QFETCH(QString, orgCode);
    // The code is changed after connect, so only the window's own check sees it.
    f.session.OrgCode = orgCode;
    QVERIFY(!openWindow());
    QCOMPARE(f.prompt.texts(), QStringList{QStringLiteral("잘못된 이용기관 코드입니다. 1599-0101 연락 바랍니다.")});
}

void TstFrmFileSend::loadListsFiles()
{
    arrangeFiles();
    const auto window = openWindow();
    QVERIFY(window);
    QCOMPARE(window->LV1->topLevelItemCount(), 1);
    const QTreeWidgetItem *item = window->LV1->topLevelItem(0);
    QCOMPARE(item->text(ColFileName), QStringLiteral("EB13270115"));
    QCOMPARE(item->checkState(0), Qt::Checked);
    QCOMPARE(item->data(0, Qt::UserRole).toString(), QStringLiteral("TM1"));
    QCOMPARE(item->text(ColReceiveDate), QStringLiteral("27011812"));
    QVERIFY(item->textAlignment(ColCount) & Qt::AlignRight);
    QVERIFY(!(item->textAlignment(ColState) & Qt::AlignRight));
    QCOMPARE(window->LV2->topLevelItemCount(), 1);
    QCOMPARE(window->LV2->topLevelItem(0)->text(ColState), QStringLiteral("시간초과"));
    QCOMPARE(window->LV2->topLevelItem(0)->toolTip(ColError), window->LV2->topLevelItem(0)->text(ColError));
    QVERIFY(window->LV2->isColumnHidden(ColSendDate));
    QVERIFY(window->LV2->isColumnHidden(ColReceiveDate));
    QCOMPARE(window->LV2->headerItem()->text(ColError), QStringLiteral("오류내역"));
    QVERIFY(window->scrBTN[0]->isEnabled());
    QCOMPARE(window->scrBTN[0]->text(), QStringLiteral("파일 전송"));
    QCOMPARE(window->Label4->text().split(u'\n'),
             (QStringList{QStringLiteral("파일처리중입니다."), QStringLiteral("잠시만 기다려 주십시오."), QString(),
                          QStringLiteral("송신작업은 최대 1분이 소요됩니다.")}));
    QVERIFY(window->Picture2->isHidden());
    QVERIFY(!window->Timer1->isActive());
    // The 100 ms interval matches the step that tick adds.
    QCOMPARE(window->Timer1->interval(), 100);
}

void TstFrmFileSend::emptySendableListDisablesSending()
{
    const auto window = openWindow();
    QVERIFY(window);
    // No files are arranged here, so the list is empty.
    QCOMPARE(window->LV1->topLevelItemCount(), 0);
    QVERIFY(!window->scrBTN[0]->isEnabled());
}

void TstFrmFileSend::sendWaitsForTheVerdict_data()
{
    QTest::addColumn<QString>("stat");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("refusedListed");
    const QString failed = QStringLiteral("파일전송을 실패 하였습니다. 처리불가능한 파일입니다.\r\n\r\n1599-0101으로 연락바랍니다.");
    // refusedListed is 1 when only the late file stays in the second list, and 2 when a failed
    // send joins it there.
    QTest::newRow("5 transmitted") << "5" << QStringLiteral("파일전송을 완료 하였습니다.") << 1;
    QTest::newRow("3 error") << "3" << failed << 2;
    QTest::newRow("9 refused") << "9" << failed << 2;
    QTest::newRow("4 refused") << "4" << failed << 2;
}

void TstFrmFileSend::sendWaitsForTheVerdict()
{
    QFETCH(QString, stat);
    QFETCH(QString, message);
    QFETCH(int, refusedListed);
    arrangeFiles();
    const auto window = openWindow();
    QVERIFY(window);
    window->scrBTN[0]->click();
    QVERIFY(!window->Picture2->isHidden());
    QVERIFY(!window->Picture1->isEnabled());
    QVERIFY(window->Timer1->isActive());
    window->Timer1->stop();  // the test ticks by hand

    // 30 ticks (3 s) with stat still '1' show no message. The progress frame is the tick count
    // modulo the number of animation images.
    tick(*window, 30);
    QVERIFY(f.prompt.entries().isEmpty());
    QCOMPARE(window->PB2->value(), 30 % window->ImgList_loading.size());

    // Only one hv924000 run exists, so this sets that run's stat.
    QCOMPARE(f.admin.exec({QStringLiteral("update rlay.filerun set stat='%1' where id='hv924000'").arg(stat)}),
             QString());
    // Up to ten ticks, one second of the window's clock, which is enough to reach the next poll;
    // the loop stops early once a message is recorded.
    for (int second = 0; second < 10 && f.prompt.entries().isEmpty(); ++second)
        tick(*window, 1);
    QCOMPARE(f.prompt.texts(), QStringList{message});
    QVERIFY(window->Picture2->isHidden());
    QVERIFY(window->Picture1->isEnabled());
    QVERIFY(!window->Timer1->isActive());
    QCOMPARE(window->LV1->topLevelItemCount(), 0);
    QCOMPARE(window->LV2->topLevelItemCount(), refusedListed);
}

// The animation ticks ten times a second; the relay is asked once a second.
void TstFrmFileSend::pollsOnceASecond()
{
    const auto window = sendAndWait();
    QVERIFY(window);
    int polls = 0;
    f.db->setStatementObserver([&polls](const QString &sql) {
        // Only the window's poll statement is counted; the bool adds 0 or 1.
        polls += sql.startsWith(QStringLiteral("select stat from rlay.filerun where inx="));
    });
    // 50 ticks are 5 s, so five polls are expected.
    tick(*window, 50);
    QCOMPARE(polls, 5);
    QVERIFY(window->isBusy());
}

void TstFrmFileSend::closingWaitsForTheMinute_data()
{
    QTest::addColumn<Closing>("closing");
    QTest::newRow("Esc") << Closing::Escape;
    QTest::newRow("close image") << Closing::CloseImage;
    QTest::newRow("close box, Alt+F4") << Closing::CloseBox;
    QTest::newRow("main window") << Closing::MainWindow;
}

// Within the minute the waiting panel promises, every way of closing says why the window stays; after it,
// closing leaves the run with the relay and says where its result will show.
void TstFrmFileSend::closingWaitsForTheMinute()
{
    QFETCH(Closing, closing);
    test::NoLauncher launcher;
    ConfigStore config(f.env.paths(), f.session);
    // frmMain is the parent, so the main-window case closes the owner while the send waits.
    frmMain main({f.session, config, *f.db, f.prompt, f.appControl, launcher, {}, {}});
    main.show();
    const auto window = sendAndWait(&main);
    QVERIFY(window);
    // The run index is kept to show later that closing left this same run in place.
    const QString run = f.admin.scalar(QStringLiteral("select inx from rlay.filerun where id='hv924000'")).text();
    const auto close = [&] {
        switch (closing) {
        case Closing::Escape:
            QTest::keyClick(window.get(), Qt::Key_Escape);
            break;
        case Closing::CloseImage:
            QTest::mouseClick(window->img2, Qt::LeftButton);
            break;
        case Closing::CloseBox:
            window->close();
            break;
        case Closing::MainWindow:
            f.prompt.queueAnswers({false});  // the exit question that follows
            main.close();
            break;
        }
    };

    // 599 ticks make 59.9 s, one step short of the minute.
    tick(*window, 599);
    close();
    QCOMPARE(f.prompt.texts(), QStringList{kWaitRefusal});
    QVERIFY(window->isVisible());
    QVERIFY(window->isBusy());
    QVERIFY(!window->Picture2->isHidden());

    f.prompt.clear();
    // The 600th tick reaches 60 s, after which closing is allowed.
    tick(*window, 1);
    close();
    QStringList told{kHandedOver};
    // Closing the main window also asks the exit question, which the queued false answers.
    if (closing == Closing::MainWindow)
        told << frmMain::exitQuestion();
    QCOMPARE(f.prompt.texts(), told);
    QVERIFY(!window->isVisible());
    QVERIFY(!window->isBusy());
    QVERIFY(!window->Timer1->isActive());
    QVERIFY(main.isVisible());
    // The run stays handed over; its verdict shows in the lists when the window opens again.
    QCOMPARE(f.admin.scalar(QStringLiteral("select concat(inx, ':', stat) from rlay.filerun where id='hv924000'")).text(),
             run + QStringLiteral(":1"));
    f.prompt.clear();
    // While stat is '1', the run's file is in neither list.
    QCOMPARE(openWindow()->LV1->topLevelItemCount(), 0);
    // stat '9' with an err_msg makes the file show as refused with that error text.
    QCOMPARE(f.admin.exec({QStringLiteral("update rlay.filerun set stat='9', err_msg='계좌 오류' where inx=") + run}),
             QString());
    const auto again = openWindow();
    const QList<QTreeWidgetItem *> refused = again->LV2->findItems(QStringLiteral("EB13270115"), Qt::MatchExactly);
    QCOMPARE(refused.size(), 1);
    QCOMPARE(refused[0]->text(ColState), QStringLiteral("전송불가"));
    QCOMPARE(refused[0]->text(ColError), QStringLiteral("계좌 오류"));
}

void TstFrmFileSend::vanishedRunIsNoSuccess_data()
{
    QTest::addColumn<bool>("resent");
    QTest::newRow("run deleted") << false;
    QTest::newRow("file re-sent from another PC") << true;
}

// The watched run disappears while the window waits: another PC's administrator re-sends the file, which
// deletes the run (and writes a new one), or the run is deleted by hand.
void TstFrmFileSend::vanishedRunIsNoSuccess()
{
    QFETCH(bool, resent);
    const auto window = sendAndWait();
    QVERIFY(window);
    const QString watched = f.admin.scalar(QStringLiteral("select inx from rlay.filerun where id='hv924000'")).text();
    tick(*window, 20);
    if (resent) {
        test::ScriptedPrompt otherPrompt;
        test::TestAppControl otherControl;
        Database other(otherPrompt, otherControl);
        // A copy of the session in administration mode, so the resend question is asked and the
        // other PC can replace the run.
        SessionState otherSession = f.session;
        otherSession.AdminMode = true;
        ConfigStore config(f.env.paths(), otherSession);
        QVERIFY(DbConnect(other, config, f.env.service(), otherSession));
        const QTreeWidgetItem *listed = window->LV1->topLevelItem(0);
        // The RelayRow copies every column text of the listed file, as the window would send it.
        RelayRow item{{}, QStringLiteral("TM1"), true};
        for (int c = 0; c < window->LV1->columnCount(); ++c)
            item.texts << listed->text(c);
        // Answering yes to the resend question deletes the watched run and writes a new one.
        otherPrompt.queueAnswers({true});
        QVERIFY(RelaySender(other, otherPrompt, otherSession, f.relayConstant()).RelaySend({item}) > 0);
        QCOMPARE(otherPrompt.texts(),
                 QStringList{QStringLiteral("[EB13270115] 이미 전송한 파일입니다. 재 전송 하시겠습니까?")});
    } else {
        // The run row names the file by its kind and date, 13270115, without the EB prefix.
        QCOMPARE(f.admin.exec({QStringLiteral("delete from rlay.filerun where filename='13270115' and  id='hv924000'")}),
                 QString());
    }
    for (int second = 0; second < 10 && f.prompt.entries().isEmpty(); ++second)
        tick(*window, 1);
    QCOMPARE(f.prompt.texts(),
             QStringList{QStringLiteral("[EB13270115] 파일의 전송 작업이 중계서버에 더 이상 없습니다. 다른 PC에서 재전송하며 "
                                        "지웠을 수 있습니다.\n확인을 누르면 목록을 새로 읽습니다. 전송 대상 목록에 "
                                        "있으면 다시 전송하시고, 어느 목록에도 없으면 다른 곳에서 전송한 것입니다. 궁금한 점은 "
                                        "1599-0101 로 연락바랍니다.")});
    QVERIFY(!window->isBusy());
    QVERIFY(window->Picture2->isHidden());
    QVERIFY(!window->Timer1->isActive());
    // The lists are read anew: a deleted run makes the file sendable again; a new run keeps it in neither list.
    QCOMPARE(window->LV1->topLevelItemCount(), resent ? 0 : 1);
    if (!resent)
        QCOMPARE(window->LV1->topLevelItem(0)->text(ColFileName), QStringLiteral("EB13270115"));
    QCOMPARE(window->LV2->topLevelItemCount(), 1);  // the late file only
    const ResultSet runs = f.admin.query(QStringLiteral("select inx, stat from rlay.filerun where id='hv924000'"));
    // rowCount is unsigned, so the expected values are written as unsigned literals.
    QCOMPARE(runs.rowCount(), resent ? 1u : 0u);
    if (resent) {
        QVERIFY(runs.rows()[0].at(0).text() != watched);
        QCOMPARE(runs.rows()[0].at(1).text(), QStringLiteral("1"));
    }
}

// Another PC sends a file this administrator still sees as sendable. Yes to the question would delete that
// run; Enter answers No, and the run stays as it was.
void TstFrmFileSend::resendQuestionDefaultsToNo()
{
    f.session.AdminMode = true;
    arrangeFiles();
    // QtPrompt shows real message boxes, so the box's default button can be checked.
    QtPrompt prompt;
    frmFileSend window(*f.db, prompt, f.session, f.relayConstant());
    QVERIFY(window.Form_Load());
    window.show();
    QCOMPARE(window.LV1->topLevelItemCount(), 1);
    // The run is inserted after Form_Load, so the window still lists the file as sendable.
    QCOMPARE(f.admin.exec({QStringLiteral("insert into rlay.filerun (filename, filediv, id, stat) values "
                                          "('13270115', '13', 'hv924000', '1')")}),
             QString());
    const QString earlier = f.admin.scalar(QStringLiteral("select inx from rlay.filerun where id='hv924000'")).text();

    QStringList asked;
    bool noIsDefault = false;
    QTimer answer;
    answer.setInterval(10);
    // mouseClick does not return while the modal box is open, so this timer finds the box, records
    // its text and default, and presses Return.
    connect(&answer, &QTimer::timeout, this, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        asked << box->text();
        noIsDefault = box->defaultButton() == box->button(QMessageBox::No);
        // Return activates the box's default button, which must be No.
        QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Return);
    });
    answer.start();
    QTest::mouseClick(window.scrBTN[0], Qt::LeftButton);
    answer.stop();

    QCOMPARE(asked, QStringList{QStringLiteral("[EB13270115] 이미 전송한 파일입니다. 재 전송 하시겠습니까?")});
    QVERIFY(noIsDefault);
    QCOMPARE(f.admin.scalar(QStringLiteral("select group_concat(inx, ':', filename, ':', stat) from rlay.filerun "
                                           "where id='hv924000'")).text(),
             earlier + QStringLiteral(":13270115:1"));
    // No detail records for the organisation show that nothing was sent.
    QCOMPARE(f.admin.scalar(QStringLiteral("select count(*) from rlay.filedetail where u_detail like '_hv924000%'")).toInt(), 0);
    QVERIFY(!window.isBusy());
    QVERIFY(window.Picture2->isHidden());
}

void TstFrmFileSend::enterInTheListSendsNothing()
{
    arrangeFiles();
    const auto window = openWindow();
    QVERIFY(window);
    window->LV1->setFocus();
    // Return inside the list must neither send nor open a question.
    QTest::keyClick(window->LV1, Qt::Key_Return);
    QVERIFY(!window->isBusy());
    QVERIFY(f.prompt.texts().isEmpty());
    QCOMPARE(window->LV1->topLevelItemCount(), 1);
}

// The window opens with the focus where Enter does nothing (not on the close image of the title strip);
// the close image takes the focus only when the user tabs to it.
void TstFrmFileSend::enterNeitherSendsNorCloses()
{
    arrangeFiles();
    const auto window = openWindow();
    QVERIFY(window);
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QVERIFY(QApplication::focusWidget() != window->img2);
    QWidget *focus = QApplication::focusWidget() ? QApplication::focusWidget() : window.get();
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter})
        QTest::keyClick(focus, key);
    QVERIFY(window->isVisible());
    QVERIFY(!window->isBusy());
    QVERIFY(f.prompt.texts().isEmpty());
    QCOMPARE(f.admin.scalar(kRunCount).text(), QStringLiteral("0"));

    // Tabbing stops after eight presses at most, so a focus chain that never reaches img2 fails
    // the test instead of looping forever.
    for (int tab = 0; tab < 8 && QApplication::focusWidget() != window->img2; ++tab)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), window->img2);
    // Return on the focused close image closes the window.
    QTest::keyClick(window->img2, Qt::Key_Return);
    QVERIFY(!window->isVisible());
}

// While the send asks about its records, a click on the send button does nothing, and the close image, Esc
// and the close box only say why the window stays: one question, no run.
void TstFrmFileSend::inputWhileTheSendAsksIsInert()
{
    // total_money 60000 differs from the single row's amount of 50000, which is the case where the
    // send asks about its records before writing anything.
    QCOMPARE(f.admin.exec({QStringLiteral("insert into kam_9240.ea21 (filename, total_cnt, total_money) values ('EB21270120', 1, 60000)"),
                           QStringLiteral("insert into kam_9240.file_ea21 (reg_date, seq_num, user_no, amount) values "
                                          "('270120', 1, '1001', 50000)")}),
             QString());
    const auto window = openWindow();
    QVERIFY(window);
    QCOMPARE(window->LV1->topLevelItemCount(), 1);
    bool busyWhileAsking = false, closedWhileAsking = false;
    // The callback runs while the send's question is pending, so each input lands during the
    // question.
    f.prompt.whileAsking([&] {
        busyWhileAsking = window->isBusy();
        QTest::mouseClick(window->scrBTN[0], Qt::LeftButton);
        QTest::mouseClick(window->img2, Qt::LeftButton);
        QTest::keyClick(window.get(), Qt::Key_Escape);
        // close() returns false when the window refuses to close.
        closedWhileAsking = window->close() || !window->isVisible();
    });
    QTest::mouseClick(window->scrBTN[0], Qt::LeftButton);
    QVERIFY(busyWhileAsking);
    QVERIFY(!closedWhileAsking);
    // One question plus three refusals, from the close image, Esc and close(); the second click on
    // the send button adds nothing.
    QCOMPARE(f.prompt.entries().size(), 4);
    QCOMPARE(f.prompt.entries().first().kind, test::ScriptedPrompt::Entry::AskDefaultNo);
    QCOMPARE(f.prompt.texts().mid(1), QStringList(3, QStringLiteral("작업 중 화면 종료 불가")));
    QCOMPARE(f.admin.scalar(kRunCount).text(), QStringLiteral("0"));
    QVERIFY(window->isVisible());
    QVERIFY(!window->isBusy());
    QVERIFY(window->Picture1->isEnabled());
}

// A maintenance control, as in the KFTC window: only the administration mode shows it.
void TstFrmFileSend::command1IsForAdministratorsOnly_data()
{
    QTest::addColumn<bool>("admin");
    QTest::newRow("user") << false;
    QTest::newRow("administration mode") << true;
}

void TstFrmFileSend::command1IsForAdministratorsOnly()
{
    QFETCH(bool, admin);
    f.session.AdminMode = admin;
    const auto window = openWindow();
    QVERIFY(window);
    // openWindow has already shown the window, so isVisible reflects Command1's own visibility.
    QCOMPARE(window->Command1->isVisible(), admin);
}

QTEST_MAIN(TstFrmFileSend)
#include "tst_frmfilesend.moc"
