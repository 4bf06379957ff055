// Windows open inside the available area of a 1024×768 screen, frame included, and image buttons show the focus.
#include "app/QtPrompt.h"
#include "support/SmallScreen.h"
#include "widgets/ClickableImage.h"
#include "widgets/ScreenFit.h"

#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>
#include <QSignalSpy>
#include <QVBoxLayout>

using namespace norva;

namespace {

const QRect kScreen(0, 0, 1024, 768);

}  // namespace

class TstScreenFit : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void windowOpensInside_data();
    void windowOpensInside();
    void maximisedWindowWithLargeMinimumStaysOnScreen();
    void framelessWindowUsesTheWholeArea();
    void messageOpensOnItsWindow_data();
    void messageOpensOnItsWindow();
    void imageButtonShowsTheFocus();
};

void TstScreenFit::initTestCase()
{
    QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry(), kScreen);
}

void TstScreenFit::windowOpensInside_data()
{
    QTest::addColumn<QRect>("placed");  // the window's own geometry (inside its frame) before it opens
    QTest::addColumn<QSize>("minimum");
    QTest::addColumn<QRect>("frame");   // where its frame is once open
    QTest::newRow("fits already") << QRect(100, 100, 400, 300) << QSize() << QRect(98, 98, 404, 304);
    QTest::newRow("wider than the screen") << QRect(0, 0, 1100, 720) << QSize() << QRect(0, 0, 1024, 724);
    QTest::newRow("off the right and bottom") << QRect(900, 600, 500, 400) << QSize() << QRect(520, 364, 504, 404);
    QTest::newRow("off the left and top") << QRect(-50, -30, 500, 400) << QSize() << QRect(0, 0, 504, 404);
    QTest::newRow("minimum is the whole screen inside the frame")
        << QRect(0, 0, 1024, 768) << QSize(1024, 768) << QRect(0, 0, 1024, 768);
    QTest::newRow("taller than the screen") << QRect(200, 10, 300, 900) << QSize(300, 800) << QRect(198, 0, 304, 768);
}

void TstScreenFit::windowOpensInside()
{
    QFETCH(QRect, placed);
    QFETCH(QSize, minimum);
    QFETCH(QRect, frame);
    QWidget window;
    if (minimum.isValid())
        window.setMinimumSize(minimum);
    window.setGeometry(placed);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.frameGeometry(), frame);
    // Still resizable by the user down to what the layout needs.
    QVERIFY(window.minimumWidth() <= frame.width() - 4);
    QVERIFY(window.minimumHeight() <= frame.height() - 4);
}

// The window manager keeps a maximised window at its minimum size: that minimum gives way to the frame.
void TstScreenFit::maximisedWindowWithLargeMinimumStaysOnScreen()
{
    QWidget window;
    window.setMinimumSize(1024, 768);
    window.showMaximized();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(window.isMaximized());
    QCOMPARE(window.minimumSize(), QSize(1020, 764));
    QCOMPARE(window.frameGeometry(), kScreen);
}

void TstScreenFit::framelessWindowUsesTheWholeArea()
{
    QWidget window(nullptr, Qt::FramelessWindowHint);
    window.setGeometry(300, 200, 1200, 800);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.frameGeometry(), kScreen);
    QCOMPARE(window.geometry(), kScreen);
}

// A message or a framed dialog opens centred on the window that asks, not in the screen's corner, and still
// inside the screen when that window is near an edge.
void TstScreenFit::messageOpensOnItsWindow_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QRect>("owner");  // the asking window's frame
    QTest::addColumn<bool>("centred");  // or pushed in from an edge
    for (const QString &kind : {QStringLiteral("message"), QStringLiteral("dialog")}) {
        QTest::addRow("%s on a window in the middle", qPrintable(kind)) << kind << QRect(312, 234, 400, 300) << true;
        QTest::addRow("%s on a window at the right", qPrintable(kind)) << kind << QRect(624, 100, 400, 300) << true;
        QTest::addRow("%s on a small window in the bottom-right corner", qPrintable(kind))
            << kind << QRect(904, 688, 120, 80) << false;
    }
}

void TstScreenFit::messageOpensOnItsWindow()
{
    QFETCH(QString, kind);
    QFETCH(QRect, owner);
    QFETCH(bool, centred);
    QWidget window;
    window.setGeometry(owner.marginsRemoved(QMargins(2, 2, 2, 2)));
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QCOMPARE(window.frameGeometry(), owner);
    QWidget *opened = nullptr;
    if (kind == u"message") {
        QtPrompt prompt;
        prompt.notify(QStringLiteral("선택한 파일이 없습니다."), QStringLiteral("확인"));  // returns with the box open
        opened = QApplication::activeModalWidget();
        QVERIFY(qobject_cast<QMessageBox *>(opened));
    } else {
        auto *dialog = new QDialog(&window);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->resize(300, 200);
        dialog->open();
        opened = dialog;
    }
    QVERIFY(QTest::qWaitForWindowExposed(opened));
    QCoreApplication::processEvents();
    const QRect frame = opened->frameGeometry();
    opened->close();
    QVERIFY2(kScreen.contains(frame), qPrintable(QStringLiteral("%1,%2 %3x%4").arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height())));
    const QPoint offset = frame.center() - owner.center();
    if (centred)
        QVERIFY2(offset.manhattanLength() <= 4, qPrintable(QStringLiteral("%1,%2 off").arg(offset.x()).arg(offset.y())));
    else
        QCOMPARE(QPoint(frame.right(), frame.bottom()), QPoint(kScreen.right(), kScreen.bottom()));
}

// Tab moves the focus to the image and back: with it a ring in the highlight colour shows around the face,
// without it the image is drawn exactly as before.
void TstScreenFit::imageButtonShowsTheFocus()
{
    QWidget window;
    auto *edit = new QLineEdit;
    auto *image = new ClickableImage;
    image->setPixmap(ClickableImage::buttonFace(QStringLiteral("닫기"), QSize(72, 26), QColor(0x55, 0x5f, 0x6d)));
    window.setStyleSheet(QStringLiteral("background: #1f4e8c;"));  // as dark as the relay window's title strip
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(edit);
    layout->addWidget(image);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    edit->setFocus();
    const QImage unfocused = image->grab().toImage();
    QTest::keyClick(edit, Qt::Key_Tab);
    QVERIFY(image->hasFocus());
    const QImage focused = image->grab().toImage();
    QVERIFY(focused != unfocused);
    const QPoint ring(2, focused.height() / 2);
    const QColor highlight = image->palette().color(QPalette::Highlight);
    QCOMPARE(focused.pixelColor(ring), highlight);
    QVERIFY(unfocused.pixelColor(ring) != highlight);
    QSignalSpy clicked(image, &ClickableImage::clicked);
    QTest::keyClick(image, Qt::Key_Space);
    QCOMPARE(clicked.count(), 1);
    QTest::keyClick(image, Qt::Key_Backtab);
    QVERIFY(edit->hasFocus());
    QCOMPARE(image->grab().toImage(), unfocused);
}

NORVA_SMALL_SCREEN_MAIN(TstScreenFit, fitWindowsAsTheyOpen)
#include "tst_screenfit.moc"
