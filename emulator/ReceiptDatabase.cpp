#include "ReceiptDatabase.h"

#include "RegistrationReport.h"

#include <algorithm>

namespace {

constexpr int ShiftOpened = 2;
constexpr int ShiftClosed = 5;
constexpr int Receipt = 3;
constexpr int StrictForm = 4;

} // namespace

TReceiptDatabase::TReceiptDatabase(QString fnSerial, QList<TArchivedDocument> archive)
    : FFNSerial(std::move(fnSerial)), FArchive(std::move(archive))
{
    // A shift's reports carry its number; every other document belongs to the shift opened last
    // (0 before the first), so a report made after a closing still counts to the closed shift.
    int session = 0;
    FSessions.reserve(FArchive.size());
    for (const TArchivedDocument &document : std::as_const(FArchive)) {
        if (document.Type == ShiftOpened || document.Type == ShiftClosed)
            session = document.Session;
        FSessions.append(session);
    }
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

TDBDocument TReceiptDatabase::Entry(int index) const
{
    const TArchivedDocument &document = FArchive.at(index);
    return {document, DocType(document), FSessions.at(index)};
}

std::optional<TDBDocument> TReceiptDatabase::Find(int number) const
{
    // Numbers follow one another in the archive.
    const auto found = std::lower_bound(FArchive.cbegin(), FArchive.cend(), number,
                                        [](const TArchivedDocument &d, int n) { return d.Number < n; });
    if (found == FArchive.cend() || found->Number != number)
        return std::nullopt;
    return Entry(int(found - FArchive.cbegin()));
}

QList<TDBDocument> TReceiptDatabase::Session(int session) const
{
    QList<TDBDocument> documents;
    for (int i = 0; i < FArchive.size(); ++i)
        if (FSessions.at(i) == session)
            documents.append(Entry(i));
    return documents;
}

QString TReceiptDatabase::Text(const TDBDocument &document) const
{
    return DocumentLines(document.Document, FFNSerial, false).join(QLatin1Char('\n'));
}
