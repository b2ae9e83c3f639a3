#include "BenchStyle.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <QStyleOption>

namespace {

// A chevron in the button's text colour, as large as the style's own arrow (8 x 16).
QIcon OverflowArrow(bool rightToLeft)
{
    const qreal ratio = qApp->devicePixelRatio();
    QPixmap picture(QSize(8, 16) * ratio);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QGuiApplication::palette().color(QPalette::ButtonText), 1.2));
    const qreal tip = rightToLeft ? 1.5 : 6.5;
    const qreal back = rightToLeft ? 6.5 : 1.5;
    for (qreal shift : {0.0, 4.0})
        painter.drawPolyline(QPolygonF({QPointF(back, 3.5 + shift), QPointF(tip, 5.5 + shift), QPointF(back, 7.5 + shift)}));
    painter.end();
    return QIcon(picture);
}

} // namespace

QIcon TBenchStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption *option, const QWidget *widget) const
{
    if (standardIcon != SP_ToolBarHorizontalExtensionButton)
        return QProxyStyle::standardIcon(standardIcon, option, widget);
    const bool rightToLeft = option ? option->direction == Qt::RightToLeft : QGuiApplication::isRightToLeft();
    return OverflowArrow(rightToLeft);
}
