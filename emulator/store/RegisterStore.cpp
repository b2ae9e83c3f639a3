#include "RegisterStore.h"

#include "DamageNote.h"
#include "LegacyFiles.h"
#include "RegularFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QUuid>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The layout of the database; a later one is another version's to read.
constexpr int Layout = 1;

const char *const Tables =
    "CREATE TABLE IF NOT EXISTS store(id TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS state(key TEXT PRIMARY KEY, value TEXT NOT NULL) WITHOUT ROWID;"
    "CREATE TABLE IF NOT EXISTS documents(number INTEGER PRIMARY KEY, type INTEGER NOT NULL, time TEXT NOT NULL,"
    " summ INTEGER NOT NULL, sign INTEGER NOT NULL, checkType INTEGER NOT NULL, tlv BLOB NOT NULL,"
    " session INTEGER NOT NULL, count INTEGER NOT NULL, since TEXT NOT NULL);"
    "CREATE INDEX IF NOT EXISTS documentsByType ON documents(type, number, checkType);"
    "PRAGMA user_version = 1;";
const char *const InsertDocument =
    "INSERT INTO documents(number, type, time, summ, sign, checkType, tlv, session, count, since)"
    " VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)";
const char *const UpdateDocument =
    "UPDATE documents SET type = ?2, time = ?3, summ = ?4, sign = ?5, checkType = ?6, tlv = ?7, session = ?8,"
    " count = ?9, since = ?10 WHERE number = ?1";
// A commit is on the disk in the log, not synced: a program killed loses nothing, a power cut the changes
// not yet synced, which TLogSync puts on the disk within a moment. The log is folded into the database,
// and synced, every 4000 pages (16 MB) rather than every 1000 as well: a run of receipts waits for the
// disk a quarter as often.
const char *const Settings = "PRAGMA synchronous = NORMAL; PRAGMA wal_autocheckpoint = 4000;";
// Each hold that changes the store is counted among the state's values, at its first commit and on the
// page a change writes anyway: a program taking the hold again sees whether another changed the store
// since it let it go. Its later commits leave the count as it is: a statement fewer at each of them.
const char *const CountHold =
    "INSERT INTO state(key, value) VALUES('commits', 1) ON CONFLICT(key) DO UPDATE SET value = value + 1";
const char *const ReadStore = "SELECT id, (SELECT value FROM state WHERE key = 'commits') FROM store";
const char *const SaveValue =
    "INSERT INTO state(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value";

// A store made before kept its documents by kind in an index a search for the last document of a type
// cannot seek in by number: replaced in one transaction, under the hold, as the store is first held.
// The tables stay as they were, so an earlier version still reads and writes the store; where the
// change fails (a full disk) the store keeps the earlier index, and the next hold tries again.
void ReplaceEarlierIndex(TSqlite &db)
{
    TSqliteStatement &earlier =
        db.Statement("SELECT 1 FROM sqlite_master WHERE type = 'index' AND name = 'documentsByKind'");
    const bool found = earlier.Step();
    earlier.Reset();
    const QByteArray replace = QByteArray("BEGIN IMMEDIATE;") + Tables + "DROP INDEX documentsByKind; COMMIT;";
    QString ignored;
    if (found && !db.Exec(replace.constData(), ignored))
        db.Exec("ROLLBACK", ignored);
}

// The database's companions: its write-ahead log and the log's index, and a rollback journal.
QStringList DatabaseFiles(const QString &database)
{
    return {database, database + QStringLiteral("-wal"), database + QStringLiteral("-shm"),
            database + QStringLiteral("-journal")};
}

QStringList Existing(const QStringList &paths)
{
    QStringList existing;
    for (const QString &path : paths)
        if (NameTaken(path))
            existing << path;
    return existing;
}

// A value a row, its JSON text: a JSON document holds no bare value, so it stands alone in an array.
QByteArray RowText(const QByteArray &value)
{
    QByteArray row;
    row.reserve(value.size() + 2);
    row.append('[').append(value).append(']');
    return row;
}

bool ReadValue(const QByteArray &row, QJsonValue &value, QByteArray &text)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(row, &error);
    if (error.error != QJsonParseError::NoError || !document.isArray() || document.array().size() != 1)
        return false;
    value = document.array().first();
    text = row.mid(1, row.size() - 2);
    return true;
}

