#pragma once

#include "RegisterState.h"

// How reading one of the register's files went.
enum class TFileRead
{
    Read,
    Missing,     // nothing saved there yet
    Unreadable,  // there, but not a regular file this user may read: left as it is
    Damaged,     // read, and not what the register wrote (or missing beside the others)
};

// The fiscal storage's archive on disk, beside the register's state: a line per document, appended
// as documents are archived, so a save costs the same however long the archive has grown. A line
// ends with the checksum of its text, so one torn by a write that never finished is found.
class TArchiveFile
{
public:
    // The archive of the state saved at `statePath`: its name with ".archive" for its suffix.
    static QString PathBeside(const QString &statePath);

    // The first `count` documents of the file, those the state saved with them accounts for. Lines
    // past them were written by a save whose state never followed: they are dropped, and the next
    // append writes over them. Otherwise, with the reason, the file cannot be read or holds fewer or a
    // damaged one; `documents` and this object are then left as they were.
    TFileRead Read(const QString &path, int count, QList<TArchivedDocument> &documents, QString &problem);

    // Writes the documents of `archive` past those the file holds: written once the call returns, so a
    // process killed then keeps them; on the disk too with `sync`. A file other than the one read or
    // written last is written from its start, and then holds the archive and nothing else. False with
    // the reason when it could not.
    bool Append(const QString &path, const QList<TArchivedDocument> &archive, bool sync, QString *problem);
    // The file read or written last is forgotten: the next append writes it from its start.
    void Forget() { *this = TArchiveFile(); }

private:
    // What was written to the file reaches the disk.
    static bool Sync(const QString &path, QString *problem);

    QString FPath;
    int FCount = 0;    // documents the file holds
    qint64 FSize = 0;  // their bytes; the next append writes from here
};
