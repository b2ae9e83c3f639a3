#include "FocusInView.h"

#include <QCoreApplication>
#include <QEvent>
#include <QScrollArea>
#include <QWidget>

void ScrollIntoView(QWidget *control)
{
    // A page just shown or grown asks for its room in posted requests: its place in the scroll area is
    // known once they have run.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    // The innermost area first: an outer one then brings the inner area's part that shows it into view.
    for (QWidget *parent = control->parentWidget(); parent; parent = parent->parentWidget())
        if (auto *area = qobject_cast<QScrollArea *>(parent); area && area->widget() && area->widget()->isAncestorOf(control))
            area->ensureWidgetVisible(control);
}

void FocusInView(QWidget *control)
{
    control->setFocus();
    ScrollIntoView(control);
}
