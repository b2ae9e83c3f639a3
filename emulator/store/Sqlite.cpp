/*
 * Wraps one SQLite connection and its prepared statements. Open opens the file read-write,
 * creating it only when asked, and notes the device and inode of what it opened so that Moved can
 * later tell whether the path still names that file. Statements are prepared once for each SQL
 * text, kept in FStatements, reset on each Statement call and freed by Close. A statement
 * remembers its first failure: binds and steps after it do nothing and Run returns false, so a
 * chain of Binds ending in Run needs one check. Errors read as SQLite's message, with the system's
 * reason added when a file refused.
 */
#include "Sqlite.h"

#include <QCryptographicHash>
#include <QFile>

#include <sqlite3.h>

#include <cerrno>
#include <sys/stat.h>

bool TSqlite::Open(const QString &path, bool create, QString &problem)
{
    Close();
    const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0) | SQLITE_OPEN_NOMUTEX;
    const int code = sqlite3_open_v2(QFile::encodeName(path).constData(), &FHandle, flags, nullptr);
    if (code != SQLITE_OK) {
        // SQLite may leave a handle even when opening fails; its message is then the more exact
        // one, and Close frees the handle either way.
        problem = FHandle ? Error() : QString::fromUtf8(sqlite3_errstr(code));
        Close();
        return false;
    }
    // With extended codes on, ErrorCode masks them back to the primary code.
    sqlite3_extended_result_codes(FHandle, 1);
    // Another program's connection may be checkpointing for a moment.
    sqlite3_busy_timeout(FHandle, 5000);
    // The file SQLite opened, as the path names it now; SQLite's own look at the path tells that it is
    // the one it opened.
    FPath = QFile::encodeName(path);
    // When the stat fails or SQLite reports the file moved, the device and inode stay at zero, as
    // Close leaves them.
    struct stat info {};
    int moved = 0;
    if (::stat(FPath.constData(), &info) == 0
        && sqlite3_file_control(FHandle, "main", SQLITE_FCNTL_HAS_MOVED, &moved) == SQLITE_OK && !moved) {
        FDevice = info.st_dev;
        FInode = info.st_ino;
    }
    return true;
}

bool TSqlite::Moved() const
{
    struct stat info {};
    // A path that no longer names any file counts as moved.
    return ::stat(FPath.constData(), &info) != 0 || info.st_dev != FDevice || info.st_ino != FInode;
}

