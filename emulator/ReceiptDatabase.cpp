#include "ReceiptDatabase.h"

#include "RegistrationReport.h"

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
std::optional<TDBDocument> TReceiptDatabase::Find(int number) const
{
    const std::optional<TArchivedDocument> document = FArchive.Find(number);
    if (!document)
        return std::nullopt;
    const std::optional<TArchivedDocument> report = FArchive.LastOf({ShiftOpened, ShiftClosed}, number);
    return TDBDocument{*document, DocType(*document), report ? report->Session : 0};
}

QList<TDBDocument> TReceiptDatabase::Session(int session) const
{
    QList<TDBDocument> documents;
    int current = 0;
    for (const TArchivedDocument &document : FArchive) {
        if (document.Type == ShiftOpened || document.Type == ShiftClosed)
            current = document.Session;
        if (current == session)
            documents.append({document, DocType(document), current});
    }
    return documents;
}

QString TReceiptDatabase::Text(const TDBDocument &document) const
{
    return DocumentLines(document.Document, FFNSerial, false).join(QLatin1Char('\n'));
}
