/*
 * Paints a caller's drawing onto a transparent pixmap made for the application's pixel ratio and
 * wraps it in an icon.
 */
#include "DrawnIcon.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <QPixmap>

QIcon DrawnIcon(QSize size, qreal penWidth, const std::function<void(QPainter &)> &draw)
{
    const qreal ratio = qApp->devicePixelRatio();
    QPixmap picture(size * ratio);
    // A 16-pixel icon at ratio 2 is a 32-pixel pixmap still laid out as 16.
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QGuiApplication::palette().color(QPalette::ButtonText), penWidth, Qt::SolidLine,
                        Qt::RoundCap, Qt::RoundJoin));
    draw(painter);
    painter.end();
    return QIcon(picture);
}
