#pragma once

#include <QObject>
#include <QPoint>

class QWidget;

namespace norva {

// Makes a widget the drag handle of its borderless window: pressing the left button on it and moving
// moves the window. The window manager moves it where it can; otherwise the window follows the mouse.
class WindowDrag : public QObject {
    Q_OBJECT
public:
    static void install(QWidget *handle);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit WindowDrag(QWidget *handle);

    QPoint m_offset;
};

}  // namespace norva
