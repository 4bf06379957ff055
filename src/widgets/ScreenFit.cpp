#include "widgets/ScreenFit.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QScreen>
#include <QSet>
#include <QWidget>
#include <QWindow>

namespace norva {
namespace {

// As the window system knows it now (the widget's own frame geometry is updated only when the window moves).
QMargins frameMarginsOf(const QWidget &window)
{
    const QWindow *handle = window.windowHandle();
    return handle ? handle->frameMargins() : QMargins();
}

bool hasFrame(const QWidget &window)
{
    return !(window.windowFlags() & Qt::FramelessWindowHint);
}

// The window manager tells a window its frame only once it is mapped; until then an open window of the
// program with a frame stands in for it (the window manager frames them alike).
QMargins expectedFrameMargins(const QWidget &window)
{
    if (!hasFrame(window))
        return {};
    if (const QMargins own = frameMarginsOf(window); !own.isNull())
        return own;
    for (const QWidget *other : QApplication::topLevelWidgets()) {
        if (other == &window || !other->isVisible() || !hasFrame(*other))
            continue;
        if (const QMargins margins = frameMarginsOf(*other); !margins.isNull())
            return margins;
    }
    return {};
}

// The room inside the frame on a screen's available area; invalid when unknown.
QSize roomInside(const QRect &area, const QMargins &margins)
{
    return area.isEmpty() ? QSize() : area.size().shrunkBy(margins);
}

bool isPlacedByTheWindowManager(const QWidget &window)
{
    return window.windowState().testAnyFlags(Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized);
}

bool isOrdinaryWindow(const QWidget &widget)
{
    const Qt::WindowType type = widget.windowType();
    return widget.isWindow() &&
           (type == Qt::Window || type == Qt::Dialog || type == Qt::Tool || type == Qt::SplashScreen);
}

// Menus, tool tips and combo box lists place themselves; a window the user restores keeps where it was. A
// window that opens before the window manager has framed it is fitted once more as soon as its frame is known
// (by its first paint at the latest), and after that left where the user puts it.
class FitOnOpen : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if ((type != QEvent::Show && type != QEvent::Move && type != QEvent::Resize && type != QEvent::Paint) ||
            !watched->isWidgetType())
            return false;
        auto *window = static_cast<QWidget *>(watched);
        if (type == QEvent::Show) {
            if (!event->spontaneous() && isOrdinaryWindow(*window))
                opened(window);
        } else if (m_awaitingFrame.contains(window) && !frameMarginsOf(*window).isNull()) {
            m_awaitingFrame.remove(window);
            fitToAvailableArea(*window);
        }
        return false;
    }

private:
    void opened(QWidget *window)
    {
        // Qt centres a dialog (a message box too) on the window it belongs to as its own show handling runs,
        // after this, unless it has been moved: a move here would leave it where it was made, in the screen's
        // corner. So it is only kept no larger than the screen now, and fitted once Qt has placed it.
        if (qobject_cast<QDialog *>(window) && !window->testAttribute(Qt::WA_Moved)) {
            boundToAvailableArea(*window);
            QMetaObject::invokeMethod(window, [window] { fitToAvailableArea(*window); }, Qt::QueuedConnection);
        } else {
            fitToAvailableArea(*window);
        }
        if (!hasFrame(*window) || !frameMarginsOf(*window).isNull() || m_awaitingFrame.contains(window))
            return;
        m_awaitingFrame.insert(window);
        connect(window, &QObject::destroyed, this, [this, window] { m_awaitingFrame.remove(window); });
    }

    QSet<const QObject *> m_awaitingFrame;
};

}  // namespace

QRect frameInside(const QRect &frame, const QRect &area)
{
    QRect fitted(frame.topLeft(), frame.size().boundedTo(area.size()));
    if (fitted.right() > area.right())
        fitted.moveRight(area.right());
    if (fitted.bottom() > area.bottom())
        fitted.moveBottom(area.bottom());
    if (fitted.left() < area.left())
        fitted.moveLeft(area.left());
    if (fitted.top() < area.top())
        fitted.moveTop(area.top());
    return fitted;
}

QRect availableArea(const QWidget &window)
{
    const QScreen *screen = QGuiApplication::screenAt(window.frameGeometry().center());
    if (!screen)
        screen = window.screen();
    return screen ? screen->availableGeometry() : QRect();
}

void boundToAvailableArea(QWidget &window)
{
    const QSize room = roomInside(availableArea(window), expectedFrameMargins(window));
    if (!room.isValid())
        return;
    if (const QSize minimum = window.minimumSize(); minimum.boundedTo(room) != minimum)
        window.setMinimumSize(minimum.boundedTo(room));
    if (!isPlacedByTheWindowManager(window) && window.size().boundedTo(room) != window.size())
        window.resize(window.size().boundedTo(room));
}

void fitToAvailableArea(QWidget &window)
{
    const QRect area = availableArea(window);
    const QMargins margins = expectedFrameMargins(window);
    const QSize room = roomInside(area, margins);
    if (!room.isValid())
        return;
    if (const QSize minimum = window.minimumSize(); minimum.boundedTo(room) != minimum)
        window.setMinimumSize(minimum.boundedTo(room));
    if (isPlacedByTheWindowManager(window))
        return;
    const QRect frame = window.geometry().marginsAdded(margins);
    const QRect fitted = frameInside(frame, area);
    // Placed by its inside: where the frame is not known yet, the window system places the inside as asked.
    if (fitted != frame)
        window.setGeometry(fitted.marginsRemoved(margins));
}

void fitWindowsAsTheyOpen(QApplication &app)
{
    app.installEventFilter(new FitOnOpen(&app));
}

}  // namespace norva
