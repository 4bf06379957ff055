#include "RelayFixture.h"

#include "relay/frmFileSend.h"
#include "widgets/ClickableImage.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

using namespace norva;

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
    void closesOnlyWhenIdle();
    void enterInTheListSendsNothing();
    void enterNeitherSendsNorCloses();
    void inputWhileTheSendAsksIsInert();
    void command1IsForAdministratorsOnly_data();
    void command1IsForAdministratorsOnly();

private:
    std::unique_ptr<frmFileSend> openWindow();
    void arrangeFiles();

    test::RelayFixture f;
};

void TstFrmFileSend::initTestCase()
{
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
    f.setServerTime(QStringLiteral("2027-01-14 10:00:00"));
}

std::unique_ptr<frmFileSend> TstFrmFileSend::openWindow()
{
    auto window = std::make_unique<frmFileSend>(*f.db, f.prompt, f.session, f.relayConstant());
    if (!window->Form_Load())
        return nullptr;
    window->show();
    return window;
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
    QCOMPARE(window->Timer1->interval(), 100);
}

void TstFrmFileSend::emptySendableListDisablesSending()
{
    const auto window = openWindow();
    QVERIFY(window);
    QCOMPARE(window->LV1->topLevelItemCount(), 0);
    QVERIFY(!window->scrBTN[0]->isEnabled());
}

void TstFrmFileSend::sendWaitsForTheVerdict_data()
{
    QTest::addColumn<QString>("stat");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("refusedListed");
    const QString failed = QStringLiteral("파일전송을 실패 하였습니다. 처리불가능한 파일입니다.\r\n\r\n1599-0101으로 연락바랍니다.");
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

    for (int tick = 0; tick < 30; ++tick)
        window->Timer1_Timer();
    QVERIFY(f.prompt.entries().isEmpty());
    QCOMPARE(window->PB2->value(), 30 % window->ImgList_loading.size());

    QCOMPARE(f.admin.exec({QStringLiteral("update rlay.filerun set stat='%1' where id='hv924000'").arg(stat)}),
             QString());
    for (int tick = 0; tick < 2 && f.prompt.entries().isEmpty(); ++tick)
        window->Timer1_Timer();
    QCOMPARE(f.prompt.texts(), QStringList{message});
    QVERIFY(window->Picture2->isHidden());
    QVERIFY(window->Picture1->isEnabled());
    QVERIFY(!window->Timer1->isActive());
    QCOMPARE(window->LV1->topLevelItemCount(), 0);
    QCOMPARE(window->LV2->topLevelItemCount(), refusedListed);
}

void TstFrmFileSend::closesOnlyWhenIdle()
{
    arrangeFiles();
    const auto window = openWindow();
    QVERIFY(window);
    window->scrBTN[0]->click();
    window->Timer1->stop();
    window->img2_Click();
    QVERIFY(window->isVisible());
    QTest::keyClick(window.get(), Qt::Key_Escape);
    QVERIFY(window->isVisible());
    QVERIFY(!window->close());  // the close box and Alt+F4
    QVERIFY(window->isBusy());
    QCOMPARE(f.admin.exec({QStringLiteral("update rlay.filerun set stat='5' where id='hv924000'")}), QString());
    window->Timer1_Timer();
    QVERIFY(!window->isBusy());
    window->img2_Click();
    QVERIFY(!window->isVisible());
}

void TstFrmFileSend::enterInTheListSendsNothing()
{
    arrangeFiles();
    const auto window = openWindow();
    QVERIFY(window);
    window->LV1->setFocus();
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
    QCOMPARE(f.admin.scalar(QStringLiteral("select count(*) from rlay.filerun where id='hv924000'")).text(), QStringLiteral("0"));

    for (int tab = 0; tab < 8 && QApplication::focusWidget() != window->img2; ++tab)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), window->img2);
    QTest::keyClick(window->img2, Qt::Key_Return);
    QVERIFY(!window->isVisible());
}

// While the send asks about its records, a click on the send button, the close image, Esc and the close
// box do nothing: one question, no run.
void TstFrmFileSend::inputWhileTheSendAsksIsInert()
{
    QCOMPARE(f.admin.exec({QStringLiteral("insert into kam_9240.ea21 (filename, total_cnt, total_money) values ('EB21270120', 1, 60000)"),
                           QStringLiteral("insert into kam_9240.file_ea21 (reg_date, seq_num, user_no, amount) values "
                                          "('270120', 1, '1001', 50000)")}),
             QString());
    const auto window = openWindow();
    QVERIFY(window);
    QCOMPARE(window->LV1->topLevelItemCount(), 1);
    bool busyWhileAsking = false, closedWhileAsking = false;
    f.prompt.whileAsking([&] {
        busyWhileAsking = window->isBusy();
        QTest::mouseClick(window->scrBTN[0], Qt::LeftButton);
        QTest::mouseClick(window->img2, Qt::LeftButton);
        QTest::keyClick(window.get(), Qt::Key_Escape);
        closedWhileAsking = window->close() || !window->isVisible();
    });
    QTest::mouseClick(window->scrBTN[0], Qt::LeftButton);
    QVERIFY(busyWhileAsking);
    QVERIFY(!closedWhileAsking);
    QCOMPARE(f.prompt.entries().size(), 1);
    QCOMPARE(f.prompt.entries().first().kind, test::ScriptedPrompt::Entry::AskDefaultNo);
    QCOMPARE(f.admin.scalar(QStringLiteral("select count(*) from rlay.filerun where id='hv924000'")).text(), QStringLiteral("0"));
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
    QCOMPARE(window->Command1->isVisible(), admin);
}

QTEST_MAIN(TstFrmFileSend)
#include "tst_frmfilesend.moc"
