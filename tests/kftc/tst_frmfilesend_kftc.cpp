// The transmission window on the test centre and the demo organisation's database, offscreen.
#include "CentreFixture.h"
#include "CmsRecords.h"
#include "widgets/ClickableImage.h"
#include "widgets/ReportListView.h"
#include "widgets/WebView.h"
#include "db/CentralConnection.h"
#include "kftc/KftcFormats.h"
#include "kftc/frmFileSend_kftc.h"
#include "platform/Clock.h"
#include "config/ConfigStore.h"
#include "config/SessionState.h"
#include "support/AdminDatabase.h"
#include "support/ModuleError.h"
#include "support/NoLauncher.h"
#include "support/ScriptedPrompt.h"
#include "support/SpecialFiles.h"
#include "support/TestAppControl.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>

using namespace norva;

// Drives the transmission window through its widgets and public slots, on the test centre and the
// kam_1 schema. The checks read the centre's recorded calls, the scripted prompt's entries, the
// waits the app control records and the SQL the connection reports.
class TstFrmFileSendKftc : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void formLoadRefusals_data();
    void formLoadRefusals();
    void activationShowsTheReceiveView();
    void menuSwitchesFrames();
    void showModuleError_data();
    void showModuleError();
    void sendShowsItsResult_data();
    void sendShowsItsResult();
    void failedSendStopsAfterTheDialog();
    void filesAreCheckedBeforeSending_data();
    void filesAreCheckedBeforeSending();
    void unreadableFileIsNotSent();
    void cancelAsksFirstAndReportsFailures();
    void memberRowFillsTheServiceFields();
    void addServiceCodeText_data();
    void addServiceCodeText();
    void inputDuringAWaitIsInert_data();
    void inputDuringAWaitIsInert();
    void busyPanelNeverStandsBehindAMessage_data();
    void busyPanelNeverStandsBehindAMessage();
    void enterDoesOnlyWhatItsBoxDoes_data();
    void enterDoesOnlyWhatItsBoxDoes();
    void command2IsForAdministratorsOnly_data();
    void command2IsForAdministratorsOnly();
    void command2MovesTheTestFileAndReportsAFailedExport();
    void pricePopupPageFillsItUnderTheTitle();

private:
    std::unique_ptr<frmFileSend_kftc> openWindow();
    std::unique_ptr<frmFileSend_kftc> openWithFirstFileToSendSelected();
    QString fileName(const QString &type) const { return type + m_tomorrow.toString(QStringLiteral("MMdd")); }
    QStringList moduleCalls() const;
    void writeWorking(const QString &name, int records);
    void writeWorkingBytes(const QString &name, const QByteArray &bytes);
    void selectFirst(QTreeWidget *list);
    void fillAccountHolderInquiry(frmFileSend_kftc &window);

    // A separate connection used to seed and remove the rows of request 9601.
    test::AdminDatabase m_admin;
    std::unique_ptr<test::TestEnvironment> m_env;
    std::unique_ptr<test::CentreFixture> m_centre;
    SessionState m_session;
    test::ScriptedPrompt m_prompt;
    test::TestAppControl m_appControl;
    SystemClock m_clock;
    QDate m_tomorrow;  // read from the clock as each test starts, so a run that crosses midnight agrees with the server
    test::NoLauncher m_launcher;
    // Rebuilt by init for each test and observed there, so m_statements holds every statement run
    // since it was last cleared.
    std::unique_ptr<Database> m_db;
    QStringList m_statements;
    // The library the window loads. init resets it to the built test-centre library, and
    // formLoadRefusals may point it at a missing file.
    QString m_modulePath;
};

void TstFrmFileSendKftc::initTestCase()
{
    QVERIFY2(m_admin.isOpen(), "the test database server is not running");
}

// Removes the two request rows init inserts and the log rows showModuleError leaves. init calls it
// first too, so each test starts from the same rows; its exec result is not checked here.
void TstFrmFileSendKftc::cleanupTestCase()
{
    m_admin.exec({QStringLiteral("delete from kam_1.ea13 where inx=9601"), QStringLiteral("delete from kam_1.ea21 where inx=9601"),
                  QStringLiteral("delete from kam_1.pross_log where prostxt like '%센터 점검중%'")});
}

// Requests of tomorrow that still wait to be sent, so the send list keeps their files.
void TstFrmFileSendKftc::init()
{
    cleanupTestCase();
    // Requests and file names use tomorrow; the receive view's dates in
    // activationShowsTheReceiveView are measured back from it.
    m_tomorrow = m_clock.now().date().addDays(1);
    // Two-digit year, month and day, so the seeded file names are EB13 or EB21 followed by six
    // digits. fileName adds only month and day, giving eight-character names.
    const QString yymmdd = m_tomorrow.toString(QStringLiteral("yyMMdd"));
    QCOMPARE(m_admin.exec({QStringLiteral("insert into kam_1.ea13 (inx, filename, pross_stat) values (9601, 'EB13%1', '0')").arg(yymmdd),
                           QStringLiteral("insert into kam_1.ea21 (inx, filename, pross_stat) values (9601, 'EB21%1', '0')").arg(yymmdd)}),
             QString());
    // A fresh environment and centre for every test; the centre fixture's environment variable
    // points the library at the new centre folder before the window opens.
    m_env = std::make_unique<test::TestEnvironment>();
    m_centre = std::make_unique<test::CentreFixture>();
    m_modulePath = test::CentreFixture::libraryPath();
    // The session starts blank. It gets the demo head office, the institution code the centre was
    // initialised with, and LedraEnabled 1, which showModuleError shows writes no pross_log row.
    m_session = SessionState();
    m_session.LoginId = QStringLiteral("demo");
    m_session.OrgDbIndex = QStringLiteral("1");
    m_session.OrgCode = QString::fromLatin1(test::CentreFixture::kOrgCode);
    m_session.AddinPassword = QStringLiteral("ab12cd34");
    m_session.BankCodeSet = QStringLiteral("bank");
    m_session.LedraEnabled = QStringLiteral("1");
    m_session.BackupFolder = m_env->root() + QStringLiteral("/fileback");
    QDir().mkpath(m_session.BackupFolder);  // as the workspace set-up leaves it
    m_session.ExcelFolder = m_env->root() + QStringLiteral("/excel");
    m_prompt.clear();
    m_appControl.waits.clear();
    // Only inputDuringAWaitIsInert sets realWait, so each other test starts without it.
    m_appControl.realWait.reset();
    m_db = std::make_unique<Database>(m_prompt, m_appControl);
    ConfigStore config(m_env->paths(), m_session);
    // The connection is made from the environment's paths and service and from the session.
    QVERIFY(DbConnect(*m_db, config, m_env->service(), m_session));
    m_statements.clear();
    // Every statement the window runs through this connection lands in m_statements, in order.
    m_db->setStatementObserver([this](const QString &sql) { m_statements << sql; });
}