void TSqlite::Close(bool keepLog)
{
    // Statements are finalized before the handle is closed, as SQLite will not fully close a
    // connection that still has some.
    qDeleteAll(FStatements);
    FStatements.clear();
    // With keepLog the write-ahead log is left beside the database instead of being folded in as
    // the connection closes.
    if (FHandle && keepLog)
        sqlite3_db_config(FHandle, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    if (FHandle)
        sqlite3_close(FHandle);
    FHandle = nullptr;
    FDevice = 0;
    FInode = 0;
}

bool TSqlite::Exec(const char *sql, QString &problem)
{
    // With no callback, any rows the SQL yields are dropped.
    if (sqlite3_exec(FHandle, sql, nullptr, nullptr, nullptr) == SQLITE_OK)
        return true;
    problem = Error();
    return false;
}

bool TSqlite::Checkpoint(bool truncate, QString &problem)
{
    // A connection finds the database's log as it first reads it; before that it takes it for none.
    if (!Exec("SELECT count(*) FROM sqlite_master", problem))
        return false;
    int log = 0;
    int folded = 0;
    // `log` is the number of pages in the log and `folded` how many of them reached the database.
    if (sqlite3_wal_checkpoint_v2(FHandle, nullptr, truncate ? SQLITE_CHECKPOINT_TRUNCATE : SQLITE_CHECKPOINT_PASSIVE,
                                  &log, &folded) != SQLITE_OK) {
        problem = Error();
        return false;
    }
    // A passive checkpoint does not wait for readers. For example, 120 pages logged and 80 folded
    // gives false, with "80 of 120" in the reason.
    if (folded < log) {
        problem = QStringLiteral("в базу данных перенесено %1 из %2 страниц журнала, остальные еще читает другое "
                                 "соединение")
                      .arg(folded)
                      .arg(log);
        return false;
    }
    return true;
}

TSqliteStatement &TSqlite::Statement(const char *sql)
{
    // The reference is into the map's slot, so assigning to it stores the new statement in the
    // cache.
    TSqliteStatement *&statement = FStatements[sql];
    // One that could not be prepared (the database busy or damaged then) is prepared again.
    if (statement && !statement->Prepared()) {
        delete statement;
        statement = nullptr;
    }
    if (!statement)
        statement = new TSqliteStatement(*this, sql);
    // Each caller starts with no bindings and no failure left from the last use.
    statement->Reset();
    return *statement;
}

int TSqlite::ErrorCode() const
{
    // For example, SQLITE_IOERR_WRITE (778) masked with 0xFF gives SQLITE_IOERR (10). With no
    // handle the code is SQLITE_CANTOPEN.
    return FHandle ? sqlite3_errcode(FHandle) & 0xFF : SQLITE_CANTOPEN;
}

QString TSqlite::Error() const
{
    if (!FHandle)
        return QString::fromUtf8(sqlite3_errstr(SQLITE_CANTOPEN));
    QString text = QString::fromUtf8(sqlite3_errmsg(FHandle));
    if (const int system = SystemError())
        text += QStringLiteral(" (%1)").arg(qt_error_string(system));
    return text;
}

int TSqlite::SystemError() const
{
    // A file the system refused (a full disk, a size limit, a permission): its reason says which. The
    // log's own failure first, as most writes go there.
    const int code = ErrorCode();
    if (!FHandle || (code != SQLITE_IOERR && code != SQLITE_FULL && code != SQLITE_CANTOPEN))
        return 0;
    int system = 0;
    sqlite3_file *log = nullptr;
    // In WAL mode the journal pointer is the log file's handle, so its errno is asked for first.
    if (sqlite3_file_control(FHandle, "main", SQLITE_FCNTL_JOURNAL_POINTER, &log) == SQLITE_OK && log && log->pMethods)
        log->pMethods->xFileControl(log, SQLITE_FCNTL_LAST_ERRNO, &system);
    if (system == 0)
        sqlite3_file_control(FHandle, "main", SQLITE_FCNTL_LAST_ERRNO, &system);
    if (system == 0)
        system = sqlite3_system_errno(FHandle);
    return system;
}

bool TSqlite::NoRoom() const
{
    if (ErrorCode() == SQLITE_FULL)
        return true;
    const int system = SystemError();
    // EFBIG covers a file size limit, EDQUOT a quota.
    return system == ENOSPC || system == EDQUOT || system == EFBIG;
}

QByteArray TSqlite::FileDigest() const
{
    sqlite3_file *file = nullptr;
    sqlite3_int64 size = 0;
    // Empty when there is no handle or SQLite's file cannot be asked its size.
    if (!FHandle || sqlite3_file_control(FHandle, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file
        || !file->pMethods || file->pMethods->xFileSize(file, &size) != SQLITE_OK)
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha1);
    // The digest is read through SQLite's own handle on the main file, so the log is not part of
    // it. For example, a 150 KiB file is read as blocks of 64, 64 and 22 KiB.
    QByteArray block(64 * 1024, Qt::Uninitialized);
    for (sqlite3_int64 at = 0; at < size; at += block.size()) {
        const int length = int(std::min<sqlite3_int64>(block.size(), size - at));
        if (file->pMethods->xRead(file, block.data(), length, at) != SQLITE_OK)
            return {};
        hash.addData(QByteArrayView(block.constData(), length));
    }
    return hash.result().toHex();
}

TSqliteStatement::TSqliteStatement(TSqlite &db, const char *sql) : FDb(db)
{
    // A prepare failure is only recorded here; FStatement may then be null, which Reset skips.
    FFailed = sqlite3_prepare_v3(db.FHandle, sql, -1, SQLITE_PREPARE_PERSISTENT, &FStatement, nullptr) != SQLITE_OK;
}

TSqliteStatement::~TSqliteStatement()
{
    sqlite3_finalize(FStatement);
}

TSqliteStatement &TSqliteStatement::Bind(int index, qint64 value)
{
    if (!FFailed)
        FFailed = sqlite3_bind_int64(FStatement, index, value) != SQLITE_OK;
    return *this;
}

TSqliteStatement &TSqliteStatement::Bind(int index, const QString &value)
{
    return BindText(index, value.toUtf8());
}

TSqliteStatement &TSqliteStatement::Bind(int index, QLatin1String literal)
{
    if (!FFailed)
        FFailed = sqlite3_bind_text(FStatement, index, literal.data(), int(literal.size()), SQLITE_STATIC) != SQLITE_OK;
    return *this;
}

TSqliteStatement &TSqliteStatement::BindText(int index, const QByteArray &value)
{
    if (!FFailed)
        FFailed = sqlite3_bind_text(FStatement, index, value.constData() ? value.constData() : "", int(value.size()),
                                    SQLITE_TRANSIENT) != SQLITE_OK;
    return *this;
}

TSqliteStatement &TSqliteStatement::BindBlob(int index, const QByteArray &value)
{
    // An empty blob is no NULL: the column keeps "no tags".
    if (!FFailed)
        FFailed = sqlite3_bind_blob(FStatement, index, value.constData() ? value.constData() : "", int(value.size()),
                                    SQLITE_TRANSIENT) != SQLITE_OK;
    return *this;
}

bool TSqliteStatement::Step()
{
    if (FFailed)
        return false;
    const int code = sqlite3_step(FStatement);
    if (code == SQLITE_ROW)
        return true;
    // SQLITE_DONE ends the steps without failure, and any other code marks one.
    FFailed = code != SQLITE_DONE;
    return false;
}

bool TSqliteStatement::Run()
{
    // Rows are stepped through and dropped.
    while (Step()) {
    }
    return !FFailed;
}

void TSqliteStatement::Reset()
{
    if (!FStatement)
        return;
    sqlite3_reset(FStatement);
    sqlite3_clear_bindings(FStatement);
    FFailed = false;
}

qint64 TSqliteStatement::Int(int column) const
{
    return sqlite3_column_int64(FStatement, column);
}

QString TSqliteStatement::Text(int column) const
{
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(FStatement, column));
    // The length is taken after the text, the order SQLite needs for it to count the UTF-8 bytes.
    return QString::fromUtf8(text, sqlite3_column_bytes(FStatement, column));
}

QByteArray TSqliteStatement::Blob(int column) const
{
    const auto *data = static_cast<const char *>(sqlite3_column_blob(FStatement, column));
    // A NULL or empty blob gives an empty array.
    return QByteArray(data, sqlite3_column_bytes(FStatement, column));
}

bool TSqliteStatement::IsNull(int column) const
{
    return sqlite3_column_type(FStatement, column) == SQLITE_NULL;
}
