/*
 * Reads an archive's documents back out of the SQLite store they were written to, for
 * TDocumentReads. Each public read takes FLock and calls Ready, which opens the connection only
 * when first needed and only if the store's id matches the one this object was made for. Every
 * query runs as a statement cached by TSqlite and is reset as soon as it is done. Any failed
 * statement goes through Failed, which reports it. The first corrupt or not-a-database result is
 * kept in FDamage, and Close then leaves the store's log unfolded.
 */
#include "StoredDocuments.h"

#include "DamageNote.h"
#include "FileTroubles.h"
#include "RegularFile.h"
#include "ResultCodes.h"

#include <sqlite3.h>

#include <limits>

namespace {

// The columns are selected in the order FromRow reads them by index. Rows come back in number
// order.
const char *const ReadRange =
    "SELECT number, type, time, summ, sign, checkType, tlv, session, count, since FROM documents "
    "WHERE number BETWEEN ?1 AND ?2 ORDER BY number";
// max() over no matching rows gives one NULL row, not none, so callers check IsNull before reading
// it.
const char *const LastOfType = "SELECT max(number) FROM documents WHERE type = ?1 AND number <= ?2";
// Kinds are counted in the index alone, a fiscal type at a time: each type found by a seek, its documents
// of the range counted where they lie together in the index.
const char *const NextType = "SELECT min(type) FROM documents WHERE type > ?1";
// Gives one row per check type of one fiscal type, with its count within the number range.
const char *const CountKindsOfType =
    "SELECT checkType, count(*) FROM documents WHERE type = ?1 AND number BETWEEN ?2 AND ?3 GROUP BY checkType";

} // namespace

TStoredDocuments::TStoredDocuments(QString databasePath, QByteArray storeId)
    : FPath(std::move(databasePath)), FStoreId(std::move(storeId))
{
}

TStoredDocuments::~TStoredDocuments()
{
    Close();
}

// The indices 0 to 9 follow the column order of ReadRange, so a column added or moved there must
// be matched here.
TArchivedDocument TStoredDocuments::FromRow(const TSqliteStatement &row)
{
    TArchivedDocument document;
    document.Number = int(row.Int(0));
    document.Type = int(row.Int(1));
    // Time is kept as ISO text with milliseconds; text that does not parse gives an invalid
    // QDateTime, not a failure.
    document.DateTime = QDateTime::fromString(row.Text(2), Qt::ISODateWithMs);
    document.Summ = Currency::FromRaw(row.Int(3));
    document.FiscalSign = quint32(row.Int(4));
    document.CheckType = int(row.Int(5));
    document.Tlv = row.Blob(6);
    document.Session = int(row.Int(7));
    document.Count = int(row.Int(8));
    document.Since = QDateTime::fromString(row.Text(9), Qt::ISODateWithMs);
    return document;
}

// The checks run in order: a store already found to be another one stays refused without opening,
// and a missing file is refused before SQLite could be asked to open it.
bool TStoredDocuments::Ready() const
{
    if (FDb.IsOpen())
        return true;
    QString problem;
    if (FGone)
        problem = QStringLiteral("на его месте другой архив");
    else if (!NameTaken(FPath))
        problem = QStringLiteral("файл не найден");
    else if (FDb.Open(FPath, false, problem)) {
        TSqliteStatement &id = FDb.Statement("SELECT id FROM store");
        // Only the first row of the store table is compared, as Latin-1 bytes against FStoreId.
        if (id.Step() && id.Text(0).toLatin1() == FStoreId) {
            // Reset before returning, so the open statement does not keep a read snapshot.
            id.Reset();
            return true;
        }
        // Not there for a moment (another program setting it up) is tried again; another store never.
        FGone = !id.Failed();
        problem = FGone ? QStringLiteral("на его месте другой архив") : FDb.Error();
        FDb.Close();
    }
    // Every path that returns false reports the reason; callers only return empty results.
    TDocumentReads::Fail(FailureText(problem));
    return false;
}

QList<TArchivedDocument> TStoredDocuments::Read(int first, int last) const
{
    QMutexLocker lock(&FLock);
    QList<TArchivedDocument> documents;
    // Ready has already reported why.
    if (!Ready())
        return documents;
    TSqliteStatement &rows = FDb.Statement(ReadRange);
    rows.Bind(1, first).Bind(2, last);
    while (rows.Step())
        documents.append(FromRow(rows));
    // The archive asks only for documents its store holds, numbered one after another.
    if (!Failed(rows) && documents.size() != qint64(last) - first + 1)
        TDocumentReads::Fail(FailureText(QStringLiteral("в нем нет документов с %1 по %2").arg(first).arg(last)));
    // Reset whether the rows ran out or failed; documents read before a failure are still
    // returned.
    rows.Reset();
    return documents;
}