// Returns null when Form_Load refuses. The window is shown but not activated, so tests that need
// the activation's work call Form_Activate themselves.
std::unique_ptr<frmFileSend_kftc> TstFrmFileSendKftc::openWindow()
{
    auto window = std::make_unique<frmFileSend_kftc>(KftcWindowSeams{m_session, *m_db, m_prompt, m_appControl, m_clock,
                                                                     m_launcher, m_env->paths().dataRoot, m_modulePath});
    if (!window->Form_Load())
        return nullptr;
    window->show();
    return window;
}

// The window as a user leaves it before a send: activated, the send view chosen, its first file selected.
std::unique_ptr<frmFileSend_kftc> TstFrmFileSendKftc::openWithFirstFileToSendSelected()
{
    auto window = openWindow();
    if (!window)
        return nullptr;
    window->Form_Activate();
    // Menu 0 is the send view; selecting its first file is what enables the send button scrBTN 3.
    window->scrBTN_menu[0]->click();
    selectFirst(window->LV2);
    return window;
}

// The module functions called so far, in order.
QStringList TstFrmFileSendKftc::moduleCalls() const
{
    QStringList functions;
    // A call is recorded as the function name followed by its arguments, separated by '|'. section
    // keeps the part before the first separator, so
    // CP_AdditionalServiceReq|2|004|5550001||8001011234567 gives CP_AdditionalServiceReq.
    for (const QString &call : m_centre->centre().calls())
        functions << call.section(u'|', 0, 0);
    return functions;
}

void TstFrmFileSendKftc::writeWorking(const QString &name, int records)
{
    // A generated file with `records` data records, dated tomorrow, for the session's institution
    // code.
    writeWorkingBytes(name, kftccentre::buildFile(name, m_tomorrow, m_session.OrgCode, records));
}

