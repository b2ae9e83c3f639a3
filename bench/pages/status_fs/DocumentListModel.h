#pragma once

#include "FNDocuments.h"

#include <QAbstractTableModel>
#include <QList>

// The storage's documents as the list shows them. The storage may hold hundreds of thousands; a
// row's texts are made only when the view paints it, so a list of any length is filled at once.
class TDocumentListModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    using QAbstractTableModel::QAbstractTableModel;

    void SetDocuments(const QList<TDocumentRec> &documents);
    quint32 DocumentNumber(int row) const { return FDocuments.at(row).DocNumber; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QList<TDocumentRec> FDocuments;
};
