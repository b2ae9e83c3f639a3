#pragma once

#include <QLayout>
#include <QList>

// A page's buttons in rows of equal cells, left to right, then down. It takes as many columns as
// its width holds, up to the page's own count: a narrow window stacks the buttons in one column
// and leaves the memo beside them its width; a wide one shows them side by side.
class TButtonFlow : public QLayout
{
public:
    explicit TButtonFlow(int maxColumns, QWidget *parent = nullptr);
    ~TButtonFlow() override;

    void addItem(QLayoutItem *item) override;
    int count() const override { return int(FItems.size()); }
    QLayoutItem *itemAt(int index) const override { return FItems.value(index); }
    QLayoutItem *takeAt(int index) override;

    QSize sizeHint() const override;
    QSize minimumSize() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    Qt::Orientations expandingDirections() const override { return {}; }
    void setGeometry(const QRect &rect) override;

    // The columns a width holds.
    int ColumnsFor(int width) const;

private:
    QSize CellSize() const;
    int HeightFor(int columns) const;

    QList<QLayoutItem *> FItems;
    int FMaxColumns;
};