void TstFrmFileSendKftc::writeWorkingBytes(const QString &name, const QByteArray &bytes)
{
    // The working folder is fenwacms/demo under the data root, then a folder named by the first
    // four characters of the file name, such as EB13 for EB13 followed by month and day.
    const QString folder = m_env->paths().dataRoot + QStringLiteral("fenwacms/demo/") + name.left(4);
    QDir().mkpath(folder);
    QFile file(folder + u'/' + name);
    // A failed QVERIFY here returns only from this helper; the test is marked failed and carries
    // on.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

void TstFrmFileSendKftc::selectFirst(QTreeWidget *list)
{
    // An empty list fails the test rather than silently leaving no current item.
    QVERIFY(list->topLevelItemCount() > 0);
    list->setCurrentItem(list->topLevelItem(0));
}

// The first three rows refuse a ten-character code without 99, a code with 99 that is too short,
// and the empty code a branch login brings.
void TstFrmFileSendKftc::formLoadRefusals_data()
{
    QTest::addColumn<QString>("orgCode");
    QTest::addColumn<QString>("modulePath");
    QTest::addColumn<QString>("message");
    const QString wrongCode = QStringLiteral("잘못된 이용기관 코드입니다. 1599-0101 연락 바랍니다.");
    QTest::newRow("10 characters without 99") << QStringLiteral("9812345678") << QString() << wrongCode;
    QTest::newRow("99 but too short") << QStringLiteral("991234567") << QString() << wrongCode;
    QTest::newRow("branch login (empty code)") << QString() << QString() << wrongCode;
    // Only the start of the message is compared, since the loader's own reason follows the path.
    QTest::newRow("module missing") << QStringLiteral("9912345678") << QStringLiteral("/nonexistent/libkftc.so")
                                    << QStringLiteral("금결원 송수신 모듈을 불러올 수 없습니다.\n/nonexistent/libkftc.so\n");
}

void TstFrmFileSendKftc::formLoadRefusals()
{
    QFETCH(QString, orgCode);
    QFETCH(QString, modulePath);
    QFETCH(QString, message);
    m_session.OrgCode = orgCode;
    if (!modulePath.isEmpty())
        m_modulePath = modulePath;
    // A refused load yields no window and exactly one message.
    QVERIFY(!openWindow());
    QCOMPARE(m_prompt.texts().size(), 1);
    QVERIFY2(m_prompt.texts().first().startsWith(message), qPrintable(m_prompt.texts().first()));
}

void TstFrmFileSendKftc::activationShowsTheReceiveView()
{
    auto window = openWindow();
    QVERIFY(window);
    // The title marks the test centre. The dates are counted from today, one day before
    // m_tomorrow: the send period runs from 14 days back to 7 days ahead.
    QVERIFY(window->windowTitle().contains(QStringLiteral("[금결원 테스트센터 (실제 전송 아님)]")));
    const QDate today = m_tomorrow.addDays(-1);
    QCOMPARE(window->DT1[0]->date(), today.addDays(-14));
    QCOMPARE(window->DT1[1]->date(), today.addDays(7));
    QCOMPARE(window->DT2[1]->date(), today.addDays(1));
    QVERIFY(window->Cmb_CmsStatus->count() > 1);
    QCOMPARE(window->Cmb_CmsStatus->itemText(0), QStringLiteral("전체"));
    QCOMPARE(window->Cmb_Servicebank->itemText(0), QStringLiteral("선택"));
    QCOMPARE(window->LV_Search->headerItem()->text(1), QStringLiteral("상호"));
    // Activation must show no message and must land on the receive view, with the receive filter
    // at its first choice.
    window->Form_Activate();
    QVERIFY(m_prompt.texts().isEmpty());
    QVERIFY(window->Frame_Recv->isVisible());
    QVERIFY(!window->Frame_Send->isVisible());
    QCOMPARE(window->CmB_Send->currentIndex(), 0);
    // On that view only scrBTN 5 of these buttons is usable. Send (3) and cancel (4) are not, and
    // 6 needs receive filter 3.
    QVERIFY(window->scrBTN[5]->isEnabled());
    for (int index : {3, 4, 6})
        QVERIFY(!window->scrBTN[index]->isEnabled());
    // Neither the busy panel nor the busy state is left over from loading.
    QVERIFY(!window->Picture2->isVisible());
    QVERIFY(!window->isBusy());
}

void TstFrmFileSendKftc::menuSwitchesFrames()
{
    auto window = openWindow();
    QVERIFY(window);
    window->Form_Activate();
    // Each menu button shows its own frame and hides the other three. The receive view comes last,
    // so the monthly-limit check below starts from it.
    const QList<std::pair<int, QFrame *>> choices{{0, window->Frame_Send}, {2, window->Frame_Serv}, {4, window->Frame_Info},
                                                  {1, window->Frame_Recv}};
    for (const auto &[menu, frame] : choices) {
        window->scrBTN_menu[menu]->click();
        for (QFrame *any : {window->Frame_Send, window->Frame_Recv, window->Frame_Serv, window->Frame_Info})
            QCOMPARE(any->isVisible(), any == frame);
    }
    // The monthly limit is a message over the view, which stays.
    window->scrBTN_menu[3]->click();
    QCOMPARE(m_prompt.entries().last().title, QStringLiteral("월간출금한도 정보 조회"));
    QVERIFY(window->Frame_Recv->isVisible());
    window->layout()->activate();
    // With the layout settled, the menu's first button sits right at the top margin, so nothing is
    // laid out above it.
    QCOMPARE(window->scrBTN_menu[0]->mapTo(window.get(), QPoint()).y(), window->layout()->contentsMargins().top());

    // Search field 5 is the CMS status, so the status combo replaces the text box.
    window->Cmb_Search->setCurrentIndex(5);
    window->Cmb_Search_Click();
    QVERIFY(!window->Cmb_CmsStatus->isHidden() && window->Txt_search->isHidden());
    // Receive filter 3 moves the usable button from 5 to 6.
    window->CmB_Send->setCurrentIndex(3);
    window->CmB_Send_Click();
    QVERIFY(window->scrBTN[6]->isEnabled() && !window->scrBTN[5]->isEnabled());
}

void TstFrmFileSendKftc::showModuleError_data()
{
    QTest::addColumn<QString>("ledra");
    QTest::addColumn<bool>("logged");
    // LedraEnabled L adds a pross_log row for the module error; 1 does not.
    QTest::newRow("sibling program") << QStringLiteral("L") << true;
    QTest::newRow("direct") << QStringLiteral("1") << false;
}

void TstFrmFileSendKftc::showModuleError()
{
    QFETCH(QString, ledra);
    QFETCH(bool, logged);
    m_session.LedraEnabled = ledra;
    // Injected after the fixture's own CMSInit, so only the window's initialisation meets the
    // failure, and it does so on activation.
    m_centre->centre().injectFailure(QStringLiteral("CP_CMSInit"), {7, QStringLiteral("센터 점검중")});
    auto window = openWindow();
    QVERIFY(window);
    // Only statements of the activation count toward the log check.
    m_statements.clear();
    window->Form_Activate();
    QCOMPARE(m_prompt.entries().first().text, QStringLiteral("에러가 발생하였습니다. 1599-0101 연락 바랍니다.\n\n"
                                                             "작업명 : 금결원 송수신 초기화\n에러코드 : 7\n에러메세지 : 센터 점검중"));
    QCOMPARE(m_prompt.entries().first().title, QStringLiteral("확인"));
    const QString log = QStringLiteral("insert into kam_1.pross_log  (`regdate`,`prosnum`,`prostxt`) values  "
                                       "(unix_timestamp(sysdate()),0,  '작업명 : 금결원 송수신 초기화, 에러코드 : 7, "
                                       "에러메세지 : 센터 점검중 ') ");
    QCOMPARE(m_statements.contains(log), logged);
    // The error leaves no busy panel behind.
    QVERIFY(!window->Picture2->isVisible());
}

void TstFrmFileSendKftc::sendShowsItsResult_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("limitLine");
    QTest::newRow("registration request") << QStringLiteral("EB13") << QString();
    // 10,000 + 20,000 + 30,000 won of the default 50,000,000 limit
    QTest::newRow("debit request") << QStringLiteral("EB21") << QStringLiteral("\n잔여한도조회 : 49,940,000");
}

