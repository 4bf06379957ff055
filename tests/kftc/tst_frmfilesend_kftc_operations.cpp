// The receive view, the inquiries and the additional service as the transmission window runs them,
// offscreen, on the test centre and the demo organisation's database.
#include "WindowFixture.h"
#include "support/AdminDatabase.h"
#include "widgets/ClickableImage.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>
#include "widgets/WebView.h"

using namespace norva;

namespace {

// Ties this file's database rows together: memberSearchFeedsTheService inserts a member_user row
// with this index, and cleanup deletes member_user and iltable rows with it. The window then shows
// it as the payer number, which is why the search test expects Txt_PayerNo to read "9702" and uses
// "9702-0001" as the account.
constexpr int kMember = 9702;

}  // namespace

// Each test function builds its own WindowFixture and so gets a fresh window and test centre. Only
// the database connection lives across the whole run.
class TstFrmFileSendKftcOperations : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void receiveTakesOnlyTickedRows();
    void reverseFilterSwitchesTheLayoutAndButtons();
    void usersSlipIsSaidBeforeAnyModuleCall_data();
    void usersSlipIsSaidBeforeAnyModuleCall();
    void depositNoticeOfTheChosenRow();
    void noticesAndMonthLimit();
    void memberSearchFeedsTheService();
    void requestKindLocksTheFields_data();
    void requestKindLocksTheFields();
    void pricePopupShowsTheConfiguredPage();
    void escClosesThePricePopupFirst_data();
    void escClosesThePricePopupFirst();

private:
    // Opened once for the run. initTestCase stops everything when the test database server cannot
    // be reached, so the database tests never start against a missing server.
    test::AdminDatabase m_admin;
};

void TstFrmFileSendKftcOperations::initTestCase()
{
    QVERIFY2(m_admin.isOpen(), "the test database server is not running");
    // Runs cleanup before the first test so that rows left behind by an interrupted earlier run
    // cannot collide with the insert in memberSearchFeedsTheService.
    cleanup();
}

void TstFrmFileSendKftcOperations::cleanup()
{
    // exec runs the statements in order and returns an error text, which is empty when all of them
    // succeed. Comparing it with QString() makes any failure print that text. Qt also calls this
    // after every test function.
    QCOMPARE(m_admin.exec({QStringLiteral("delete from kam_1.member_user where member_inx=%1").arg(kMember),
                           QStringLiteral("delete from kam_1.iltable where illinkinx=%1").arg(kMember)}),
             QString());
}

void TstFrmFileSendKftcOperations::receiveTakesOnlyTickedRows()
{
    test::WindowFixture f;
    // Two files are offered, both with status "06". The window opens with both rows in LV4 and
    // neither ticked.
    f.offer(QStringLiteral("EB14"), QStringLiteral("06"));
    f.offer(QStringLiteral("EB22"), QStringLiteral("06"));
    QVERIFY(f.open());
    QTreeWidget *LV4 = f.window->LV4;
    QCOMPARE(LV4->topLevelItemCount(), 2);
    QCOMPARE(f.window->LBL_RecvCnt->text(), QStringLiteral("2"));
    QCOMPARE(LV4->topLevelItem(0)->checkState(0), Qt::Unchecked);

    f.prompt.clear();
    // Clicking with nothing ticked gives only the no-file message and does not receive anything.
    f.window->scrBTN[5]->click();
    QCOMPARE(f.prompt.texts(), QStringList{QStringLiteral("선택한 파일이 없습니다.")});

    // The received file is expected at workFolder/<first four characters of its name>/<name>. A
    // file named EB22… therefore lands in the EB22 folder.
    const QString ticked = LV4->topLevelItem(1)->text(kReceiveNameColumn);
    LV4->topLevelItem(1)->setCheckState(0, Qt::Checked);
    f.window->scrBTN[5]->click();
    QVERIFY(QFile::exists(f.workFolder() + u'/' + ticked.left(4) + u'/' + ticked));
    // The list is reloaded after the receive. Exactly one row marked 수신완료 shows that the unticked
    // row was left alone.
    QCOMPARE(f.column(LV4, 5).count(QStringLiteral("수신완료")), 1);  // refreshed after the receive
    QVERIFY(!f.window->isBusy());
}

