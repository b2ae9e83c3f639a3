#pragma once

#include "ArchiveFile.h"
#include "DeviceTables.h"
#include "RegisterState.h"
#include "StateJournal.h"

// Where a register keeps its lasting state between runs: the state file (the state without its
// archive, and the device table values that differ from the model's), written whole through
// QSaveFile; the archive file beside it, to which only new documents are appended; and the journal of
// the changes made since the state file was written, so that none the register confirmed is lost.
class TRegisterFiles
{
public:
    // Empty: in memory only (tests).
    QString StatePath() const { return FStatePath; }
    // Files elsewhere: what was known of the old ones is forgotten.
    void SetStatePath(const QString &path);
    // The state file, its archive and its journal: what is kept, moved and set aside together.
    QStringList Paths() const;

    // Keeps a change before the register confirms it: the archive's new documents, then the state's
    // changes in the journal. Once it returns true, a process killed keeps them (the disk may not have
    // them yet). False with the file that could not be written and the reason.
    bool Keep(const TRegisterState &state, const TDeviceTables &tables, QString &file, QString &problem);
    // Writes the state file whole, the archive on the disk before it, and empties the journal. False
    // with the file that could not be written and the reason.
    bool Save(const TRegisterState &state, const TDeviceTables &tables, QString &file, QString &problem);
    // Whether the journal holds changes the state file lacks.
    bool JournalHolds() const { return FJournal.Holds(); }

    // Reads the state saved at `path`, its journal and its archive into the register's own state and
    // tables (a state saved in one file, the older form, carries its archive itself). Otherwise, with
    // the reason, no state is saved there, a file cannot be read, or one is damaged or holds another
    // model's state; nothing is changed then.
    TFileRead Load(const QString &path, TRegisterState &state, TDeviceTables &tables, QString &problem);

    // What the files are now (their identity, size and time of change): another stamp means that
    // someone wrote them.
    QByteArray Stamp() const;
    // The files are let go: another program may write them next.
    void Close() { FJournal.Close(); }

private:
    QJsonObject StateJson(const TRegisterState &state, const TDeviceTables &tables) const;

    QString FStatePath;
    TArchiveFile FArchive;
    TStateJournal FJournal;
    QJsonObject FBase;    // what the state file holds, as written or read last
    qint64 FSerial = 0;   // its number: each write of the state file takes the next
};