void TstFrmFileSendKftc::sendShowsItsResult()
{
    QFETCH(QString, type);
    QFETCH(QString, limitLine);
    writeWorking(fileName(type), 3);
    auto window = openWindow();
    QVERIFY(window);
    window->Form_Activate();
    window->scrBTN_menu[0]->click();
    QCOMPARE(window->LV2->topLevelItemCount(), 1);
    QCOMPARE(window->LV2->topLevelItem(0)->text(1), fileName(type));
    QCOMPARE(window->LBL_SendCplCnt->text(), QStringLiteral("0"));
    selectFirst(window->LV2);
    QVERIFY(window->scrBTN[3]->isEnabled());
    window->scrBTN[3]->click();

    // The send made two waits of 1000 ms and six of 500 ms.
    QCOMPARE(m_appControl.waits, (QList<int>{1000, 1000, 500, 500, 500, 500, 500, 500}));
    const auto &result = m_prompt.entries().last();
    QCOMPARE(result.title, QStringLiteral("파일송신 결과확인"));
    const QString head = QStringLiteral("파일명 : ") + fileName(type) + QStringLiteral("\n송신결과 : 완료\n에러메시지 : \n송신시간 : ");
    // Three line breaks separate the four lines from the file name to the send time; the debit
    // request's limit line adds a fourth.
    QVERIFY2(result.text.startsWith(head) && result.text.endsWith(limitLine) && result.text.count(u'\n') == 3 + !limitLine.isEmpty(),
             qPrintable(result.text));
    // The view was refreshed: the send result from the centre is in LV3.
    QCOMPARE(window->LBL_SendCplCnt->text(), QStringLiteral("1"));
    QTreeWidgetItem *row = window->LV3->topLevelItem(0);
    // The first sent row carries the key TM1. Its columns give the name, the type without EB, the
    // status, the record count 3, and N in column 10.
    QCOMPARE(ReportListView::keyOf(*row), QStringLiteral("TM1"));
    QCOMPARE(QStringList({row->text(1), row->text(2), row->text(3), row->text(4), row->text(10)}),
             (QStringList{fileName(type), type.mid(2), QStringLiteral("완료"), QStringLiteral("3"), QStringLiteral("N")}));
    QVERIFY(!window->isBusy());
}

void TstFrmFileSendKftc::failedSendStopsAfterTheDialog()
{
    writeWorking(fileName(QStringLiteral("EB13")), 2);
    m_centre->centre().injectFailure(QStringLiteral("CP_SendCMSFile"), {5, QStringLiteral("센터 장애")});
    auto window = openWithFirstFileToSendSelected();
    QVERIFY(window);
    window->scrBTN[3]->click();
    QCOMPARE(m_prompt.texts(), QStringList{test::moduleError(u'[' + fileName(QStringLiteral("EB13")) + QStringLiteral("] 파일송신"),
                                                       5, QStringLiteral("센터 장애"))});
    // No waits at all after the failed send.
    QVERIFY(m_appControl.waits.isEmpty());
    QCOMPARE(moduleCalls().last(), QStringLiteral("CP_SendCMSFile"));  // no refresh after the failure
    QCOMPARE(window->LBL_SendCplCnt->text(), QStringLiteral("0"));
    QVERIFY(!window->Picture2->isVisible());
}

void TstFrmFileSendKftc::filesAreCheckedBeforeSending_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("position");  // 0-based byte of the file that is changed
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QString>("told");  // the first text the user sees; empty when the file goes without one
    QTest::addColumn<bool>("asked");    // that text is a question whose default is No
    QTest::addColumn<bool>("answer");
    QTest::addColumn<QString>("result");  // the send status KFTC's result shows; empty when nothing was sent
    const QString trailerCount = QStringLiteral("파일에 오류가 1건 있습니다.\n\n5번 레코드 총건수 : 00000004 (올바른 값 : 00000003)"
                                                "\n\n금결원에서 오류로 처리될 수 있습니다. 그래도 송신하시겠습니까?");
    // EB13 records are 120 bytes; header, three data records and trailer make five. So 4*120+27 is
    // byte 27 of the trailer, where the eight-digit total count 00000003 is overwritten with
    // 00000004.
    QTest::newRow("problems, not sent") << QStringLiteral("EB13") << 4 * 120 + 27 << QByteArray("00000004") << trailerCount
                                        << true << false << QString();
    // The centre judges by the same checks: what the client lists, KFTC refuses.
    QTest::newRow("problems, sent anyway") << QStringLiteral("EB13") << 4 * 120 + 27 << QByteArray("00000004") << trailerCount
                                           << true << true << QStringLiteral("재 전송요 (합계금액 오류)");
    // No record kind at all; the header date still lists the file.
    QTest::newRow("no CMS file") << QStringLiteral("EB13") << 0 << QByteArray("X")
                                 << QStringLiteral("파일은 CMS 파일이 아니므로 송신할 수 없습니다.\n"
                                                   "첫 레코드가 CMS 레코드(H, R, T)가 아닙니다.")
                                 << false << true << QString();
    // The debit amount's place is our assumption: if it is wrong, every debit file would be held back by a
    // question. The file goes out; the centre, which holds that place as KFTC's, refuses it.
    QTest::newRow("only a note, sent without a question") << QStringLiteral("EB21") << 2 * 150 + 85
                                                          << QByteArray("00000000200O0") << QString() << false
                                                          << true << QStringLiteral("재 전송요 (Data 오류)");
}

void TstFrmFileSendKftc::filesAreCheckedBeforeSending()
{
    QFETCH(QString, type);
    QFETCH(int, position);
    QFETCH(QByteArray, value);
    QFETCH(QString, told);
    QFETCH(bool, asked);
    QFETCH(bool, answer);
    QFETCH(QString, result);
    const QString name = fileName(type);
    QByteArray bytes = kftccentre::buildFile(name, m_tomorrow, m_session.OrgCode, 3);
    // The replacement is as long as the bytes it covers, so every record keeps its position.
    bytes.replace(position, value.size(), value);
    writeWorkingBytes(name, bytes);
    auto window = openWithFirstFileToSendSelected();
    QVERIFY(window);
    m_prompt.clear();
    // One answer is queued for whichever question comes; rows without a question leave it unused.
    m_prompt.queueAnswers({answer});
    window->scrBTN[3]->click();

    const auto &entries = m_prompt.entries();
    // AskDefaultNo marks a question whose default is No, the kind the list of problems is asked
    // with.
    const bool questioned = std::any_of(entries.begin(), entries.end(), [](const test::ScriptedPrompt::Entry &entry) {
        return entry.kind == test::ScriptedPrompt::Entry::AskDefaultNo;
    });
    QCOMPARE(questioned, asked);
    if (!told.isEmpty())
        QCOMPARE(entries.first().text, u'[' + name + QStringLiteral("] ") + told);
    // CP_SendCMSFile is called exactly when a send result is expected.
    QCOMPARE(moduleCalls().contains(QStringLiteral("CP_SendCMSFile")), !result.isEmpty());
    if (!result.isEmpty())
        QVERIFY2(m_prompt.entries().last().text.contains(QStringLiteral("송신결과 : ") + result),
                 qPrintable(m_prompt.entries().last().text));
    // A file not sent stays in the list to send, and the window is ready for the next step.
    QCOMPARE(window->LV2->topLevelItemCount(), 1);
    QVERIFY(!window->isBusy());
}

