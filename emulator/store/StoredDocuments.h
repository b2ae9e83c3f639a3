#pragma once

#include "DocumentArchive.h"
#include "Sqlite.h"

#include <QMutex>

// The documents of one store, read for the archives that took them from it: a connection of its own,
// opened when first asked and only on the store it was made for (another one made at the same path
// since holds none of them). Any thread may read.
class TStoredDocuments : public TDocumentSource
{
public:
    TStoredDocuments(QString databasePath, QByteArray storeId);
    ~TStoredDocuments() override;

    QByteArray StoreId() const override { return FStoreId; }
    QList<TArchivedDocument> Read(int first, int last) const override;
    std::optional<TArchivedDocument> LastOf(const QList<int> &types, int upTo) const override;
    TKindCounts Kinds(int first, int last) const override;
    // The connection let go, opened again when next asked; a damaged store's log left as it is.
    void Close();
    // What SQLite reported of a damaged store as it read (a box said so then), or as the store's
    // writer met it (Damaged); empty while none.
    QString Damage() const;
    // Damage the store's writer met: no close of this connection folds the log in from then on either.
    void Damaged(const QString &reason);

    // A document as the store keeps it: the columns of the documents table, in its order.
    static TArchivedDocument FromRow(const TSqliteStatement &row);

private:
    // Open on the store it was made for; false, told to TDocumentReads, when it cannot be or that
    // store is gone.
    bool Ready() const;
    // Whether the statement failed: told to TDocumentReads, and a damaged store told once in a box and
    // noted beside it to be set aside at the next hold.
    bool Failed(const TSqliteStatement &statement) const;
    // What a command answers of a read that failed for `reason`.
    QString FailureText(const QString &reason) const;

    const QString FPath;
    const QByteArray FStoreId;
    mutable QMutex FLock;
    mutable TSqlite FDb;
    mutable bool FGone = false;
    mutable QString FDamage;
};