void TstFrmFileSendKftcOperations::reverseFilterSwitchesTheLayoutAndButtons()
{
    test::WindowFixture f;
    f.offer(QStringLiteral("EB14"), QStringLiteral("08"));
    QVERIFY(f.open());
    // Index 3 of CmB_Send is the reverse-receive view. Calling CmB_Send_Click after setting it
    // runs the switch: scrBTN[6] becomes enabled, scrBTN[5] is disabled, and column 10 is headed
    // 송신시간.
    f.window->CmB_Send->setCurrentIndex(3);
    f.window->CmB_Send_Click();
    QVERIFY(f.window->scrBTN[6]->isEnabled());
    QVERIFY(!f.window->scrBTN[5]->isEnabled());
    QCOMPARE(f.window->LV4->headerItem()->text(10), QStringLiteral("송신시간"));
    QCOMPARE(f.window->LV4->topLevelItemCount(), 1);
    f.window->LV4->setCurrentItem(f.window->LV4->topLevelItem(0));
    f.prompt.clear();
    f.window->scrBTN[6]->click();
    // The completion message carries the row's column 1 text in square brackets.
    QCOMPARE(f.prompt.texts(), QStringList{u'[' + f.window->LV4->topLevelItem(0)->text(1) + QStringLiteral("] 역수신 파일 수신 완료")});
}

// A slip of the user's is told as such, in the window's words, and KFTC is not asked.
void TstFrmFileSendKftcOperations::usersSlipIsSaidBeforeAnyModuleCall_data()
{
    QTest::addColumn<QString>("slip");
    QTest::addColumn<QString>("message");
    // The same message is expected whether the reversed period is on the receive side or the send
    // side.
    const QString reversed = QStringLiteral("조회기간의 시작일이 종료일보다 늦습니다.\n시작일과 종료일을 다시 선택해 주십시오.");
    QTest::newRow("reverse receive with no row chosen") << QStringLiteral("reverse") << QStringLiteral("선택한 파일이 없습니다.");
    QTest::newRow("receive view over a reversed period") << QStringLiteral("receive period") << reversed;
    QTest::newRow("send view over a reversed period") << QStringLiteral("send period") << reversed;
}

void TstFrmFileSendKftcOperations::usersSlipIsSaidBeforeAnyModuleCall()
{
    QFETCH(QString, slip);
    QFETCH(QString, message);
    test::WindowFixture f;
    QVERIFY(f.open());
    frmFileSend_kftc &window = *f.window;
    // The receive view's button is the default. The reverse case uses scrBTN[6] on an empty list,
    // and the send case switches view with scrBTN_menu[0] and then uses DT1 and scrBTN[1].
    QPushButton *action = window.scrBTN[2];
    if (slip == u"reverse") {
        window.CmB_Send->setCurrentIndex(3);
        window.CmB_Send_Click();
        // Nothing is offered in this test, so the reverse list is empty and no row can be chosen.
        QCOMPARE(window.LV4->topLevelItemCount(), 0);
        action = window.scrBTN[6];
    } else if (slip == u"receive period") {
        // Sets the start one day after the end, for example an end of the 14th with a start of the
        // 15th.
        window.DT2[0]->setDate(window.DT2[1]->date().addDays(1));
    } else {
        window.scrBTN_menu[0]->click();
        window.DT1[0]->setDate(window.DT1[1]->date().addDays(1));
        action = window.scrBTN[1];
    }
    // The call count is recorded here. An equal count after the click shows that the slip was
    // caught before any module call was made.
    const qsizetype calls = f.centre.centre().calls().size();
    f.prompt.clear();
    QTest::mouseClick(action, Qt::LeftButton);
    QCOMPARE(f.prompt.texts(), QStringList{message});
    QCOMPARE(f.centre.centre().calls().size(), calls);
    QVERIFY(!window.isBusy() && window.Picture2->isHidden());
}

void TstFrmFileSendKftcOperations::depositNoticeOfTheChosenRow()
{
    test::WindowFixture f;
    f.offer(QStringLiteral("EB14"), QStringLiteral("06"));
    f.offer(QStringLiteral("EB22"), QStringLiteral("06"));
    const QString eb22 = f.named(QStringLiteral("EB22"));
    // The receipt figures are bank, date, billed count, billed amount, withdrawn count, withdrawn
    // amount and fee. The expected 실입금액 is 10,000 withdrawn minus the 150 fee, which gives 9,850.
    f.centre.centre().saveReceipt(eb22, {QStringLiteral("국민은행"), QStringLiteral("20261214"), 1, 10'000, 1, 10'000, 150});
    QVERIFY(f.open());
    QTreeWidget *LV4 = f.window->LV4;
    // The test does not fix the order of the rows in LV4, so it looks up EB22's row. With two
    // rows, 1 - eb22Row is the other (EB14) row.
    const int eb22Row = static_cast<int>(f.column(LV4, kReceiveNameColumn).indexOf(eb22));
    // Choosing the EB14 row must leave scrBTN[8] disabled. Only the EB22 row enables the deposit
    // notice.
    emit LV4->itemClicked(LV4->topLevelItem(1 - eb22Row), 1);
    QVERIFY(!f.window->scrBTN[8]->isEnabled());
    // Sets the current item and then emits the click, doing both things a real click would do
    // before the button is pressed.
    LV4->setCurrentItem(LV4->topLevelItem(eb22Row));
    emit LV4->itemClicked(LV4->topLevelItem(eb22Row), 1);
    f.prompt.clear();
    f.window->scrBTN[8]->click();
    QCOMPARE(f.prompt.entries().value(0).title, QStringLiteral("출금이체 입금 통지서 내역조회"));
    QVERIFY(f.prompt.texts().first().endsWith(QStringLiteral("실입금액 : 9,850")));
}