// The file listed to send is replaced by something that is no file before the click: the user learns which
// file, what to check and the system's reason, and nothing is sent.
void TstFrmFileSendKftc::unreadableFileIsNotSent()
{
    const QString name = fileName(QStringLiteral("EB13"));
    writeWorking(name, 2);
    auto window = openWithFirstFileToSendSelected();
    QVERIFY(window);
    const QString path = m_env->paths().dataRoot + QStringLiteral("fenwacms/demo/EB13/") + name;
    // The listed file is swapped for a named pipe; where one cannot be made, the test is skipped.
    QVERIFY(QFile::remove(path));
    if (!test::makeFifo(path))
        QSKIP("no FIFOs on this system");
    m_prompt.clear();
    window->scrBTN[3]->click();

    // The message names the file, says what to check, and ends with the reason given for not
    // reading a FIFO.
    QCOMPARE(m_prompt.texts().value(0), u'[' + name + QStringLiteral("] 파일을 읽을 수 없습니다.\n작업폴더에 파일이 그대로 있는지, "
                                                                     "다른 프로그램이 쓰고 있지 않은지 확인한 뒤 다시 시도해 "
                                                                     "주십시오.\n이름 있는 파이프(FIFO)이므로 읽지 않습니다"));
    QVERIFY(!moduleCalls().contains(QStringLiteral("CP_SendCMSFile")));
    QVERIFY(!window->isBusy());
}

void TstFrmFileSendKftc::cancelAsksFirstAndReportsFailures()
{
    const QString name = fileName(QStringLiteral("EB13"));
    writeWorking(name, 2);
    auto window = openWithFirstFileToSendSelected();
    QVERIFY(window);
    // The file is sent first so that it can be cancelled; Check1 then lists the cancellable files
    // in LV3.
    window->scrBTN[3]->click();
    window->Check1->click();
    QCOMPARE(window->LV3->columnCount(), 11);
    // Column 3 shows tomorrow's date, and column 4 the size: two data records plus header and
    // trailer make four 120-byte records, 480 bytes.
    QCOMPARE(window->LV3->topLevelItem(0)->text(3), m_tomorrow.toString(QStringLiteral("yyyy-MM-dd")));
    QCOMPARE(window->LV3->topLevelItem(0)->text(4), QStringLiteral("480byte"));
    selectFirst(window->LV3);
    QVERIFY(window->scrBTN[4]->isEnabled());

    m_prompt.clear();
    // Answering No leaves the centre's status of the sent file at 8.
    m_prompt.queueAnswers({false});
    window->scrBTN[4]->click();
    QCOMPARE(m_prompt.texts(), QStringList{name + QStringLiteral(" 파일을 송신취소 하시겠습니까?")});
    QCOMPARE(m_centre->centre().sent(name, test::CentreFixture::yyyymmdd(m_tomorrow))->status, 8);

    m_prompt.clear();
    // A centre failure on the cancel shows the module error and takes the busy panel down.
    m_centre->centre().injectFailure(QStringLiteral("CP_CancelSendFile"), {9, QStringLiteral("취소 마감")});
    m_prompt.queueAnswers({true});
    window->scrBTN[4]->click();
    QCOMPARE(m_prompt.texts().last(), test::moduleError(u'[' + name + QStringLiteral("] 파일 송신 취소"), 9, QStringLiteral("취소 마감")));
    QVERIFY(!window->Picture2->isVisible());

    m_prompt.clear();
    // Yes with no failure reports completion under its own title, and the centre's status becomes
    // 77.
    m_prompt.queueAnswers({true});
    window->scrBTN[4]->click();
    QCOMPARE(m_prompt.entries().last().text, u'[' + name + QStringLiteral("] 파일 송신 취소완료"));
    QCOMPARE(m_prompt.entries().last().title, QStringLiteral("파일 송신 취소확인"));
    QCOMPARE(m_centre->centre().sent(name, test::CentreFixture::yyyymmdd(m_tomorrow))->status, 77);
}

