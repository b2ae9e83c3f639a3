#pragma once

#include "RegisterState.h"

// How reading the register's files went.
enum class TFileRead
{
    Read,
    Unchanged,   // as this program left them: nothing read
    Missing,     // nothing saved there yet
    Unreadable,  // there, but not a regular file this user may read: left as it is
    Damaged,     // read, and not what the register wrote (or missing beside the others)
};

// The fiscal storage's archive on disk, beside the register's state: a line per document, appended
// as documents are archived, so a save costs the same however long the archive has grown. A line
// ends with the checksum of its text, so one torn by a write that never finished is found. The file
// stays open from the first append until Close.
class TArchiveFile
{
public:
    TArchiveFile() = default;
    TArchiveFile(const TArchiveFile &) = delete;
    TArchiveFile &operator=(const TArchiveFile &) = delete;
    ~TArchiveFile() { Close(); }

    // The archive of the state saved at `statePath`: its name with ".archive" for its suffix.
    static QString PathBeside(const QString &statePath);

    // The first `count` documents of the file, those the state saved with them accounts for. Lines
    // past them were written by a change never kept: the next append cuts them off. Otherwise, with the
    // reason, the file cannot be read or holds fewer or a damaged one; `documents` are then left as
    // they were and nothing is known of the file.
    TFileRead Read(const QString &path, int count, QList<TArchivedDocument> &documents, QString &problem);

    // Whether `archive` holds fewer documents than the file: a new storage's.
    bool Shrinks(const QList<TArchivedDocument> &archive) const { return archive.size() < FCount; }
    // A new storage's archive begins: the file's documents no longer count, and the next append writes
    // from its start. Only once a state that counts none of them is kept.
    void Restart();
    // Writes the documents of `archive` past those the file holds: written once the call returns, so a
    // process killed then keeps them; on the disk too with `sync`. A file other than the one read or
    // written last is written from its start. False with the reason when it could not; what was
    // written in part is cut off again.
    bool Append(const QString &path, const QList<TArchivedDocument> &archive, bool sync, QString &problem);
    // The file let go; what it holds is still known.
    void Close();
    // Nothing is known of the file: the next append writes it from its start.
    void Forget();

private:
    bool Open(QString &problem);

    QString FPath;
    int FCount = 0;       // documents the file holds
    qint64 FSize = 0;     // their bytes; the next append writes from here
    int FHandle = -1;
    bool FCut = false;    // what lay past FSize is cut off since the file was opened
};
