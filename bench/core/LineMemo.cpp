/*
 * Shows lines in a list view backed by a private list model that owns a QStringList. The widget's
 * Clear, Append and Lines pass straight to that model, which announces each change to the view
 * through the reset and insert-rows signals. Copying, whether from the context menu or the copy
 * key, goes through CopySelection, which reads the selected rows back from the model's list.
 */
#include "LineMemo.h"

#include "ResultMemo.h"
#include "gnugettext.h"

#include <QAbstractListModel>
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <algorithm>

class TLineMemo::TModel : public QAbstractListModel
{
public:
    using QAbstractListModel::QAbstractListModel;

    // A flat list: only the invisible root has children.
    int rowCount(const QModelIndex &parent) const override { return parent.isValid() ? 0 : int(FLines.size()); }
    QVariant data(const QModelIndex &index, int role) const override
    {
        return role == Qt::DisplayRole && index.isValid() ? QVariant(FLines.at(index.row())) : QVariant();
    }

    void Clear()
    {
        beginResetModel();
        FLines.clear();
        endResetModel();
    }
    void Append(const QStringList &lines)
    {
        // An empty list would give beginInsertRows a last row before its first.
        if (lines.isEmpty())
            return;
        const int first = int(FLines.size());
        // Rows are added after the last one: appending three lines to five gives rows 5 to 7.
        beginInsertRows(QModelIndex(), first, first + int(lines.size()) - 1);
        FLines += lines;
        endInsertRows();
    }
    const QStringList &Lines() const { return FLines; }

private:
    QStringList FLines;
};

TLineMemo::TLineMemo(QWidget *parent, const QString &name) : QListView(parent), FModel(new TModel(this))
{
    setObjectName(name);
    setModel(FModel);
    // Every row one line of the same font: the view places rows without measuring each.
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    const TMemoFont &font = MemoFont();
    setFont(font.Font);
    // Wide enough for the font's readable width, the frame on both sides and the always-shown
    // vertical scroll bar.
    setMinimumWidth(font.ReadableWidth + 2 * frameWidth() + verticalScrollBar()->sizeHint().width());

    // The actions added below become the right-click menu.
    setContextMenuPolicy(Qt::ActionsContextMenu);
    auto *copy = new QAction(GetRes("Копировать"), this);
    connect(copy, &QAction::triggered, this, &TLineMemo::CopySelection);
    auto *selectAllLines = new QAction(GetRes("Выделить все"), this);
    connect(selectAllLines, &QAction::triggered, this, &QAbstractItemView::selectAll);
    addActions({copy, selectAllLines});
}

void TLineMemo::Clear()
{
    FModel->Clear();
}

void TLineMemo::Append(const QStringList &lines)
{
    FModel->Append(lines);
}

const QStringList &TLineMemo::Lines() const
{
    return FModel->Lines();
}

void TLineMemo::CopySelection()
{
    QModelIndexList rows = selectionModel()->selectedRows();
    // selectedRows lists rows in the order they were selected; sorting puts the copied lines back
    // in list order.
    std::sort(rows.begin(), rows.end(), [](const QModelIndex &a, const QModelIndex &b) { return a.row() < b.row(); });
    QStringList lines;
    lines.reserve(rows.size());
    for (const QModelIndex &row : rows)
        lines << Lines().at(row.row());
    QGuiApplication::clipboard()->setText(lines.join(QLatin1Char('\n')));
}

// The view's own copy takes the current row only; a memo copies every selected line.
void TLineMemo::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Copy)) {
        CopySelection();
        event->accept();
        return;
    }
    QListView::keyPressEvent(event);
}
