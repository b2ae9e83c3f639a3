/*
 * Shows a byte image as a hex grid. It starts with at most one batch of rows, and each fetchMore
 * from the view adds the next batch until Rows() is reached. Cells are formatted on request from
 * the image held by value.
 */
#include "DumpModel.h"

TDumpModel::TDumpModel(QByteArray dump, QObject *parent)
    : QAbstractTableModel(parent), FDump(std::move(dump)), FRows(std::min(Rows(), RowsPerBatch))
{
}

int TDumpModel::Rows() const
{
    // Rounds up: 17 bytes give 2 rows, and 0 bytes give 1.
    return int(std::max<qsizetype>(1, (FDump.size() + BytesPerRow - 1) / BytesPerRow));
}

int TDumpModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : FRows;
}

bool TDumpModel::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && FRows < Rows();
}

void TDumpModel::fetchMore(const QModelIndex &parent)
{
    if (!canFetchMore(parent))
        return;
    // With 3000 rows and 1024 shown, the next call adds rows 1024 to 2047 and the one after adds
    // 2048 to 2999.
    const int rows = std::min(Rows(), FRows + RowsPerBatch);
    beginInsertRows({}, FRows, rows - 1);
    FRows = rows;
    endInsertRows();
}

int TDumpModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : BytesPerRow + 1;
}

QVariant TDumpModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid())
        return {};
    const qsizetype offset = qsizetype(index.row()) * BytesPerRow;
    if (index.column() == 0)
        return QStringLiteral("%1").arg(offset, 6, 16, QLatin1Char('0')).toUpper();
    const qsizetype at = offset + index.column() - 1;
    // Cells past the image's end in the last row stay empty.
    if (at >= FDump.size())
        return QString();
    // Goes through quint8, so a byte of 0x80 or above shows as two digits rather than a negative
    // number.
    return QStringLiteral("%1").arg(uint(quint8(FDump.at(at))), 2, 16, QLatin1Char('0')).toUpper();
}

QVariant TDumpModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return {};
    if (section == 0)
        return QString();
    // Section 1 is byte 00 and section 16 is byte 0F.
    return QStringLiteral("%1").arg(section - 1, 2, 16, QLatin1Char('0')).toUpper();
}