void TstFrmFileSendKftc::memberRowFillsTheServiceFields()
{
    auto window = openWindow();
    QVERIFY(window);
    // A row laid out as the member search lists it: empty first column, then company, name,
    // account, bank name, bank code, resident number, payer number, remove and CMS status labels,
    // and external key.
    auto *member = new QTreeWidgetItem(QStringList{QString(), QStringLiteral("(주)노르바상사"), QStringLiteral("김민준"),
                                                   QStringLiteral("12345678901"), QStringLiteral("국민은행"), QStringLiteral("004"),
                                                   QStringLiteral("8001011234567"), QStringLiteral("1001"), QStringLiteral("정상"),
                                                   QStringLiteral("신규"), QString()});
    window->LV_Search->addTopLevelItem(member);
    emit window->LV_Search->itemClicked(member, 1);
    QCOMPARE(QStringList({window->Txt_UsrName->text(), window->Txt_Account->text(), window->Txt_BankCode->text(),
                          window->Txt_SocialNo->text(), window->Txt_PayerNo->text(), window->Txt_Remove->text(),
                          window->Txt_CmsStatus->text()}),
             (QStringList{QStringLiteral("김민준"), QStringLiteral("12345678901"), QStringLiteral("004"),
                          QStringLiteral("8001011234567"), QStringLiteral("1001"), QStringLiteral("정상"), QStringLiteral("신규")}));
    // The bank code 004 selects the service bank whose data is the number 4.
    QCOMPARE(window->Cmb_Servicebank->currentData().toInt(), 4);

    // Picking the bank with data 88 writes it back unpadded as 88.
    window->Cmb_Servicebank->setCurrentIndex(window->Cmb_Servicebank->findData(88));
    window->Cmb_Servicebank_Click();
    QCOMPARE(window->Txt_BankCode->text(), QStringLiteral("88"));

    // Another account typed for an account holder inquiry: the picked member's name and payer number go.
    window->scrBTN_menu[2]->click();
    // Request kind 1 is the account holder inquiry, as in fillAccountHolderInquiry.
    window->Cmb_ServiceReq->setCurrentIndex(1);
    window->Cmb_ServiceReq_Click();
    window->Txt_BankCode->setText(QStringLiteral("004"));
    window->Txt_Account->clear();
    // Typed key by key, as a user would. The edit clears the name, payer number, remove and CMS
    // status that the picked member had filled.
    QTest::keyClicks(window->Txt_Account, QStringLiteral("5550001"));
    QCOMPARE(QStringList({window->Txt_UsrName->text(), window->Txt_PayerNo->text(), window->Txt_Remove->text(),
                          window->Txt_CmsStatus->text()}),
             QStringList(4));
    m_prompt.clear();
    QTest::mouseClick(window->scrBTN[11], Qt::LeftButton);
    // The request is the second-to-last call, the answer being the last. It carries the typed
    // account, an empty payer number and the member's resident number.
    QCOMPARE(m_centre->centre().calls().value(m_centre->centre().calls().size() - 2),
             QStringLiteral("CP_AdditionalServiceReq|2|004|5550001||8001011234567"));
    const QString result = m_prompt.entries().value(0).text;
    // The result text shows the emptied payer number and name.
    QVERIFY2(result.contains(QStringLiteral("\n납부자번호 : \n고객명 : \n")), qPrintable(result));
}

void TstFrmFileSendKftc::addServiceCodeText_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("text");
    // Blanks around the code are trimmed before the lookup.
    QTest::newRow("known, blanks around") << QStringLiteral(" 0016 ") << QStringLiteral("기등록 계좌");
    QTest::newRow("unknown") << QStringLiteral("9999") << QString();
    // A quote in the code is escaped in the statement and matches nothing.
    QTest::newRow("quote") << QStringLiteral("0'") << QString();
}

void TstFrmFileSendKftc::addServiceCodeText()
{
    QFETCH(QString, code);
    QFETCH(QString, text);
    QCOMPARE(AddServiceCodeText(*m_db, code), text);
    // The statement is built from the trimmed code, with each quote escaped by a backslash, so the
    // code 0' is looked up as '0\''.
    QCOMPARE(m_statements.last(), QStringLiteral("SELECT `rescode`, `restext`, `resdetail`, `sel`, `register`, `fee` FROM "
                                                 "orusystem.`addservice_code` WHERE `rescode`='")
                                      + QString(code.trimmed()).replace(u'\'', QStringLiteral("\\'")) + u'\'');
}

// Fills an account holder inquiry on the service view (menu 2): bank 004, an account and a
// resident number, with no payer number.
void TstFrmFileSendKftc::fillAccountHolderInquiry(frmFileSend_kftc &window)
{
    window.scrBTN_menu[2]->click();
    window.Cmb_ServiceReq->setCurrentIndex(1);
    window.Cmb_ServiceReq_Click();
    window.Txt_BankCode->setText(QStringLiteral("004"));
    window.Txt_Account->setText(QStringLiteral("1234567890"));
    window.Txt_SocialNo->setText(QStringLiteral("8001011234567"));
}

// A user's click or key while the window waits for the module's answer (a real wait, in which events run)
// starts nothing and closes nothing: the centre sees the request and its answer with no call between, and
// only a way of closing is told why it does nothing.
void TstFrmFileSendKftc::inputDuringAWaitIsInert_data()
{
    QTest::addColumn<QString>("input");  // a control's name to click, or a key or way of closing
    QTest::addColumn<bool>("closing");
    QTest::newRow("KFTC notices menu") << QStringLiteral("scrBTN_menu_4") << false;
    QTest::newRow("monthly limit menu") << QStringLiteral("scrBTN_menu_3") << false;
    QTest::newRow("send view menu") << QStringLiteral("scrBTN_menu_0") << false;
    QTest::newRow("the request again") << QStringLiteral("scrBTN_11") << false;
    QTest::newRow("member search") << QStringLiteral("scrBTN_10") << false;
    QTest::newRow("price popup") << QStringLiteral("scrBTN_7") << false;
    QTest::newRow("Enter in the search text") << QStringLiteral("Enter") << false;
    QTest::newRow("Esc") << QStringLiteral("Esc") << true;
    QTest::newRow("close box or Alt+F4") << QStringLiteral("close") << true;
}

