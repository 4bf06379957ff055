#pragma once

#include <QLabel>

namespace norva {

// An image that acts as a button, as the Windows program's image controls did.
class ClickableImage : public QLabel {
    Q_OBJECT
public:
    explicit ClickableImage(QWidget *parent = nullptr);

    // A rounded button face with a caption, for images that are buttons.
    static QPixmap buttonFace(const QString &caption, const QSize &size, const QColor &color);

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};

}  // namespace norva
