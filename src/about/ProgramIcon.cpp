/*
 * Paints the picture from shapes on a 64 by 64 grid and scales that grid to the size wanted.
 * programImage() does the drawing; programPicture() and programIcon() wrap its result.
 */
#include "about/ProgramIcon.h"

#include <QPainter>
#include <QPainterPath>

namespace Quorvandel {

// Needs a size above 0, otherwise the image is null and nothing can be painted.
QImage programImage(int size) {
    QImage picture(size, size, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // Coordinates below are in grid units: at size 128 the factor is 2, and the 48 by 56 card
    // covers 96 by 112 pixels.
    painter.scale(size / 64.0, size / 64.0);

    // The card, a little slanted shadow beneath it.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 50));
    painter.drawRoundedRect(QRectF(10, 6, 48, 56), 5, 5);
    painter.setPen(QPen(QColor(60, 70, 90), 1.5));
    painter.setBrush(QColor(252, 252, 248));
    painter.drawRoundedRect(QRectF(7, 3, 48, 56), 5, 5);

    // The heading band with the ticket's number.
    QPainterPath band;
    band.addRoundedRect(QRectF(7, 3, 48, 14), 5, 5);
    // Squares off the band's lower corners. The two shapes overlap, and simplified() merges them,
    // since the odd-even fill would leave the overlap empty.
    band.addRect(QRectF(7, 10, 48, 7));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(40, 90, 170));
    painter.drawPath(band.simplified());
    painter.setBrush(QColor(255, 255, 255));
    painter.drawRect(QRectF(13, 8, 22, 3));

    // The questions.
    painter.setBrush(QColor(120, 130, 150));
    for (int line = 0; line < 4; ++line)
        painter.drawRect(QRectF(13, 24 + line * 8, line % 2 ? 26 : 34, 3));

    // The tick of a ticket composed.
    QPen tick(QColor(40, 150, 60), 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(tick);
    painter.setBrush(Qt::NoBrush);
    painter.drawPolyline(QPolygonF({QPointF(36, 48), QPointF(43, 55), QPointF(58, 36)}));
    // The painter must release the image before it is returned.
    painter.end();
    return picture;
}

// Unlike the QImage version, a QPixmap needs a running QGuiApplication.
QPixmap programPicture(int size) {
    return QPixmap::fromImage(programImage(size));
}

QIcon programIcon() {
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addPixmap(programPicture(size));
    return icon;
}

} // namespace Quorvandel
