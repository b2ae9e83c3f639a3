/*
 * Replaces only the toolbar extension icon with a drawn chevron. Every other standard icon comes
 * from the base proxy style.
 */
#include "BenchStyle.h"

#include "DrawnIcon.h"

#include <QGuiApplication>
#include <QPainter>
#include <QStyleOption>

namespace {

// A chevron as large as the style's own arrow (8 x 16).
QIcon OverflowArrow(bool rightToLeft)
{
    return DrawnIcon(QSize(8, 16), 1.2, [rightToLeft](QPainter &painter) {
        // Two chevrons stacked 4 units apart point right with the tip at x 6.5, or left in
        // right-to-left layouts with the tip at x 1.5.
        const qreal tip = rightToLeft ? 1.5 : 6.5;
        const qreal back = rightToLeft ? 6.5 : 1.5;
        for (qreal shift : {0.0, 4.0})
            painter.drawPolyline(
                QPolygonF({QPointF(back, 3.5 + shift), QPointF(tip, 5.5 + shift), QPointF(back, 7.5 + shift)}));
    });
}

} // namespace

QIcon TBenchStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption *option, const QWidget *widget) const
{
    if (standardIcon != SP_ToolBarHorizontalExtensionButton)
        return QProxyStyle::standardIcon(standardIcon, option, widget);
    // The option's direction decides; with no option, the application's layout direction does.
    const bool rightToLeft = option ? option->direction == Qt::RightToLeft : QGuiApplication::isRightToLeft();
    return OverflowArrow(rightToLeft);
}
