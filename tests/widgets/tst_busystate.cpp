// A window's busy state: counted through nested operations, its panels inert meanwhile and as they were after.
#include "widgets/BusyState.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <optional>

using namespace norva;

class TstBusyState : public QObject {
    Q_OBJECT
private slots:
    void nestedOperationsEndWithTheOutermost();
    void panelsComeBackAsTheyWere();
};

void TstBusyState::nestedOperationsEndWithTheOutermost()
{
    QWidget window;
    auto *panel = new QWidget(&window);
    QStringList told;
    BusyState state([&told](bool busy) { told << (busy ? QStringLiteral("busy") : QStringLiteral("idle")); });
    state.setInertWhileBusy({panel});
    {
        const BusyState::Operation outer(state);
        {
            const BusyState::Operation inner(state);
            QVERIFY(state.isBusy());
        }
        // The inner operation's end leaves the outer one's state alone.
        QVERIFY(state.isBusy());
        QVERIFY(!panel->isEnabled());
    }
    QVERIFY(!state.isBusy());
    QVERIFY(panel->isEnabled());
    QCOMPARE(told, (QStringList{QStringLiteral("busy"), QStringLiteral("idle")}));

    // An operation that ends by an exception ends the busy state too.
    try {
        const BusyState::Operation failing(state);
        throw 1;
    } catch (int) {
    }
    QVERIFY(!state.isBusy());
    QVERIFY(panel->isEnabled());
}

void TstBusyState::panelsComeBackAsTheyWere()
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *panel = new QWidget;
    auto *box = new QLineEdit(panel);
    auto *button = new QPushButton(panel);
    auto *switchedOff = new QWidget;  // a panel the window had disabled before
    layout->addWidget(panel);
    layout->addWidget(switchedOff);
    switchedOff->setEnabled(false);
    button->setEnabled(false);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    box->setFocus();
    QCOMPARE(QApplication::focusWidget(), box);

    BusyState state;
    state.setInertWhileBusy({panel, switchedOff});
    std::optional<BusyState::Operation> work(state);
    QVERIFY(!box->isEnabled() && !button->isEnabled());
    QVERIFY(!box->hasFocus());
    // An operation enables the button as it goes: it stays inert until the work ends.
    button->setEnabled(true);
    QVERIFY(!button->isEnabled());
    QTest::keyClicks(box, QStringLiteral("x"));
    QCOMPARE(box->text(), QString());
    work.reset();

    QVERIFY(box->isEnabled() && button->isEnabled());
    QVERIFY(!switchedOff->isEnabled());
    QCOMPARE(QApplication::focusWidget(), box);
}

QTEST_MAIN(TstBusyState)
#include "tst_busystate.moc"
