#include "widgets/ScreenFit.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QWidget>

namespace norva {
namespace {

QMargins frameMarginsOf(const QWidget &window)
{
    const QRect frame = window.frameGeometry();
    const QRect inside = window.geometry();
    return {inside.left() - frame.left(), inside.top() - frame.top(), frame.right() - inside.right(),
            frame.bottom() - inside.bottom()};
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

bool isOrdinaryWindow(const QWidget &widget)
{
    const Qt::WindowType type = widget.windowType();
    return widget.isWindow() &&
           (type == Qt::Window || type == Qt::Dialog || type == Qt::Tool || type == Qt::SplashScreen);
}

// Menus, tool tips and combo box lists place themselves; a window the user restores keeps where it was.
class FitOnOpen : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && !event->spontaneous() && watched->isWidgetType()) {
            auto *widget = static_cast<QWidget *>(watched);
            if (isOrdinaryWindow(*widget))
                fitToAvailableArea(*widget);
        }
        return false;
    }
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

void fitToAvailableArea(QWidget &window)
{
    const QRect area = availableArea(window);
    if (area.isEmpty())
        return;
    const QMargins margins = expectedFrameMargins(window);
    const QSize room = area.size().shrunkBy(margins);
    if (!room.isValid())
        return;
    if (const QSize minimum = window.minimumSize(); minimum.boundedTo(room) != minimum)
        window.setMinimumSize(minimum.boundedTo(room));
    if (window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))
        return;
    const QRect frame(window.geometry().topLeft() - QPoint(margins.left(), margins.top()),
                      window.size().grownBy(margins));
    const QRect fitted = frameInside(frame, area);
    if (fitted.size() != frame.size())
        window.resize(fitted.size().shrunkBy(margins));
    if (fitted.topLeft() != frame.topLeft())
        window.move(fitted.topLeft());  // a window's position is that of its frame
}

void fitWindowsAsTheyOpen(QApplication &app)
{
    app.installEventFilter(new FitOnOpen(&app));
}

}  // namespace norva