void TstFrmFileSendKftcOperations::noticesAndMonthLimit()
{
    test::WindowFixture f;
    f.centre.centre().addNotice(QStringLiteral("연말 점검 안내"));
    // With a limit of 1,000,000 and 1,500,000 billed, the remaining limit is 1,000,000 - 1,500,000
    // = -500,000. A negative result is shown as is.
    f.centre.centre().setLimit(1'000'000, 1'500'000);
    QVERIFY(f.open());
    f.window->scrBTN_menu[4]->click();
    QCOMPARE(f.column(f.window->LV1, 1), QStringList{QStringLiteral("연말 점검 안내")});
    emit f.window->LV1->itemClicked(f.window->LV1->topLevelItem(0), 0);
    QCOMPARE(f.window->Text1->toPlainText(), QStringLiteral("연말 점검 안내"));

    f.prompt.clear();
    f.window->scrBTN_menu[3]->click();
    // Exactly one prompt appears, which is the result. No error is shown beside it.
    QCOMPARE(f.prompt.entries().size(), 1);
    QVERIFY(f.prompt.texts().first().endsWith(QStringLiteral("잔여 출금한도 : -500,000 원")));
    QVERIFY(!f.window->isBusy());
}

void TstFrmFileSendKftcOperations::memberSearchFeedsTheService()
{
    // bank_code '4' with the name 국민은행 and account '9702-0001' match the centre account saved
    // below under bank "004". The window shows the code padded as "004", while Cmb_Servicebank
    // carries 4 as its data.
    QCOMPARE(m_admin.exec({QStringLiteral("insert into kam_1.member_user (member_inx, client_company, username, account_no, "
                                          "bank_code, bank_code_str, account_jumin, settle_accounts, cms_status, remove) values "
                                          "(%1, '창구상회', '문창구', '9702-0001', '4', '국민은행', '800101', 1, 0, 1)")
                               .arg(kMember)}),
             QString());
    test::WindowFixture f;
    // The centre account carries the same number and holder name as the database row, so the 신규신청
    // request made later finds it.
    f.centre.centre().saveAccount(QStringLiteral("004"), QStringLiteral("9702-0001"), QStringLiteral("문창구"), QStringLiteral("0000"));
    QVERIFY(f.open());
    f.window->scrBTN_menu[2]->click();
    // The text typed is the client_company value of the inserted row. Return starts the search,
    // and LBL_SearchCnt reports the single match.
    f.window->Cmb_Search->setCurrentIndex(0);
    f.window->Txt_search->setText(QStringLiteral("창구상회"));
    QTest::keyClick(f.window->Txt_search, Qt::Key_Return);
    QCOMPARE(f.window->LBL_SearchCnt->text(), QStringLiteral("1"));
    emit f.window->LV_Search->itemClicked(f.window->LV_Search->topLevelItem(0), 1);
    QCOMPARE(f.window->Txt_PayerNo->text(), QStringLiteral("9702"));
    QCOMPARE(f.window->Txt_BankCode->text(), QStringLiteral("004"));
    QCOMPARE(f.window->Cmb_Servicebank->currentData().toInt(), 4);

    // Index 2 of Cmb_ServiceReq is 신규신청 (see the data rows of requestKindLocksTheFields). After
    // the request, Txt_CmsStatus reads 신규신청완료.
    f.window->Cmb_ServiceReq->setCurrentIndex(2);
    f.window->Cmb_ServiceReq_Click();
    f.prompt.clear();
    f.window->scrBTN[11]->click();
    QCOMPARE(f.prompt.entries().value(0).title, QStringLiteral("CMS 실시간 부가서비스 결과"));
    QCOMPARE(f.window->Txt_CmsStatus->text(), QStringLiteral("신규신청완료"));
    QVERIFY(!f.window->isBusy());
}

