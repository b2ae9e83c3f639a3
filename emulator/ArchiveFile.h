#pragma once

#include "RegisterState.h"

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
    // append writes over them. False with the reason when the file holds fewer, or a damaged one;
    // `documents` and this object are then left as they were.
    bool Read(const QString &path, int count, QList<TArchivedDocument> &documents, QString &problem);

    // Writes the documents of `archive` past those the file holds. A file other than the one read or
    // written last is written from its start, and then holds the archive and nothing else. False with
    // the reason when it could not.
    bool Append(const QString &path, const QList<TArchivedDocument> &archive, QString *problem);

private:
    QString FPath;
    int FCount = 0;    // documents the file holds
    qint64 FSize = 0;  // their bytes; the next append writes from here
};