// A document's time as Qt writes it in ISO form with milliseconds ("2026-12-01T09:00:00.000", a local
// time without its offset), written digit by digit: formatted, it was most of the cost of a document's
// row. A year of other than four digits as printf writes it. Empty for none.
QByteArray TimeText(const QDateTime &time)
{
    if (!time.isValid())
        return {};
    const QDate date = time.date();
    const QTime clock = time.time();
    if (date.year() < 0 || date.year() > 9999) {
        char text[32];
        const int size = std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03d", date.year(),
                                       date.month(), date.day(), clock.hour(), clock.minute(), clock.second(),
                                       clock.msec());
        return QByteArray(text, size);
    }
    char text[] = "0000-00-00T00:00:00.000";
    // The digits of `value` ending at `last`, the zeros before them left.
    const auto put = [&text](int last, int value) {
        for (int at = last; value > 0; --at, value /= 10)
            text[at] = char('0' + value % 10);
    };
    put(3, date.year());
    put(6, date.month());
    put(9, date.day());
    put(12, clock.hour());
    put(15, clock.minute());
    put(18, clock.second());
    put(22, clock.msec());
    return QByteArray(text, sizeof text - 1);
}

void BindDocument(TSqliteStatement &statement, const TArchivedDocument &document)
{
    statement.Bind(1, document.Number)
        .Bind(2, document.Type)
        .BindText(3, TimeText(document.DateTime))
        .Bind(4, document.Summ.Value)
        .Bind(5, qint64(document.FiscalSign))
        .Bind(6, document.CheckType)
        .BindBlob(7, document.Tlv)
        .Bind(8, document.Session)
        .Bind(9, document.Count)
        .BindText(10, TimeText(document.Since));
}

// A database SQLite cannot take for one (its reason): damaged, not unreadable.
bool DamagedCode(int code)
{
    return code == SQLITE_NOTADB || code == SQLITE_CORRUPT;
}

// The folder's entries on the disk: the names of files just made or renamed.
void SyncFolder(const QString &path)
{
    const int handle = ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle >= 0) {
        ::fsync(handle);
        ::close(handle);
    }
}

} // namespace

QString TRegisterStore::DatabasePath(const QString &statePath)
{
    const QFileInfo state(statePath);
    return state.dir().filePath(state.completeBaseName() + QStringLiteral(".db"));
}

void TRegisterStore::SetStatePath(const QString &path)
{
    LetGo();
    Forget();
    FStatePath = path;
    FDatabase = path.isEmpty() ? QString() : DatabasePath(path);
    FLeft.clear();
}

QString TRegisterStore::DamageMet() const
{
    return !FDamage.isEmpty() ? FDamage : FDocuments ? FDocuments->Damage() : QString();
}

void TRegisterStore::CloseConnections()
{
    // A damaged store is set aside as it was found: no close folds its log into it.
    const bool damaged = !FDamaged.isEmpty() || !DamageMet().isEmpty();
    // The last change on the disk before the hold goes, even where another program's connection keeps
    // this close from being the last one, which folds the log in.
    FLogSync.Stop(!damaged);
    FWriter.Close(damaged);
    if (FDocuments)
        FDocuments->Close();
}

void TRegisterStore::Forget()
{
    CloseConnections();
    FDocuments.reset();
    FStoreId.clear();
    FWrite = 0;
    FCounted = false;
    FFirst = 0;
    FCount = 0;
    FSaved.clear();
    FCommitted.reset();
    FCommittedTables.reset();
    FDamage.clear();
    FKnown = false;
}

int TRegisterStore::Take(TRegisterState &state, TDeviceTables &tables, TStoreRead &found, QString &problem)
{
    found = TStoreRead::Unchanged;
    if (Held())
        return 0;
    if (const int code = FHold.Take(FStatePath, problem))
        return code;
    FCounted = false;
    found = ReadHeld(state, tables, problem);
    return 0;
}

