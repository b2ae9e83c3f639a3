/*
 * Sets a page's tab order to follow its layouts rather than the order its widgets were created in.
 * OrderTabsByLayout walks the page's layout depth first. CollectLayout picks the item order for
 * each kind of layout. CollectWidget adds each widget that takes tab focus, then descends into its
 * layout or its scroll area's content. The gathered list is then chained pair by pair with
 * setTabOrder.
 */
#include "LayoutTabOrder.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QLayout>
#include <QScrollArea>
#include <QWidget>
#include <algorithm>
#include <tuple>

namespace {

// Declared ahead because CollectWidget and CollectLayout call each other.
void CollectLayout(QLayout *layout, QList<QWidget *> &controls);

void CollectWidget(QWidget *widget, QList<QWidget *> &controls)
{
    // A child that is a window has its own tab chain and is left out, along with its contents.
    if (widget->isWindow())
        return;
    // A focusable container is added before its contents.
    if (widget->focusPolicy() & Qt::TabFocus)
        controls << widget;
    if (auto *area = qobject_cast<QScrollArea *>(widget)) {
        if (area->widget())
            CollectWidget(area->widget(), controls);
        // A scroll area contributes only its content widget, not its own internal layout.
        return;
    }
    // A list, an edit or a spin box keeps its inner parts as Qt made them; a box or a panel has a layout.
    if (QLayout *layout = widget->layout())
        CollectLayout(layout, controls);
}

void CollectItem(QLayoutItem *item, QList<QWidget *> &controls)
{
    // Form rows without a widget in a given role give a null item here.
    if (!item)
        return;
    if (QWidget *widget = item->widget())
        CollectWidget(widget, controls);
    else if (QLayout *inner = item->layout())
        CollectLayout(inner, controls);
}

// The items of a grid by row, then column: the order they were added in need not be that.
QList<QLayoutItem *> GridItems(QGridLayout *grid)
{
    struct TPlace
    {
        int Row;
        int Column;
        QLayoutItem *Item;
    };
    QList<TPlace> places;
    for (int index = 0; index < grid->count(); ++index) {
        int row = 0, column = 0, rows = 0, columns = 0;
        // A spanning item reports its top-left cell, which is where it sorts.
        grid->getItemPosition(index, &row, &column, &rows, &columns);
        places.append({row, column, grid->itemAt(index)});
    }
    // A stable sort, so items sharing a cell keep the order they were added in.
    std::stable_sort(places.begin(), places.end(),
                     [](const TPlace &a, const TPlace &b) { return std::tie(a.Row, a.Column) < std::tie(b.Row, b.Column); });
    QList<QLayoutItem *> items;
    for (const TPlace &place : places)
        items << place.Item;
    return items;
}

void CollectLayout(QLayout *layout, QList<QWidget *> &controls)
{
    if (auto *form = qobject_cast<QFormLayout *>(layout)) {
        // Each form row gives its label, then its field, then any spanning item.
        for (int row = 0; row < form->rowCount(); ++row)
            for (const QFormLayout::ItemRole role : {QFormLayout::LabelRole, QFormLayout::FieldRole, QFormLayout::SpanningRole})
                CollectItem(form->itemAt(row, role), controls);
        return;
    }
    if (auto *grid = qobject_cast<QGridLayout *>(layout)) {
        for (QLayoutItem *item : GridItems(grid))
            CollectItem(item, controls);
        return;
    }
    // Any other layout keeps its own item order.
    for (int index = 0; index < layout->count(); ++index)
        CollectItem(layout->itemAt(index), controls);
}

} // namespace

void OrderTabsByLayout(QWidget *page)
{
    QList<QWidget *> controls;
    if (QLayout *layout = page->layout())
        CollectLayout(layout, controls);
    // Fewer than two controls makes no call; otherwise each control is linked to the next.
    for (qsizetype index = 1; index < controls.size(); ++index)
        QWidget::setTabOrder(controls.at(index - 1), controls.at(index));
}
