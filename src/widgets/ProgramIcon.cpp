#include "widgets/ProgramIcon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace norva {
namespace {

const QColor kBlue(0x1d, 0x4f, 0x91);

// The 64×64 drawing of packaging/norvafilemanager.svg, scaled to `size`.
QPixmap drawn(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 64.0, size / 64.0);
    QPen line(kBlue, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(line);
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(QRectF(10, 4, 40, 52), 3, 3);
    for (const auto &[y, length] : {std::pair{16, 24}, std::pair{24, 24}, std::pair{32, 16}})
        painter.drawLine(QPointF(18, y), QPointF(18 + length, y));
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
    return pixmap;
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

}  // namespace norva
