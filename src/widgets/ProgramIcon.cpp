#include "widgets/ProgramIcon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace norva {
namespace {

const QColor kBlue(0x1d, 0x4f, 0x91);

// A painter on a transparent `size`×`size` picture that draws in 64×64 units.
struct Canvas {
    explicit Canvas(int size) : pixmap(size, size)
    {
        pixmap.fill(Qt::transparent);
        painter.begin(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(size / 64.0, size / 64.0);
    }
    QPixmap done()
    {
        painter.end();
        return pixmap;
    }
    QPixmap pixmap;
    QPainter painter;
};

// The record sheet with its lines; leaves the blue pen set.
void drawSheet(QPainter &painter, const QRectF &sheet, const QList<qreal> &lineLengths)
{
    painter.setPen(QPen(kBlue, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(sheet, 3, 3);
    qreal y = sheet.top() + 12;
    for (const qreal length : lineLengths) {
        painter.drawLine(QPointF(sheet.left() + 8, y), QPointF(sheet.left() + 8 + length, y));
        y += 8;
    }
}

// The 64×64 drawing of packaging/norvafilemanager.svg, scaled to `size`.
QPixmap drawn(int size)
{
    Canvas canvas(size);
    QPainter &painter = canvas.painter;
    drawSheet(painter, QRectF(10, 4, 40, 52), {24, 24, 16});
    QPen line = painter.pen();
    painter.setPen(Qt::NoPen);
    painter.setBrush(kBlue);
    painter.drawEllipse(QPointF(44, 46), 14, 14);
    line.setColor(Qt::white);
    painter.setPen(line);
    painter.setBrush(Qt::NoBrush);
    painter.drawLine(QPointF(37, 46), QPointF(51, 46));
    QPainterPath head;
    head.moveTo(45, 40);
    head.lineTo(51, 46);
    head.lineTo(45, 52);
    painter.drawPath(head);
    return canvas.done();
}

// A notice: a sheet with more lines of text than the program's own.
QPixmap drawnNotice(int size)
{
    Canvas canvas(size);
    drawSheet(canvas.painter, QRectF(12, 4, 40, 56), {24, 24, 24, 24, 14});
    return canvas.done();
}

}  // namespace

QIcon programIcon()
{
    static const QIcon icon = [] {
        QIcon drawnIcon;
        for (const int size : {16, 24, 32, 48, 64})
            drawnIcon.addPixmap(drawn(size));
        return drawnIcon;
    }();
    return icon;
}

QIcon noticeIcon()
{
    static const QIcon icon = [] {
        QIcon drawnIcon;
        for (const int size : {16, 32})
            drawnIcon.addPixmap(drawnNotice(size));
        return drawnIcon;
    }();
    return icon;
}

}  // namespace norva