TStoreRead TRegisterStore::ReadHeld(TRegisterState &state, TDeviceTables &tables, QString &problem)
{
    FKnown = false;
    // Damage a commit or a read of its documents met since: the store is set aside now.
    if (const QString damage = DamageMet(); !damage.isEmpty()) {
        problem = damage;
        FReadFrom = FDatabase;
        FDamaged = Existing(DatabaseFiles(FReadFrom));
        return TStoreRead::Damaged;
    }
    const TStoreRead opened = OpenDatabase(problem);
    // A database with no store in it is none: nothing to say of it.
    if (opened == TStoreRead::Missing)
        problem.clear();
    if (opened != TStoreRead::Read && opened != TStoreRead::Missing) {
        FWriter.Close(!FDamaged.isEmpty());
        return opened;
    }
    // Damage a program met before a restart, noted beside the store for this moment; a note about files
    // that are no longer there is said and removed.
    const QByteArray storeId = opened == TStoreRead::Read ? FStoreId : QByteArray();
    bool other = false;
    if (const QString noted = DamageNote::Read(FWriter, FReadFrom, storeId, other); !noted.isEmpty()) {
        problem = noted;
        FDamaged = Existing(DatabaseFiles(FReadFrom));
        FWriter.Close(true);
        return TStoreRead::Damaged;
    }
    const QString noteRemoved = other ? DamageNote::OtherFilesText(FReadFrom) : QString();
    if (other)
        DamageNote::Remove(FReadFrom);
    const TStoreRead read = ReadOpened(opened, state, tables, problem);
    if (!noteRemoved.isEmpty() && (read == TStoreRead::Read || read == TStoreRead::Unchanged || read == TStoreRead::Missing))
        problem = problem.isEmpty() ? noteRemoved : noteRemoved + u'\n' + problem;
    return read;
}

TStoreRead TRegisterStore::ReadOpened(TStoreRead opened, TRegisterState &state, TDeviceTables &tables, QString &problem)
{
    switch (opened) {
    case TStoreRead::Read:
        ReplaceEarlierIndex(FWriter);
        // Only a holder writes the store, each commit counted: as this object let it go, nobody wrote it since.
        if (!FLeft.isEmpty() && FLeft == FStoreId + ':' + QByteArray::number(FWrite)) {
            FKnown = true;
            return TStoreRead::Unchanged;
        }
        return ReadDatabase(FWriter, state, tables, problem);
    case TStoreRead::Missing:
        if (LegacyFiles::Present(FStatePath)) {
            FReadFrom = FStatePath;
            return Import(state, tables, problem);
        }
        // Nothing saved: the register as it is, kept from its first change on.
        FStoreId.clear();
        FCount = 0;
        FSaved.clear();
        FCommitted.reset();
        FKnown = true;
        return TStoreRead::Missing;
    default:
        return opened;
    }
}

TStoreRead TRegisterStore::OpenDatabase(QString &problem)
{
    FDamaged.clear();
    const QString database = FDatabase;
    FReadFrom = database;
    if (!NameTaken(database)) {
        // A log without its database: a database made anew would take it for its own.
        if (NameTaken(database + QStringLiteral("-wal"))) {
            problem = QStringLiteral("рядом с журналом нет его базы данных");
            FDamaged = Existing(DatabaseFiles(database));
            return TStoreRead::Damaged;
        }
        return TStoreRead::Missing;
    }
    // Looked at, never opened by hand: a descriptor of its own closed would drop SQLite's locks on it.
    struct stat info {};
    if (::stat(QFile::encodeName(database).constData(), &info) != 0) {
        problem = qt_error_string(errno);
        return TStoreRead::Unreadable;
    }
    if (!S_ISREG(info.st_mode)) {
        problem = S_ISDIR(info.st_mode) ? QStringLiteral("%1 - папка, а не файл").arg(database)
                                        : QStringLiteral("%1 - не обычный файл").arg(database);
        return TStoreRead::Unreadable;
    }
    // A database is whole pages of at least 512 bytes; SQLite would take a shorter file for an empty one.
    if (info.st_size > 0 && info.st_size < 512) {
        problem = QStringLiteral("файл не является базой данных");
        FDamaged = Existing(DatabaseFiles(database));
        return TStoreRead::Damaged;
    }
    if (!FWriter.IsOpen() && !FWriter.Open(database, false, problem))
        return TStoreRead::Unreadable;
    // Reading it makes its log and the log's index beside it: those made in vain for want of room go again.
    const QStringList companions{database + QStringLiteral("-wal"), database + QStringLiteral("-shm")};
    const QStringList there = Existing(companions);
    QString reason;
    FWriter.Exec(Settings, reason);
    TSqliteStatement &layout = FWriter.Statement("PRAGMA user_version");
    const qint64 version = layout.Step() ? layout.Int(0) : 0;
    layout.Reset();
    TSqliteStatement &store = FWriter.Statement(ReadStore);
    const bool found = store.Step();
    const bool failed = store.Failed();
    const QString id = found ? store.Text(0) : QString();
    const qint64 write = found ? store.Int(1) : 0;
    store.Reset();
    if (failed || version > Layout) {
        problem = FWriter.Error();
        const int code = FWriter.ErrorCode();
        if (DamagedCode(code)) {
            FDamaged = Existing(DatabaseFiles(database));
            return TStoreRead::Damaged;
        }
        if (FWriter.NoRoom()) {
            FWriter.Close(true);
            for (const QString &path : companions)
                if (!there.contains(path))
                    QFile::remove(path);
            return TStoreRead::NoRoom;
        }
        if (version > Layout) {
            problem = QStringLiteral("сохранено более поздней версией (формат %1)").arg(version);
            return TStoreRead::Unreadable;
        }
        // No tables of the store: made and never committed, unless it holds tables of something else.
        TSqliteStatement &tables = FWriter.Statement("SELECT count(*) FROM sqlite_master");
        const bool empty = tables.Step() && tables.Int(0) == 0;
        const bool read = !tables.Failed();
        tables.Reset();
        if (empty)
            return TStoreRead::Missing;
        if (!read)
            return TStoreRead::Unreadable;
        problem = QStringLiteral("это не хранилище ККТ: %1").arg(problem);
        FDamaged = Existing(DatabaseFiles(database));
        return TStoreRead::Damaged;
    }
    if (!found)
        return TStoreRead::Missing;
    FStoreId = id.toLatin1();
    FWrite = write;
    return TStoreRead::Read;
}