void TstFrmFileSendKftcOperations::requestKindLocksTheFields_data()
{
    // Kinds are chosen one after another, each followed by Cmb_ServiceReq_Click. The checks
    // therefore show the state left by the last kind, reached from the one before it.
    QTest::addColumn<QList<int>>("kinds");  // chosen one after another
    QTest::addColumn<bool>("locked");
    QTest::addColumn<bool>("payerEnabled");
    QTest::newRow("as the window opens (선택대기)") << QList<int>{} << true << true;
    // Going back to index 0 from 2 restores the locked state the window opens with.
    QTest::newRow("선택대기") << QList<int>{2, 0} << true << true;
    // Index 1 unlocks the fields but disables the payer number. Index 2 after it enables the payer
    // number again.
    QTest::newRow("계좌실명조회 after 선택대기") << QList<int>{0, 1} << false << false;
    QTest::newRow("신규신청 after 계좌실명조회") << QList<int>{1, 2} << false << true;
    QTest::newRow("해지신청 after 선택대기") << QList<int>{0, 3} << false << true;
}

void TstFrmFileSendKftcOperations::requestKindLocksTheFields()
{
    QFETCH(QList<int>, kinds);
    QFETCH(bool, locked);
    QFETCH(bool, payerEnabled);
    test::WindowFixture f;
    QVERIFY(f.open());
    for (int kind : kinds) {
        f.window->Cmb_ServiceReq->setCurrentIndex(kind);
        f.window->Cmb_ServiceReq_Click();
    }
    // The four line edits share one read-only state, and the bank combo's enabled state is always
    // its opposite.
    for (QLineEdit *field : {f.window->Txt_BankCode, f.window->Txt_Account, f.window->Txt_PayerNo, f.window->Txt_SocialNo})
        QCOMPARE(field->isReadOnly(), locked);
    QCOMPARE(f.window->Cmb_Servicebank->isEnabled(), !locked);
    QCOMPARE(f.window->Txt_PayerNo->isEnabled(), payerEnabled);
}

void TstFrmFileSendKftcOperations::pricePopupShowsTheConfiguredPage()
{
    test::WindowFixture f;
    QVERIFY(f.open());
    f.window->scrBTN_menu[2]->click();
    // The window id and position are taken before the popup first shows, so the check below can
    // see the web view's first showing.
    const WId windowBefore = f.window->winId();
    const QPoint placeBefore = f.window->pos();
    f.window->scrBTN[7]->click();
    QVERIFY(f.window->Pic_Srvpaypopup->isVisible());
    // The web view's first showing leaves the window itself as it was: not re-created, not moved. (Only a real
    // display re-creates windows: run this under xvfb with QT_QPA_PLATFORM=xcb to see it bite.)
    QCOMPARE(f.window->winId(), windowBefore);
    QCOMPARE(f.window->pos(), placeBefore);
    const QRect popup = f.window->Pic_Srvpaypopup->frameGeometry();
    // The popup's centre must fall inside the window's frame, which places it over the window and
    // not elsewhere on screen.
    QVERIFY(f.window->frameGeometry().contains(popup.center()));
    // The web view must be loaded with the page the fixture configures as the price page.
    QCOMPARE(f.window->WB1->url().toString(), f.pricePage());
    emit f.window->img2->clicked();
    QVERIFY(!f.window->Pic_Srvpaypopup->isVisible());
}

void TstFrmFileSendKftcOperations::escClosesThePricePopupFirst_data()
{
    QTest::addColumn<bool>("inPopup");  // where the keys are: the popup, or the window beneath
    QTest::newRow("Esc in the window") << false;
    QTest::newRow("Esc in the popup") << true;
}

void TstFrmFileSendKftcOperations::escClosesThePricePopupFirst()
{
    QFETCH(bool, inPopup);
    test::WindowFixture f;
    QVERIFY(f.open());
    frmFileSend_kftc &window = *f.window;
    window.scrBTN_menu[2]->click();
    window.scrBTN[7]->click();
    QFrame *popup = window.Pic_Srvpaypopup;
    QVERIFY(popup->isVisible());
    // The popup is activated as a window of its own, so the Esc either reaches the popup or
    // reaches the main window beneath it.
    QWidget *keys = inPopup ? static_cast<QWidget *>(popup) : &window;
    keys->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(keys));
    // In both cases the first Esc hides only the popup. The second Esc, sent to the window, then
    // closes the window itself.
    QTest::keyClick(keys, Qt::Key_Escape);
    QVERIFY(!popup->isVisible());
    QVERIFY(window.isVisible());
    QTest::keyClick(&window, Qt::Key_Escape);
    QVERIFY(!window.isVisible());
}

QTEST_MAIN(TstFrmFileSendKftcOperations)
#include "tst_frmfilesend_kftc_operations.moc"