void TstFrmFileSendKftc::inputDuringAWaitIsInert()
{
    QFETCH(QString, input);
    QFETCH(bool, closing);
    auto window = openWindow();
    QVERIFY(window);
    window->Form_Activate();
    fillAccountHolderInquiry(*window);
    // give delivers the row's input: Esc to the window, a close request, Return in the search
    // text, or a left click on the named child.
    auto give = [&window, &input] {
        if (input == u"Esc")
            QTest::keyClick(window.get(), Qt::Key_Escape);
        else if (input == u"close")
            window->close();
        else if (input == u"Enter")
            QTest::keyClick(window->Txt_search, Qt::Key_Return);
        else
            QTest::mouseClick(window->findChild<QWidget *>(input), Qt::LeftButton);
    };
    // A scrBTN name must resolve to a widget, so a misspelt name cannot pass as an inert click.
    QVERIFY(window->findChild<QWidget *>(input) || !input.startsWith(u"scrBTN"));

    // With realWait set, the window's waits really run and process events, and that is when the
    // probe timer can fire.
    m_appControl.realWait = 5;
    const qsizetype callsBefore = moduleCalls().size();
    struct Seen {
        bool given = false, busy = false, panel = false, inert = false;
        QString panelText;
    } seen;
    QTimer probe;  // gives the input once the request is out, i.e. while the window waits for its answer
    probe.setInterval(1);
    connect(&probe, &QTimer::timeout, this, [&] {
        // Acts only once, and only while the last call is the request, so the answer has not yet
        // been fetched.
        if (seen.given || moduleCalls().value(moduleCalls().size() - 1) != u"CP_AdditionalServiceReq")
            return;
        // Captures the window's state at that moment: busy, panel shown, and three inputs of
        // different kinds disabled, together with the panel's text.
        seen = {true, window->isBusy(), window->Picture2->isVisible(),
                !window->scrBTN_menu[4]->isEnabled() && !window->scrBTN[11]->isEnabled() && !window->Txt_search->isEnabled(),
                window->Label11->text()};
        give();
    });
    probe.start();
    m_prompt.clear();
    m_statements.clear();
    QTest::mouseClick(window->scrBTN[11], Qt::LeftButton);
    probe.stop();

    QVERIFY(seen.given);
    // Since the click, the centre saw just the request and its answer, with nothing from the given
    // input between them.
    QCOMPARE(moduleCalls().mid(callsBefore),
             (QStringList{QStringLiteral("CP_AdditionalServiceReq"), QStringLiteral("CP_AdditionalServiceRes")}));
    QVERIFY(seen.busy && seen.panel && seen.inert);
    QCOMPARE(seen.panelText, QStringLiteral("CMS 실시간 부가서비스 정보 조회 중입니다.\n잠시만 기다려 주십시오."));
    // A closing input adds one refusal before the result; any other input adds nothing.
    QCOMPARE(m_prompt.entries().size(), closing ? 2 : 1);
    if (closing)
        QCOMPARE(m_prompt.entries().first().text, QStringLiteral("작업 중 화면 종료 불가"));
    QCOMPARE(m_prompt.entries().last().title, QStringLiteral("CMS 실시간 부가서비스 결과"));
    // No member search ran, so neither the search button nor Enter did anything.
    QVERIFY(std::none_of(m_statements.begin(), m_statements.end(),
                         [](const QString &sql) { return sql.startsWith(QStringLiteral("select client_company")); }));
    QVERIFY(window->isVisible());
    QVERIFY(window->Frame_Serv->isVisible());
    // The price popup stayed closed even though its button was clicked.
    QVERIFY(!window->Pic_Srvpaypopup->isVisible());

    // Done: the window is itself again.
    QVERIFY(!window->isBusy());
    QVERIFY(!window->Picture2->isVisible());
    QVERIFY(window->scrBTN_menu[4]->isEnabled() && window->scrBTN[11]->isEnabled());
    // Once the window is idle, the same closing input does close it.
    if (closing) {
        give();
        QVERIFY(!window->isVisible());
    }
}

// The busy panel shows the step under way; a question or message of the operation (or its refusal) has no
// panel behind it telling of an earlier step.
void TstFrmFileSendKftc::busyPanelNeverStandsBehindAMessage_data()
{
    QTest::addColumn<QString>("operation");
    QTest::newRow("cancel question after a refresh of cancellable files") << QStringLiteral("cancel");
    QTest::newRow("service refusal after the notices") << QStringLiteral("refusal");
    QTest::newRow("module error") << QStringLiteral("error");
}

void TstFrmFileSendKftc::busyPanelNeverStandsBehindAMessage()
{
    QFETCH(QString, operation);
    const QString name = fileName(QStringLiteral("EB13"));
    auto window = openWindow();
    QVERIFY(window);
    window->Form_Activate();
    if (operation == u"cancel") {
        writeWorking(name, 2);
        window->scrBTN_menu[0]->click();
        selectFirst(window->LV2);
        window->scrBTN[3]->click();
        window->Check1->click();
        selectFirst(window->LV3);
    } else if (operation == u"refusal") {
        window->scrBTN_menu[4]->click();
        window->scrBTN_menu[2]->click();  // no request kind chosen: refused before any module call
    } else {
        fillAccountHolderInquiry(*window);
        m_centre->centre().injectFailure(QStringLiteral("CP_AdditionalServiceReq"), {5, QStringLiteral("센터 장애")});
    }
    m_prompt.clear();
    QStringList behind;
    // For each prompt, records the busy panel's text if the panel is showing, and an empty string
    // otherwise.
    m_prompt.whileShowing([&] { behind << (window->Picture2->isVisible() ? window->Label11->text() : QString()); });
    // Cancel uses scrBTN 4; the refusal and the error both come from the request button scrBTN 11.
    QTest::mouseClick(window->scrBTN[operation == u"cancel" ? 4 : 11], Qt::LeftButton);
    QCOMPARE(m_prompt.entries().size(), 1);
    // A single prompt, with no panel behind it.
    QCOMPARE(behind, QStringList{QString()});
    QVERIFY(window->isBusy() == false && window->Picture2->isHidden());
}