TStoreRead TRegisterStore::ReadDatabase(TSqlite &db, TRegisterState &state, TDeviceTables &tables, QString &problem)
{
    const QString database = FDatabase;
    const auto failed = [&] {
        problem = db.Error();
        const int code = db.ErrorCode();
        QString ignored;
        db.Exec("ROLLBACK", ignored);
        if (!DamagedCode(code))
            return TStoreRead::Unreadable;
        FDamaged = Existing(DatabaseFiles(database));
        return TStoreRead::Damaged;
    };
    // One read: the values and the documents as one commit left them.
    if (!db.Exec("BEGIN", problem))
        return failed();
    TSqliteStatement &store = db.Statement(ReadStore);
    if (!store.Step())
        return failed();
    const QByteArray id = store.Text(0).toLatin1();
    const qint64 write = store.Int(1);
    store.Reset();
    QJsonObject json;
    QHash<QString, QByteArray> texts;
    QString damagedKey;
    TSqliteStatement &values = db.Statement("SELECT key, value FROM state WHERE key <> 'commits'");
    while (values.Step()) {
        QJsonValue value;
        if (!ReadValue(values.Blob(1), value, texts[values.Text(0)]))
            damagedKey = values.Text(0);
        json.insert(values.Text(0), value);
    }
    if (values.Failed())
        return failed();
    values.Reset();
    // Each from its end of the table: min and max in one select would walk all of it.
    TSqliteStatement &range =
        db.Statement("SELECT (SELECT min(number) FROM documents), (SELECT max(number) FROM documents)");
    if (!range.Step())
        return failed();
    const qint64 first = range.IsNull(0) ? 0 : range.Int(0);
    const qint64 last = range.IsNull(1) ? 0 : range.Int(1);
    range.Reset();
    db.Exec("COMMIT", problem);
    if (!damagedKey.isEmpty()) {
        problem = QStringLiteral("значение %1 повреждено").arg(damagedKey);
        FDamaged = Existing(DatabaseFiles(database));
        return TStoreRead::Damaged;
    }
    // The storage numbers its documents from 1 on, as an Integer property carries them.
    if (first < 0 || last > INT_MAX || last < first || (first == 0) != (last == 0)) {
        problem = QStringLiteral("документы пронумерованы с %1 по %2").arg(first).arg(last);
        FDamaged = Existing(DatabaseFiles(database));
        return TStoreRead::Damaged;
    }
    const int count = first == 0 ? 0 : int(last - first + 1);
    auto documents = std::make_shared<TStoredDocuments>(database, id);
    TDocumentArchive archive;
    archive.SetStored(documents, int(first), count);
    if (!AdoptSavedState(json, archive, state, tables, problem)) {
        FDamaged = Existing(DatabaseFiles(database));
        return TStoreRead::Damaged;
    }
    FDocuments = documents;
    FStoreId = id;
    FWrite = write;
    FFirst = int(first);
    FCount = count;
    FSaved.clear();
    for (qsizetype i = 0; i < TRegisterState::ValueCount(); ++i)
        FSaved << texts.value(TRegisterState::ValueKey(i));
    FSaved << texts.value(QStringLiteral("tables"));
    FCommitted.reset();
    FKnown = Held();
    return TStoreRead::Read;
}

