#include "ButtonIcons.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <functional>

namespace {

constexpr int IconSize = 16;

// A picture of the icon size, drawn for the screen's pixel ratio, in the palette's text colour so that
// it shows on a light and a dark theme alike.
QIcon DrawnIcon(const std::function<void(QPainter &)> &draw)
{
    const qreal ratio = qApp->devicePixelRatio();
    QPixmap picture(QSize(IconSize, IconSize) * ratio);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QGuiApplication::palette().color(QPalette::ButtonText), 1.5, Qt::SolidLine, Qt::RoundCap,
                        Qt::RoundJoin));
    draw(painter);
    painter.end();
    return QIcon(picture);
}

} // namespace

QIcon SettingsIcon()
{
    return DrawnIcon([](QPainter &painter) {
        painter.drawRoundedRect(QRectF(2.5, 1.5, 11, 13), 1.5, 1.5);
        for (qreal y : {5.0, 8.0, 11.0})
            painter.drawLine(QPointF(5, y), QPointF(11, y));
    });
}

QIcon HomeIcon()
{
    return DrawnIcon([](QPainter &painter) {
        QPainterPath house;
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
