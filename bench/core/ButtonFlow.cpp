/*
 * Lays its items out in a grid of identical cells sized by the largest size hint. The column count
 * comes from the available width, capped by both the given maximum and the item count. Row count
 * and height follow from the columns, and the layout reports height-for-width so its parent can
 * ask.
 */
#include "ButtonFlow.h"

#include <QWidget>

// A maximum below 1 becomes 1, so no later division by columns meets zero.
TButtonFlow::TButtonFlow(int maxColumns, QWidget *parent) : QLayout(parent), FMaxColumns(qMax(1, maxColumns))
{
    setContentsMargins(0, 0, 0, 0);
    // Set here: a layout inside another would take -1 from styles that leave the spacing to the widgets.
    setSpacing(6);
}

// The layout owns its items and deletes them with itself.
TButtonFlow::~TButtonFlow()
{
    qDeleteAll(FItems);
}

void TButtonFlow::addItem(QLayoutItem *item)
{
    FItems.append(item);
}

QLayoutItem *TButtonFlow::takeAt(int index)
{
    return index >= 0 && index < FItems.size() ? FItems.takeAt(index) : nullptr;
}

QSize TButtonFlow::CellSize() const
{
    QSize cell(0, 0);
    for (const QLayoutItem *item : FItems)
        cell = cell.expandedTo(item->sizeHint());
    return cell;
}

int TButtonFlow::ColumnsFor(int width) const
{
    const int cell = CellSize().width();
    const int space = spacing();
    // Every column after the first costs one cell plus the spacing, hence (width + space) / (cell
    // + space). For example, width 200, cell 60 and spacing 6 give 206 / 66 = 3 columns. With no
    // measurable cell, the maximum is taken.
    const int fits = cell > 0 ? (width + space) / (cell + space) : FMaxColumns;
    return qBound(1, fits, qMin(FMaxColumns, qMax(1, int(FItems.size()))));
}

int TButtonFlow::HeightFor(int columns) const
{
    if (FItems.isEmpty())
        return 0;
    // Rows round up: 7 items in 3 columns make 3 rows.
    const int rows = int((FItems.size() + columns - 1) / columns);
    return rows * CellSize().height() + (rows - 1) * spacing();
}

QSize TButtonFlow::sizeHint() const
{
    // The preferred size puts the items in one row, up to the maximum.
    const int columns = qMin(FMaxColumns, qMax(1, int(FItems.size())));
    return {columns * CellSize().width() + (columns - 1) * spacing(), HeightFor(columns)};
}

QSize TButtonFlow::minimumSize() const
{
    return {CellSize().width(), FItems.isEmpty() ? 0 : CellSize().height()};
}

int TButtonFlow::heightForWidth(int width) const
{
    return HeightFor(ColumnsFor(width));
}

void TButtonFlow::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    const int columns = ColumnsFor(rect.width());
    const int space = spacing();
    // The cells share the width the columns get; a button is never narrower than its caption needs.
    const int width = qMax(CellSize().width(), (rect.width() - (columns - 1) * space) / columns);
    const int height = CellSize().height();
    for (int i = 0; i < FItems.size(); ++i) {
        // Items fill row by row: index 4 with 3 columns lands at row 1, column 1.
        const int row = i / columns;
        const int column = i % columns;
        FItems[i]->setGeometry(
            QRect(rect.x() + column * (width + space), rect.y() + row * (height + space), width, height));
    }
}