// Enter in a box does that box's own job only: no button is clicked in its place.
void TstFrmFileSendKftc::enterDoesOnlyWhatItsBoxDoes_data()
{
    QTest::addColumn<int>("menu");
    QTest::addColumn<QString>("box");
    QTest::addColumn<bool>("searches");
    QTest::newRow("search text") << 2 << QStringLiteral("Txt_search") << true;
    QTest::newRow("account") << 2 << QStringLiteral("Txt_Account") << false;
    QTest::newRow("payer number") << 2 << QStringLiteral("Txt_PayerNo") << false;
    QTest::newRow("request kind") << 2 << QStringLiteral("Cmb_ServiceReq") << false;
    QTest::newRow("send period") << 0 << QStringLiteral("DT1_0") << false;
    QTest::newRow("receive filter") << 1 << QStringLiteral("CmB_Send") << false;
    // Wherever the window puts the focus as it becomes active: Enter there clicks nothing either.
    QTest::newRow("window just active") << 1 << QString() << false;
}

void TstFrmFileSendKftc::enterDoesOnlyWhatItsBoxDoes()
{
    QFETCH(int, menu);
    QFETCH(QString, box);
    QFETCH(bool, searches);
    auto window = openWindow();
    QVERIFY(window);
    window->Form_Activate();
    window->scrBTN_menu[menu]->click();
    QWidget *target = window->findChild<QWidget *>(box);
    // With no box named, Enter goes to whatever has the focus once the window is active, or to the
    // window itself.
    if (box.isEmpty()) {
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        target = QApplication::focusWidget() ? QApplication::focusWidget() : window.get();
    }
    QVERIFY(target && target->isVisible());
    const QStringList callsBefore = m_centre->centre().calls();
    // The frame that must still be showing afterwards: the box's parent, or the receive view.
    QWidget *frameBefore = box.isEmpty() ? window->Frame_Recv : target->parentWidget();
    m_statements.clear();
    m_prompt.clear();
    target->setFocus();
    // Return goes to the box itself. The checks that follow show no module call, no change of
    // frame, no close and no prompt.
    QTest::keyClick(target, Qt::Key_Return);
    QCOMPARE(m_centre->centre().calls(), callsBefore);
    QVERIFY(frameBefore->isVisible());
    QVERIFY(window->isVisible());
    QVERIFY(m_prompt.entries().isEmpty());
    const bool searched = std::any_of(m_statements.begin(), m_statements.end(),
                                      [](const QString &sql) { return sql.startsWith(QStringLiteral("select client_company")); });
    // Only the search text runs the member search on Enter.
    QCOMPARE(searched, searches);
}

// A maintenance control, as in the relay window: only the administration mode shows it.
void TstFrmFileSendKftc::command2IsForAdministratorsOnly_data()
{
    QTest::addColumn<bool>("admin");
    QTest::newRow("user") << false;
    QTest::newRow("administration mode") << true;
}

void TstFrmFileSendKftc::command2IsForAdministratorsOnly()
{
    QFETCH(bool, admin);
    m_session.AdminMode = admin;
    auto window = openWindow();
    QVERIFY(window);
    window->Form_Activate();
    window->scrBTN_menu[0]->click();
    // Command2 shows on the send view only in administration mode.
    QCOMPARE(window->Command2->isVisible(), admin);
}

void TstFrmFileSendKftc::command2MovesTheTestFileAndReportsAFailedExport()
{
    m_session.AdminMode = true;
    auto window = openWindow();
    QVERIFY(window);
    // With no working file EB110206, the click reports that the export failed.
    const QString failed = QStringLiteral("[EB110206] Excel화일 생성이 중단 또는 실패했습니다. 다시 시도해주십시오.");
    QTest::mouseClick(window->Command2, Qt::LeftButton);
    QCOMPARE(m_prompt.texts(), QStringList{failed});

    m_prompt.clear();
    // With the file in the EB11 working folder, the click moves it to ExpiredEB11 under the demo
    // backup folder and reports no failure.
    const QString working = m_env->paths().dataRoot + QStringLiteral("fenwacms/demo/EB11/EB110206");
    QDir().mkpath(QFileInfo(working).path());
    QFile file(working);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(kftccentre::buildFile(QStringLiteral("EB110206"), QDate(2027, 2, 6), m_session.OrgCode, 2));
    file.close();
    QTest::mouseClick(window->Command2, Qt::LeftButton);
    QVERIFY(!QFile::exists(working));
    QVERIFY(QFile::exists(m_session.BackupFolder + QStringLiteral("/demo/EB11/ExpiredEB11/EB110206")));
    QVERIFY(!m_prompt.texts().contains(failed));
}

// The page fills the popup under its title row, which sits at the top; Enter does not close it.
void TstFrmFileSendKftc::pricePopupPageFillsItUnderTheTitle()
{
    auto window = openWindow();
    QVERIFY(window);
    window->Form_Activate();
    window->scrBTN_menu[2]->click();
    QTest::mouseClick(window->scrBTN[7], Qt::LeftButton);
    QFrame *popup = window->Pic_Srvpaypopup;
    QVERIFY(popup->isVisible());
    popup->layout()->activate();
    // The close image sits within 8 pixels of the layout's top. The page starts below it, within
    // the spacing plus 8, and fills the rest down to the bottom and out to the left and right.
    const QRect inside = popup->layout()->contentsRect();
    const QRect close = window->img2->geometry();
    const QRect page = window->WB1->geometry();
    QVERIFY2(close.top() - inside.top() <= 8, qPrintable(QString::number(close.top())));
    QVERIFY(page.top() > close.bottom());
    QVERIFY2(page.top() - close.bottom() <= popup->layout()->spacing() + 8, qPrintable(QString::number(page.top())));
    QCOMPARE(page.bottom(), inside.bottom());
    QCOMPARE(page.left(), inside.left());
    QCOMPARE(page.right(), inside.right());

    // Its close image takes the focus only when the user tabs to it.
    popup->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(popup));
    // Activation does not give the close image the focus.
    QVERIFY(QApplication::focusWidget() != window->img2);
    // Return on the focused widget leaves the popup open.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : popup, Qt::Key_Return);
    QVERIFY(popup->isVisible());
}

// The window and its widgets need a full application object, which this macro creates.
QTEST_MAIN(TstFrmFileSendKftc)
#include "tst_frmfilesend_kftc.moc"