TStoreRead TRegisterStore::Import(TRegisterState &state, TDeviceTables &tables, QString &problem)
{
    TRegisterState read = state;
    TDeviceTables readTables = tables;
    const TStoreRead legacy = LegacyFiles::Read(FStatePath, read, readTables, problem);
    if (legacy == TStoreRead::Damaged)
        FDamaged = Existing(LegacyFiles::Paths(FStatePath));
    if (legacy != TStoreRead::Read)
        return legacy;
    FKnown = true;
    QString reason;
    // On the disk whole before the files it came from are renamed: a power cut leaves one or the other.
    const bool committed = Commit(read, readTables, reason);
    if (!committed || !FWriter.Checkpoint(true, reason)) {
        // Nothing renamed, and the database it was going into removed (it held no store before): the
        // next hold imports the files anew.
        const bool noRoom = committed ? FWriter.NoRoom() : FNoRoom;
        FLogSync.Stop(false);
        FWriter.Close(true);
        Forget();
        for (const QString &path : DatabaseFiles(FDatabase))
            QFile::remove(path);
        problem = QStringLiteral("не перенесено в %1: %2").arg(FDatabase, reason);
        return noRoom ? TStoreRead::NoRoom : TStoreRead::Unreadable;
    }
    SyncFolder(FStatePath);
    RenameImported(problem);
    SyncFolder(FStatePath);
    state = read;
    tables = readTables;
    return TStoreRead::Read;
}

void TRegisterStore::RenameImported(QString &problem)
{
    // All or none: an earlier version started later finds its files whole, or none of them.
    const QStringList files = Existing(LegacyFiles::Paths(FStatePath));
    QStringList renamed;
    for (const QString &path : files) {
        QString reason;
        const QString imported = ::SetAside(path, QStringLiteral(".imported"), &reason);
        if (imported.isEmpty()) {
            problem = QStringLiteral("Файл %1 не переименован после переноса в %2 (%3).")
                          .arg(path, FDatabase, reason);
            for (qsizetype i = 0; i < renamed.size(); ++i)
                if (::rename(QFile::encodeName(renamed[i]).constData(), QFile::encodeName(files[i]).constData()) != 0)
                    problem += QStringLiteral(" Файл %1 остался как %2: %3.").arg(files[i], renamed[i], qt_error_string(errno));
            problem += QStringLiteral(" Эмулятор ККТ работает с %1; файлы прежней версии оставлены как есть, и "
                                      "прежняя версия не увидит того, что сделано после переноса.")
                           .arg(FDatabase);
            return;
        }
        renamed << imported;
    }
}

bool TRegisterStore::Commit(TRegisterState &state, const TDeviceTables &tables, QString &problem)
{
    if (FStatePath.isEmpty())
        return true;
    // A damaged store takes nothing more: it is set aside as it was found, at the next hold.
    if (const QString damage = DamageMet(); !damage.isEmpty()) {
        problem = QStringLiteral("база данных повреждена (%1); при следующем подключении к ККТ ее файлы будут "
                                 "сохранены под другим именем")
                      .arg(damage);
        return false;
    }
    FNoRoom = false;
    QByteArrayList values = FSaved;
    const QList<qsizetype> changed = ChangedValues(state, tables, values);
    if (!OpenForCommit(problem))
        return false;
    // Written through the file it has open: one moved away, deleted or replaced since would take what
    // the register's own store never shows.
    if (FWriter.Moved()) {
        problem = QStringLiteral("базы данных нет на месте: после подключения к ККТ ее переместили, удалили или "
                                 "заменили; верните ее на место или подключитесь к ККТ заново");
        return false;
    }
    if (!WriteCommit(state, values, changed, problem))
        return false;
    FSaved = values;
    FCommitted = state;
    // Its documents are the store's rows; a list shared with the register's would be copied at its next one.
    FCommitted->Archive.clear();
    FCommittedTables = tables;
    return true;
}

