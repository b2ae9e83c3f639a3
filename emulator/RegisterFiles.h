#pragma once

#include "ArchiveFile.h"
#include "DeviceTables.h"
#include "RegisterHold.h"
#include "RegisterState.h"
#include "StateJournal.h"

// Where a register keeps its lasting state between runs, and a program's hold on it:
// - the state file: the state without its archive, and the device-table values that differ from the
//   model's, written whole; the files' own fields apart from the register's, in a group of their own
//   ("file": the number of the write, which the journal's lines name);
// - the archive beside it, to which only new documents are appended;
// - the journal of the changes made since the state file was written, so none the register confirmed
//   is lost.
// One program holds them at a time. Take takes the hold and reads them, unless they are as this
// program left them; Keep keeps a change, and Fold writes the state file whole (both with the hold);
// LetGo gives the hold up. Read reads without the hold: what it reads is read again at the next Take.
class TRegisterFiles
{
public:
    // Empty: in memory only (tests).
    QString StatePath() const { return FStatePath; }
    // Files elsewhere: the hold given up, and what was known of the old ones forgotten.
    void SetStatePath(const QString &path);
    // The state file, its archive and its journal: what is kept, moved and set aside together.
    QStringList Paths() const;

    bool Held() const { return FHold.Held(); }
    // Whether another program holds the files now: a look that takes nothing.
    bool HeldElsewhere() const { return TRegisterHold::HeldElsewhere(FStatePath); }
    // Takes the hold: 0, PortBusy while another program holds it, or PortUnavailable with the reason
    // when the lock cannot be made. Held, the files are read into `state` and `tables` as Read does,
    // unless they are as this object left them at its last LetGo (Unchanged); `found` says how.
    int Take(TRegisterState &state, TDeviceTables &tables, TFileRead &found, QString &problem);
    // Keeps a change before the register confirms it (held): the archive's new documents, then the
    // state's changes in the journal. Once it returns true, a process killed keeps them. False with
    // the file that could not be written and the reason.
    bool Keep(const TRegisterState &state, const TDeviceTables &tables, QString &file, QString &problem);
    // Writes the state file whole (held), the archive on the disk before it, and empties the journal
    // once the new file is on the disk whole. False with the file and the reason: the journal is then
    // still what keeps the changes.
    bool Fold(const TRegisterState &state, const TDeviceTables &tables, QString &file, QString &problem);
    // Moves every file there is out of the way as damaged (held), each under a name of its own: their
    // new names. False with the file that could not be moved and the reason; the files then stay where
    // they were. Either way nothing is known of them afterwards.
    bool SetAside(QStringList &kept, QString &file, QString &problem);
    // Gives the hold up. The files are remembered as left, unless what was read last of them failed.
    void LetGo();

    // Reads the state saved at `path` (the files' path from then on), its journal and its archive
    // into the register's own state and tables (a state saved in one file, the older form, carries its
    // archive itself). Otherwise, with the reason, no state is saved there, a file cannot be read, or
    // one is damaged or holds another model's state; nothing is changed then.
    TFileRead Read(const QString &path, TRegisterState &state, TDeviceTables &tables, QString &problem);

private:
    // What the files are now (their identity, size and time of change): another program's write
    // changes it.
    QByteArray Identity() const;
    // Nothing is known of the files; the hold stays as it is.
    void Forget();
    // The state file's register part for `state` (ToJson with its tables), written anew only where it
    // changed since the last call.
    const QJsonObject &Json(const TRegisterState &state, const TDeviceTables &tables);
    // Where `state` holds fewer documents than the archive file, a new storage's: keeps a state that
    // counts none of the file's first. False with the file and the reason.
    bool BeginNewArchive(const TRegisterState &state, const QJsonObject &json, QString &file, QString &problem);

    QString FStatePath;
    TRegisterHold FHold;
    TArchiveFile FArchive;
    TStateJournal FJournal;
    QJsonObject FBase;      // the register's part of the state file, as written or read last
    TRegisterState FLast;   // the state Json was last asked for, its archive left out
    QJsonObject FLastJson;  // what Json gave for it; empty: none yet
    qint64 FWrite = 0;      // the state file's write; 0: no state file written or read
    bool FKnown = false;    // the register holds what the files hold, read or written under the hold
    QByteArray FLeft;       // the files as this object let them go; empty: to be read at the next Take
};
