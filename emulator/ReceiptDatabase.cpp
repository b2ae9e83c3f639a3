#include "ReceiptDatabase.h"

#include "DocumentText.h"

namespace {

constexpr int ShiftOpened = 2;
constexpr int ShiftClosed = 5;
constexpr int Receipt = 3;
constexpr int StrictForm = 4;

} // namespace

TReceiptDatabase::TReceiptDatabase(QString fnSerial, TDocumentArchive archive)
    : FFNSerial(std::move(fnSerial)), FArchive(std::move(archive))
{
}

int TReceiptDatabase::DocType(const TArchivedDocument &document)
{
    // The database counts expense before the returns; the storage's tag 1054 counts the return of
    // income second.
    static constexpr int ByReceiptKind[] = {0, 1, 3, 2, 4};
    if ((document.Type == Receipt || document.Type == StrictForm) && document.CheckType >= 1 && document.CheckType <= 4)
        return ByReceiptKind[document.CheckType];
    return 4 + document.Type;
}

// A shift's reports carry its number; every other document belongs to the shift opened last (0 before
// the first), so a report made after a closing still counts to the closed shift.
int TReceiptDatabase::ShiftOf(int number) const
{
    const std::optional<TArchivedDocument> report = FArchive.LastOf({ShiftOpened, ShiftClosed}, number);
    return report ? report->Session : 0;
}

std::optional<TDBDocument> TReceiptDatabase::Find(int number) const
{
    const std::optional<TArchivedDocument> document = FArchive.Find(number);
    if (!document)
        return std::nullopt;
    return TDBDocument{*document, DocType(*document), ShiftOf(number)};
}

qint64 TReceiptDatabase::FirstOfShiftFrom(qint64 session, qint64 from) const
{
    // Shift numbers only grow along a storage's documents: found by halving, a shift costs what it
    // holds, not what the archive holds.
    qint64 first = from;
    qint64 past = qint64(FArchive.LastNumber()) + 1;
    while (first < past) {
        const qint64 middle = first + (past - first) / 2;
        if (ShiftOf(int(middle)) >= session)
            past = middle;
        else
            first = middle + 1;
    }
    return first;
}

QList<TDBDocument> TReceiptDatabase::Session(int session) const
{
    QList<TDBDocument> documents;
    // Shifts are numbered from 1: what came before the first (the registration) is of no shift to list.
    if (FArchive.isEmpty() || session < 1)
        return documents;
    const qint64 first = FirstOfShiftFrom(session, FArchive.FirstNumber());
    const qint64 count = FirstOfShiftFrom(qint64(session) + 1, first) - first;
    if (count == 0)
        return documents;
    documents.reserve(count);
    for (const TArchivedDocument &document : FArchive.From(first - FArchive.FirstNumber())) {
        documents.append({document, DocType(document), session});
        if (documents.size() == count)
            break;
    }
    return documents;
}

QString TReceiptDatabase::Text(const TDBDocument &document) const
{
    return DocumentLines(document.Document, FFNSerial, false).join(QLatin1Char('\n'));
}