std::optional<TArchivedDocument> TStoredDocuments::LastOf(const QList<int> &types, int upTo) const
{
    // Zero stands for none found. Example: types {1, 2} with upTo 10, whose latest numbers are 7
    // and 9, give 9.
    int number = 0;
    {
        // The lock is released before Read below, which takes the same non-recursive QMutex
        // itself.
        QMutexLocker lock(&FLock);
        if (!Ready())
            return std::nullopt;
        for (const int type : types) {
            TSqliteStatement &found = FDb.Statement(LastOfType);
            found.Bind(1, type).Bind(2, upTo);
            if (found.Step() && !found.IsNull(0))
                number = std::max(number, int(found.Int(0)));
            // Checked before Reset, while the connection's last error still belongs to this
            // statement.
            const bool failed = Failed(found);
            found.Reset();
            if (failed)
                return std::nullopt;
        }
    }
    if (number == 0)
        return std::nullopt;
    // A number found above but then unreadable comes back as nullopt; Read has already reported
    // it.
    const QList<TArchivedDocument> read = Read(number, number);
    return read.isEmpty() ? std::nullopt : std::optional(read.first());
}

TKindCounts TStoredDocuments::Kinds(int first, int last) const
{
    QMutexLocker lock(&FLock);
    TKindCounts kinds;
    if (!Ready())
        return kinds;
    // Starting below every value makes the first NextType seek find the smallest type. Example:
    // with types 1 and 3, the binds go min → 1, 1 → 3, 3 → NULL, and the NULL ends the loop.
    for (qint64 type = std::numeric_limits<qint64>::min();;) {
        TSqliteStatement &next = FDb.Statement(NextType);
        next.Bind(1, type);
        const bool found = next.Step() && !next.IsNull(0);
        type = found ? next.Int(0) : 0;
        const bool failed = Failed(next);
        // Reset at once: a statement left on its row holds the reader's snapshot, and the log with it.
        next.Reset();
        if (failed || !found)
            return kinds;
        TSqliteStatement &rows = FDb.Statement(CountKindsOfType);
        rows.Bind(1, type).Bind(2, first).Bind(3, last);
        // Keyed by (fiscal type, check type), so each pair gets one count.
        while (rows.Step())
            kinds.insert({int(type), int(rows.Int(0))}, int(rows.Int(1)));
        const bool counted = !Failed(rows);
        rows.Reset();
        // A failed count ends the walk with the counts gathered so far.
        if (!counted)
            return kinds;
    }
}

// Puts the storage-failure code's text, the store's path and the reason into one line.
QString TStoredDocuments::FailureText(const QString &reason) const
{
    return QStringLiteral("%1: архив ФН эмулятора ККТ не читается (%2): %3")
        .arg(ResultCodeText(ResultCode::StorageFailure), FPath, reason);
}

bool TStoredDocuments::Failed(const TSqliteStatement &statement) const
{
    if (!statement.Failed())
        return false;
    // The reason is read first, before the report below could touch the connection.
    const QString reason = FDb.Error();
    TDocumentReads::Fail(FailureText(reason));
    const int code = FDb.ErrorCode();
    // Every failure is reported. Only the first corrupt or not-a-database result is noted and
    // shown, because FDamage stops the rest.
    if (!FDamage.isEmpty() || (code != SQLITE_CORRUPT && code != SQLITE_NOTADB))
        return true;
    FDamage = reason;
    // Kept beside the store too: a restart before the next hold must not forget it.
    DamageNote::Write(FDb, FPath, FStoreId, FDamage);
    FileTroubles::Report(FPath, QStringLiteral("Архив ФН эмулятора ККТ не читается (%1): %2\n"
                                               "При следующем подключении к ККТ ее файлы будут сохранены под другим "
                                               "именем, и ККТ начнет с чистого состояния.")
                                    .arg(FPath, FDamage));
    return true;
}

QString TStoredDocuments::Damage() const
{
    QMutexLocker lock(&FLock);
    return FDamage;
}

void TStoredDocuments::Damaged(const QString &reason)
{
    QMutexLocker lock(&FLock);
    if (FDamage.isEmpty())
        FDamage = reason;
}

// Taken under the lock so no read is still using the connection while it closes.
void TStoredDocuments::Close()
{
    QMutexLocker lock(&FLock);
    // A damaged store is set aside as it was found: its log is not folded into it.
    FDb.Close(!FDamage.isEmpty());
}
