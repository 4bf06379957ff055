#include "widgets/ClickableImage.h"

#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace norva {
namespace {

// The focus ring runs in the margin around the face: a line in the highlight colour edged in white, so that it
// shows on a light window and on a dark or blue title strip alike.
constexpr qreal kRingWidth = 2;
constexpr qreal kRingEdge = 1;
constexpr int kRingMargin = 5;

}  // namespace

ClickableImage::ClickableImage(QWidget *parent) : QLabel(parent)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setMargin(kRingMargin);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);  // the ring hugs the face in any layout
}

QPixmap ClickableImage::buttonFace(const QString &caption, const QSize &size, const QColor &color)
{
    // Drawn for the densest screen there is: sharp there, and no larger than needed on an ordinary one (a face
    // drawn larger is scaled down at every paint, without smoothing).
    const qreal ratio = std::max(qGuiApp->devicePixelRatio(), qreal(1));
    QPixmap pixmap(size * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(0, 0, 0, size.height());
    gradient.setColorAt(0, color.lighter(125));
    gradient.setColorAt(1, color);
    QPainterPath path;
    path.addRoundedRect(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1), 6, 6);
    painter.fillPath(path, gradient);
    painter.setPen(color.darker(130));
    painter.drawPath(path);
    QFont font = painter.font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.15);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(QPoint(0, 0), size), Qt::AlignCenter, caption);
    return pixmap;
}

void ClickableImage::paintEvent(QPaintEvent *event)
{
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal inset = kRingEdge + kRingWidth / 2;
    const QRectF ring = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    painter.setPen(QPen(Qt::white, kRingWidth + 2 * kRingEdge));
    painter.drawRoundedRect(ring, 8, 8);
    painter.setPen(QPen(palette().color(QPalette::Highlight), kRingWidth));
    painter.drawRoundedRect(ring, 8, 8);
}

void ClickableImage::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QLabel::mouseReleaseEvent(event);
}

void ClickableImage::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        emit clicked();
        return;
    }
    QLabel::keyPressEvent(event);
}

void ClickableImage::focusInEvent(QFocusEvent *event)
{
    QLabel::focusInEvent(event);
    if (event->reason() != Qt::TabFocusReason && event->reason() != Qt::BacktabFocusReason && !focusNextChild())
        clearFocus();
}

}  // namespace norva
