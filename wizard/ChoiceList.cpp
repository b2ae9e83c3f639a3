/*
 * Sizes a list of choices to fit them and lays a page out around it. SetItems gives every row one
 * size hint and fixes the list's size, so every row shows without scrolling. LayOutChoicePage then
 * reads that fixed width to size the side columns of a three-column grid.
 */
#include "ChoiceList.h"

#include "untController.h"

#include <QGridLayout>

namespace {

constexpr int ItemHeight = 30;
constexpr int ListWidth = 280;
// Room above and below a choice's text.
constexpr int ItemPadding = 8;

} // namespace

TChoiceList::TChoiceList(QWidget *parent) : QListWidget(parent)
{
    setObjectName(QStringLiteral("listBox"));
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QFont larger = font();
    // The choices are drawn in a font 1.2 times the default size.
    larger.setPointSizeF(larger.pointSizeF() * 1.2);
    setFont(larger);
    QPalette colours = palette();
    // The list's background takes the window colour, so it blends into the page.
    colours.setColor(QPalette::Base, colours.color(QPalette::Window));
    setPalette(colours);
    connect(this, &QListWidget::itemDoubleClicked, this, [] { Controller().Next(); });
}

void TChoiceList::SetItems(const QStringList &items)
{
    clear();
    int width = ListWidth;
    for (const QString &text : items) {
        new QListWidgetItem(text, this);
        // Width is the widest text plus 24 pixels, never less than 280.
        width = qMax(width, fontMetrics().horizontalAdvance(text) + 24);
    }
    // Example: a font 16 pixels high needs 16 + 2 × 8 = 32, which exceeds 30, so rows are 32 high.
    const int height = qMax(ItemHeight, fontMetrics().height() + 2 * ItemPadding);
    for (int row = 0; row < count(); ++row)
        item(row)->setSizeHint(QSize(width, height));
    // Example: three rows 32 high give a fixed height of 3 × 32 + 2 = 98.
    setFixedSize(width, count() * height + 2);
}

void LayOutChoicePage(QWidget *page, TChoiceList *list, int top, int gap, QWidget *above, QLayout *below)
{
    // Three columns: the list in the middle one, the outer two sharing what is left alike, so the list
    // stays centred whatever the rows beside it take.
    auto *grid = new QGridLayout(page);
    grid->setContentsMargins(0, top, 0, 0);
    grid->setHorizontalSpacing(0);
    grid->setVerticalSpacing(gap);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(2, 1);
    int row = 0;
    if (above)
        grid->addWidget(above, row++, 1, 1, 2);
    grid->addWidget(list, row++, 1);
    if (below) {
        grid->addLayout(below, row++, 1, 1, 2);
        // Example: a row below with a hint 400 wide beside a list 280 wide gives 120. Column 2
        // holds the overhang, and column 0 gets the same minimum so the list stays centred.
        const int past = qMax(0, below->sizeHint().width() - list->width());
        grid->setColumnMinimumWidth(0, past);
        grid->setColumnMinimumWidth(2, past);
    }
    // The stretch row after the last row takes the spare height, keeping the rows at the top.
    grid->setRowStretch(row, 1);
}