QList<qsizetype> TRegisterStore::ChangedValues(const TRegisterState &state, const TDeviceTables &tables,
                                               QByteArrayList &values) const
{
    const qsizetype count = TRegisterState::ValueCount();
    values.resize(count + 1);
    QList<qsizetype> changed;
    for (qsizetype i = 0; i < count; ++i) {
        if (FCommitted && state.SameValue(i, *FCommitted))
            continue;
        QByteArray text = state.ValueText(i);
        if (text != values[i]) {
            values[i] = std::move(text);
            changed << i;
        }
    }
    if (!FCommittedTables || !(tables == *FCommittedTables))
        if (QByteArray text = JsonText(tables.ToJson()); text != values[count]) {
            values[count] = std::move(text);
            changed << count;
        }
    return changed;
}

bool TRegisterStore::OpenForCommit(QString &problem)
{
    if (FWriter.IsOpen() && !FStoreId.isEmpty())
        return true;
    const QString database = FDatabase;
    if (!FWriter.IsOpen() && !FWriter.Open(database, true, problem))
        return false;
    // The log's mode is the database's own from then on.
    if (FWriter.Exec("PRAGMA journal_mode = WAL", problem) && FWriter.Exec(Settings, problem))
        return true;
    FNoRoom = FWriter.NoRoom();
    FWriter.Close();
    return false;
}

bool TRegisterStore::WriteCommit(TRegisterState &state, const QByteArrayList &values, const QList<qsizetype> &changed,
                                 QString &problem)
{
    const TDocumentArchive &archive = state.Archive;
    const bool fresh = FStoreId.isEmpty();
    const bool ours = archive.Source() && !fresh && archive.Source()->StoreId() == FStoreId;
    // The archive read from this store, documents added since; else a new storage's, written whole.
    const bool appends = archive.Stored() == 0 ? FCount == 0 || !ours : ours && archive.Stored() == FCount;
    if (ours && !appends) {
        problem = QStringLiteral("архив ККТ не тот, что хранится в базе");
        return false;
    }
    const bool whole = !appends || (archive.Stored() == 0 && FCount > 0);
    if (!fresh && !whole && changed.isEmpty() && archive.Added().isEmpty() && archive.Changed().isEmpty())
        return true;

    const auto failed = [&](const QString &reason = QString()) {
        problem = reason.isEmpty() ? FWriter.Error() : reason;
        FNoRoom = reason.isEmpty() && FWriter.NoRoom();
        if (reason.isEmpty() && DamagedCode(FWriter.ErrorCode())) {
            FDamage = problem;
            // The store is set aside as it is now: no connection of it folds the log in from here on.
            FLogSync.Stop(false);
            if (FDocuments)
                FDocuments->Damaged(FDamage);
            // Kept beside the store too: a restart before the next hold must not forget it.
            DamageNote::Write(FWriter, FDatabase, FStoreId, FDamage);
        }
        FWriter.Statement("ROLLBACK").Run();
        return false;
    };
    // Prepared once: a commit costs what it writes.
    if (!FWriter.Statement("BEGIN IMMEDIATE").Run())
        return failed();
    QByteArray id = FStoreId;
    if (fresh) {
        id = QUuid::createUuid().toByteArray(QUuid::WithoutBraces);
        if (!FWriter.Exec(Tables, problem) || !FWriter.Statement("INSERT INTO store(id) VALUES(?1)")
                                                    .Bind(1, QString::fromLatin1(id))
                                                    .Run())
            return failed();
    }
    if (whole && !FWriter.Statement("DELETE FROM documents").Run())
        return failed();
    // Numbered one after another from the first; a document out of line is refused, never stored.
    int first = whole || FCount == 0 ? 0 : FFirst;
    int next = first + (whole ? 0 : FCount);
    int written = 0;
    const auto insert = [&](const TArchivedDocument &document) {
        if (first == 0)
            first = next = document.Number;
        if (document.Number != next || next <= 0)
            return failed(QStringLiteral("документы архива идут не по порядку номеров"));
        TSqliteStatement &statement = FWriter.Statement(InsertDocument);
        BindDocument(statement, document);
        ++next;
        ++written;
        return statement.Run() || failed();
    };
    if (whole) {
        for (const TArchivedDocument &document : archive)
            if (!insert(document))
                return false;
    } else {
        for (const TArchivedDocument &document : archive.Added())
            if (!insert(document))
                return false;
        for (const TArchivedDocument &document : archive.Changed()) {
            TSqliteStatement &statement = FWriter.Statement(UpdateDocument);
            BindDocument(statement, document);
            if (!statement.Run())
                return failed();
        }
    }
    for (const qsizetype index : changed) {
        const QLatin1String key =
            index < TRegisterState::ValueCount() ? TRegisterState::ValueKey(index) : QLatin1String("tables");
        if (!FWriter.Statement(SaveValue).Bind(1, key).BindText(2, RowText(values[index])).Run())
            return failed();
    }
    // A store made now starts its count with this hold.
    const bool count = fresh || !FCounted;
    if ((count && !FWriter.Statement(CountHold).Run()) || !FWriter.Statement("COMMIT").Run())
        return failed();

    if (fresh) {
        FStoreId = id;
        FWrite = 0;
        FDocuments = std::make_shared<TStoredDocuments>(FDatabase, id);
    }
    if (count)
        ++FWrite;
    FCounted = true;
    FLogSync.Changed(FDatabase, FDocuments);
    FFirst = first;
    FCount = whole ? written : FCount + written;
    if (FCount == 0)
        FFirst = 0;
    FKnown = true;
    state.Archive.SetStored(FDocuments, FFirst, FCount);
    return true;
}

