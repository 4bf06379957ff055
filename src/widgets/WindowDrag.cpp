/*
 * An event filter, owned by the handle widget and so deleted with it, hands a left press to the
 * window manager as a system move. When that move is refused, the press passes on, and moves with
 * the left button held shift the window itself.
 */
#include "widgets/WindowDrag.h"

#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace norva {

WindowDrag::WindowDrag(QWidget *handle) : QObject(handle)
{
    handle->installEventFilter(this);
}

void WindowDrag::install(QWidget *handle)
{
    new WindowDrag(handle);
}

bool WindowDrag::eventFilter(QObject *watched, QEvent *event)
{
    QWidget *window = static_cast<QWidget *>(watched)->window();
    if (event->type() == QEvent::MouseButtonPress) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton)
            return false;
        // Pressing at global (300,200) on a window at (250,180) gives an offset of (50,20), so a
        // move to (400,260) puts the window at (350,240).
        m_offset = mouse->globalPosition().toPoint() - window->pos();
        return window->windowHandle() && window->windowHandle()->startSystemMove();
    }
    if (event->type() == QEvent::MouseMove) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (!(mouse->buttons() & Qt::LeftButton))
            return false;
        window->move(mouse->globalPosition().toPoint() - m_offset);
        return true;
    }
    return false;
}

}  // namespace norva
