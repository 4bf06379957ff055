#pragma once

#include <QLabel>

namespace norva {

// An image that acts as a button, as the Windows program's image controls did. It takes the keyboard focus
// only when the user tabs to it: focus handed out when a window opens or becomes active passes on, so that
// Enter never presses an image the user did not choose. With the focus it shows a ring around its face.
class ClickableImage : public QLabel {
    Q_OBJECT
public:
    explicit ClickableImage(QWidget *parent = nullptr);

    // A rounded button face with a caption, for images that are buttons.
    static QPixmap buttonFace(const QString &caption, const QSize &size, const QColor &color);

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
};

}  // namespace norva
