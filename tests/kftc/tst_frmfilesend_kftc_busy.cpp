// The transmission window while a module call takes its time (the test centre holds it, as a slow KFTC
// does): the window keeps painting and its busy panel moves, and what the user clicks or types meanwhile is
// refused there and then; nothing of it runs after the call.
#include "WindowFixture.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <thread>

using namespace norva;

namespace {

// Counts the paints of a widget.
class PaintCount : public QObject {
public:
    explicit PaintCount(QWidget *widget) { widget->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        return false;
    }
};

// What the user gives while the call is held, as the window system hands it over: events arriving from
// outside the window's thread. A window that blocks in the call gets them only when the call is over.
void postClick(QWidget *widget)
{
    const QPointF centre = QRectF(widget->rect()).center();
    const QPointF global = widget->mapToGlobal(centre);
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
        QCoreApplication::postEvent(widget, new QMouseEvent(type, centre, global, Qt::LeftButton,
                                                            type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                                                            Qt::NoModifier));
}

void postInput(frmFileSend_kftc &window, const QString &input)
{
    if (input == u"Esc") {
        QCoreApplication::postEvent(&window, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
        QCoreApplication::postEvent(&window, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier));
    } else if (input == u"close box") {
        QCoreApplication::postEvent(&window, new QCloseEvent);
    } else {
        postClick(window.findChild<QWidget *>(input));
    }
}

QStringList functionsCalled(const QStringList &calls)
{
    QStringList functions;
    for (const QString &call : calls)
        functions << call.section(u'|', 0, 0);
    return functions;
}

// What the window showed at the moment the input had been handled, the call still held.
struct DuringCall {
    bool seen = false;
    bool busy = false;
    bool panelShown = false;
    int paints = 0;
    QStringList messages;
    QStringList calls;
};

}  // namespace

class TstFrmFileSendKftcBusy : public QObject {
    Q_OBJECT
private slots:
    void inputDuringAHeldCallIsRefusedThen_data();
    void inputDuringAHeldCallIsRefusedThen();
};

void TstFrmFileSendKftcBusy::inputDuringAHeldCallIsRefusedThen_data()
{
    QTest::addColumn<QString>("operation");  // the control that starts the work
    QTest::addColumn<QString>("held");       // its module call, held
    QTest::addColumn<QString>("input");      // given during the call
    QTest::addColumn<QStringList>("callsAfter");
    QTest::addColumn<QStringList>("messagesDuring");
    const QString refresh = QStringLiteral("scrBTN_2"), limit = QStringLiteral("scrBTN_menu_3");
    const QString receivable = QStringLiteral("CP_GetRecvFileContents"), monthLimit = QStringLiteral("CP_MonthLimitReq");
    const QStringList refused{QStringLiteral("작업 중 화면 종료 불가")};
    QTest::newRow("refresh, click on the greyed monthly limit")
        << refresh << receivable << limit << QStringList{receivable} << QStringList{};
    QTest::newRow("refresh, click on the greyed notices menu")
        << refresh << receivable << QStringLiteral("scrBTN_menu_4") << QStringList{receivable} << QStringList{};
    QTest::newRow("refresh, Esc") << refresh << receivable << QStringLiteral("Esc") << QStringList{receivable} << refused;
    QTest::newRow("refresh, close box")
        << refresh << receivable << QStringLiteral("close box") << QStringList{receivable} << refused;
    QTest::newRow("monthly limit, click on the refresh button")
        << limit << monthLimit << refresh << QStringList{monthLimit} << QStringList{};
    QTest::newRow("monthly limit, Esc") << limit << monthLimit << QStringLiteral("Esc") << QStringList{monthLimit} << refused;
}

void TstFrmFileSendKftcBusy::inputDuringAHeldCallIsRefusedThen()
{
    QFETCH(QString, operation);
    QFETCH(QString, held);
    QFETCH(QString, input);
    QFETCH(QStringList, callsAfter);
    QFETCH(QStringList, messagesDuring);
    test::WindowFixture f;
    QVERIFY(f.open());
    frmFileSend_kftc &window = *f.window;
    QWidget *start = window.findChild<QWidget *>(operation);
    QVERIFY(start && start->isEnabled());
    PaintCount paints(window.Picture3);
    const qsizetype callsBefore = f.centre.centre().calls().size();
    f.prompt.clear();
    QVERIFY(f.centre.centre().holdNext(held, 10));

    DuringCall during;
    std::thread user([&] {
        const QDeadlineTimer deadline(8000);
        kftccentre::CentreFolder centre(f.centre.centre().root());  // this thread's own view of the centre
        while (centre.calls().value(centre.calls().size() - 1).section(u'|', 0, 0) != held && !deadline.hasExpired())
            QThread::msleep(5);
        QThread::msleep(400);  // the call is under way: the busy panel has had time to move
        postInput(window, input);
        // Handled after the input: what the window had done with it by then, before the call may answer.
        QMetaObject::invokeMethod(&window, [&] {
            during = {true, window.isBusy(), window.Picture2->isVisible(), paints.count, f.prompt.texts(),
                      functionsCalled(f.centre.centre().calls().mid(callsBefore))};
            f.centre.centre().release(held);
        }, Qt::QueuedConnection);
    });
    QStringList frames;
    QObject::connect(window.Timer1, &QTimer::timeout, &window, [&] { frames << window.Picture3->text(); });
    QTest::mouseClick(start, Qt::LeftButton);
    user.join();

    QVERIFY2(during.seen, "the input was not handled while the call ran");
    QVERIFY(during.busy && during.panelShown);
    QCOMPARE(during.calls, QStringList{held});
    QCOMPARE(during.messages, messagesDuring);
    QVERIFY2(during.paints >= 2, "the busy panel did not move during the call");
    QVERIFY(frames.size() >= 2 && frames[0] != frames[1]);

    // Nothing given during the call ran after it.
    QCOMPARE(functionsCalled(f.centre.centre().calls().mid(callsBefore)), callsAfter);
    QVERIFY(window.isVisible());
    QVERIFY(!window.isBusy() && window.Picture2->isHidden());
    QVERIFY(window.Frame_Recv->isVisible());
    if (!messagesDuring.isEmpty())
        QCOMPARE(f.prompt.texts().first(), messagesDuring.first());
}

QTEST_MAIN(TstFrmFileSendKftcBusy)
#include "tst_frmfilesend_kftc_busy.moc"
