#pragma once

#include <QByteArray>
#include <QHash>
#include <QLatin1String>
#include <QString>

struct sqlite3;
struct sqlite3_stmt;

class TSqliteStatement;

// A connection to an SQLite database through its C interface, and nothing more: statements prepared
// once and kept, and every failure told in SQLite's own words (with the system's where it had some).
class TSqlite
{
public:
    TSqlite() = default;
    TSqlite(const TSqlite &) = delete;
    TSqlite &operator=(const TSqlite &) = delete;
    ~TSqlite() { Close(); }

    // Opens the database at `path` for reading and writing, made first with `create`. False with the
    // reason; the connection is then closed.
    bool Open(const QString &path, bool create, QString &problem);
    // The last connection to a database folds its log into it and removes it as it closes; with
    // `keepLog`, both are left as they are (a damaged store is set aside as it was found).
    void Close(bool keepLog = false);
    bool IsOpen() const { return FHandle != nullptr; }
    // Whether the file at the path it was opened with is another than the one it has open, or none: the
    // database moved, deleted or replaced since. One look at the path, cheap enough for every commit.
    bool Moved() const;

    // Runs statements that return no rows; false with the reason.
    bool Exec(const char *sql, QString &problem);
    // Folds the log into the database and syncs both; with `truncate` it waits for every reader and
    // empties the log too. False with the reason when it failed, or could fold in only part of the log (a
    // reader still reads an earlier state).
    bool Checkpoint(bool truncate, QString &problem);
    // The statement for `sql` (a literal: its address is its key), prepared the first time, reset.
    TSqliteStatement &Statement(const char *sql);

    // The last failure: SQLite's primary result code and its reason.
    int ErrorCode() const;
    QString Error() const;
    // Whether the last failure was for want of room: a full disk, a quota or a file-size limit.
    bool NoRoom() const;
    // The database file's bytes as a digest (hex), read through the connection's own file: a
    // descriptor of another's closed would drop SQLite's locks on it. Empty when it cannot be read.
    QByteArray FileDigest() const;

private:
    friend class TSqliteStatement;
    // The system's reason for the last failure of a file, 0 where it gave none.
    int SystemError() const;

    sqlite3 *FHandle = nullptr;
    QByteArray FPath;
    // The file it has open, as the system names it: its device and inode (none: 0).
    quint64 FDevice = 0;
    quint64 FInode = 0;
    QHash<const char *, TSqliteStatement *> FStatements;
};

// A prepared statement: bound, stepped through its rows, its columns read.
class TSqliteStatement
{
public:
    TSqliteStatement(TSqlite &db, const char *sql);
    TSqliteStatement(const TSqliteStatement &) = delete;
    TSqliteStatement &operator=(const TSqliteStatement &) = delete;
    ~TSqliteStatement();

    // Binds from 1, as SQLite counts.
    TSqliteStatement &Bind(int index, qint64 value);
    TSqliteStatement &Bind(int index, const QString &value);
    // An ASCII literal, which outlives every run of the statement: bound as it is, without a copy.
    TSqliteStatement &Bind(int index, QLatin1String literal);
    // Text already in UTF-8.
    TSqliteStatement &BindText(int index, const QByteArray &value);
    TSqliteStatement &BindBlob(int index, const QByteArray &value);
    // The next row: true while there is one; false at the end or on a failure (Failed says which).
    bool Step();
    bool Failed() const { return FFailed; }
    bool Prepared() const { return FStatement != nullptr; }
    // Steps through a statement that returns no rows: false on a failure.
    bool Run();
    void Reset();

    qint64 Int(int column) const;
    QString Text(int column) const;
    QByteArray Blob(int column) const;
    bool IsNull(int column) const;

private:
    TSqlite &FDb;
    sqlite3_stmt *FStatement = nullptr;
    bool FFailed = false;
};
