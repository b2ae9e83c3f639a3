#pragma once

#include <QAbstractTableModel>
#include <QByteArray>

// A memory image as the dump viewer's grid shows it: a row of 16 bytes each, after the row's
// offset. Cells are formatted when the view asks for them, and rows are added a batch at a time as
// the view scrolls to its end: the view keeps an entry for every row it has, so a 16 MiB image
// handed over whole would take longer to open than to copy.
class TDumpModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    static constexpr int BytesPerRow = 16;
    static constexpr int RowsPerBatch = 1024;

    explicit TDumpModel(QByteArray dump, QObject *parent = nullptr);

    // The image's rows, at least one: an empty image shows one empty row at offset 000000.
    int Rows() const;
    // The rows added so far.
    int rowCount(const QModelIndex &parent = {}) const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;
    // The offset, then bytes 00 to 0F.
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QByteArray FDump;
    int FRows = 0;
};
