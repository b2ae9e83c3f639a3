/*
 * Draws the wizard's settings and home icons through DrawnIcon, each from a lambda that strokes
 * outlines on a 16 by 16 canvas. Both icons share one 1.5-wide pen.
 */
#include "ButtonIcons.h"

#include "DrawnIcon.h"

#include <QPainter>
#include <QPainterPath>

namespace {

constexpr QSize IconSize(16, 16);
constexpr qreal PenWidth = 1.5;

} // namespace

QIcon SettingsIcon()
{
    return DrawnIcon(IconSize, PenWidth, [](QPainter &painter) {
        // The sheet spans 2.5 to 13.5 across and 1.5 to 14.5 down, inside the canvas with room for
        // the pen. Its three lines run from x 5 to 11 at y 5, 8 and 11.
        painter.drawRoundedRect(QRectF(2.5, 1.5, 11, 13), 1.5, 1.5);
        for (qreal y : {5.0, 8.0, 11.0})
            painter.drawLine(QPointF(5, y), QPointF(11, y));
    });
}

QIcon HomeIcon()
{
    return DrawnIcon(IconSize, PenWidth, [](QPainter &painter) {
        QPainterPath house;
        // Each moveTo starts a separate open subpath: the roof, then the walls and floor, then the
        // door, which is 3 wide and has its top at y 10. Nothing closes a shape.
        house.moveTo(1.5, 8);
        house.lineTo(8, 1.5);
        house.lineTo(14.5, 8);
        house.moveTo(3.5, 6.5);
        house.lineTo(3.5, 14.5);
        house.lineTo(12.5, 14.5);
        house.lineTo(12.5, 6.5);
        house.moveTo(6.5, 14.5);
        house.lineTo(6.5, 10);
        house.lineTo(9.5, 10);
        house.lineTo(9.5, 14.5);
        painter.drawPath(house);
    });
}
