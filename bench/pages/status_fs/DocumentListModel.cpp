/*
 * Hands the storage's documents to a Qt view. SetDocuments swaps the whole list inside a model
 * reset, and data builds a row's texts from its record only when a cell is asked for.
 */
#include "DocumentListModel.h"

namespace {

constexpr const char *Captions[] = {"№", "Дата", "Тип", "Сумма", "ФП"};

} // namespace

void TDocumentListModel::SetDocuments(const QList<TDocumentRec> &documents)
{
    // The reset brackets tell attached views to drop their rows before the count changes under
    // them.
    beginResetModel();
    FDocuments = documents;
    endResetModel();
}

int TDocumentListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(FDocuments.size());
}

int TDocumentListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(std::size(Captions));
}

QVariant TDocumentListModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid())
        return {};
    // Each cell builds all five texts of its row and keeps the one for its column.
    return DocumentColumns(FDocuments.at(index.row())).value(index.column());
}

QVariant TDocumentListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return {};
    return QString::fromUtf8(Captions[section]);
}