bool TRegisterStore::SetAside(QStringList &kept, QString &file, QString &problem)
{
    // Closed first: the last connection folds its log into the database and removes it.
    Forget();
    const QStringList damaged = Existing(FDamaged);
    QStringList moved;
    for (const QString &path : damaged) {
        const QString aside = SetAsideDamaged(path, &problem);
        if (aside.isEmpty()) {
            file = path;
            // All or none: the ones moved go back, each to its own name, so the files stay as they were found.
            for (qsizetype i = 0; i < moved.size(); ++i)
                if (::rename(QFile::encodeName(moved[i]).constData(), QFile::encodeName(damaged[i]).constData()) != 0)
                    problem += QStringLiteral("; %1 stays as %2: %3").arg(damaged[i], moved[i], qt_error_string(errno));
            return false;
        }
        moved << aside;
    }
    kept = moved;
    FDamaged.clear();
    // What it noted is said as the files are set aside.
    DamageNote::Remove(FDatabase);
    return true;
}

void TRegisterStore::LetGo()
{
    CloseConnections();
    if (!FHold.Held())
        return;
    FLeft = FKnown ? FStoreId + ':' + QByteArray::number(FWrite) : QByteArray();
    FHold.Release();
}

TStoreRead TRegisterStore::Read(const QString &path, TRegisterState &state, TDeviceTables &tables, QString &problem)
{
    if (path != FStatePath)
        SetStatePath(path);
    // Read without the hold, the store is read again at the next Take; read with it and failed, too.
    FLeft.clear();
    FKnown = false;
    const bool held = Held();
    const TStoreRead opened = OpenDatabase(problem);
    TStoreRead read = opened;
    bool other = false;
    if (opened == TStoreRead::Read) {
        // A store noted damaged is left as it was found: the hold sets it aside.
        if (const QString noted = DamageNote::Read(FWriter, FReadFrom, FStoreId, other); !noted.isEmpty()) {
            problem = noted;
            FDamaged = Existing(DatabaseFiles(FReadFrom));
            read = TStoreRead::Damaged;
        } else {
            read = ReadDatabase(FWriter, state, tables, problem);
        }
    }
    else if (opened == TStoreRead::Missing && LegacyFiles::Present(path)) {
        // An earlier version's files, read as they are: the hold imports them.
        FReadFrom = path;
        read = LegacyFiles::Read(path, state, tables, problem);
        if (read == TStoreRead::Damaged)
            FDamaged = Existing(LegacyFiles::Paths(path));
        FStoreId.clear();
        FCount = 0;
        FSaved.clear();
        FCommitted.reset();
    } else if (opened == TStoreRead::Missing) {
        FKnown = held;
    }
    if (!held)
        FWriter.Close(!FDamaged.isEmpty());
    return read;
}
