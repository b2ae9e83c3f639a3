#pragma once

#include "RegisterState.h"

#include <QList>
#include <QString>
#include <optional>

// The driver's receipt database: the fiscal documents a register issued, kept by the driver per
// storage, each with its database type and its shift.
struct TDBDocument
{
    TArchivedDocument Document;
    int DocType = 0;  // 1..4 a receipt by its kind (DBDocType), 5 and up any other document
    int Session = 0;
};

class TReceiptDatabase
{
public:
    TReceiptDatabase() = default;
    TReceiptDatabase(QString fnSerial, TDocumentArchive archive);

    const QString &FNSerial() const { return FFNSerial; }
    // The document of that number, or nothing.
    std::optional<TDBDocument> Find(int number) const;
    // The documents of one shift, in the order they were issued; none of shift 0, before the first.
    QList<TDBDocument> Session(int session) const;
    // The text the driver keeps of a document: what the storage gives back of it.
    QString Text(const TDBDocument &document) const;

    // A receipt's database type from the receipt's kind (tag 1054); any other document 4 + its fiscal type.
    static int DocType(const TArchivedDocument &document);

private:
    // The shift a document belongs to by its number.
    int ShiftOf(int number) const;
    // The number of the first document from `from` on whose shift is `session` or later; past the last
    // when there is none.
    qint64 FirstOfShiftFrom(qint64 session, qint64 from) const;

    QString FFNSerial;
    TDocumentArchive FArchive;
};
