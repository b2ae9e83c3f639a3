#pragma once

#include "LogSync.h"
#include "RegisterHold.h"
#include "SavedState.h"
#include "Sqlite.h"
#include "StoredDocuments.h"

#include <memory>

// Where a register keeps its lasting state between runs, and a program's hold on it: one SQLite
// database beside the path the programs give (register.json: register.db), in WAL mode. It holds the
// state's values, a row a key, and the storage's documents, a row each, read when asked for. Every
// change is one transaction: its documents and its values are kept together or not at all, and a
// program killed loses none it was told of; a power cut loses at most the last changes, never the
// whole. Folders of the earlier versions (LegacyFiles) are imported at the first hold.
// One program holds it at a time. Take takes the hold and reads it, unless it is as this program left
// it; Commit keeps a change (held); LetGo gives the hold up. Read reads without the hold: what it
// reads is read again at the next Take.
class TRegisterStore
{
public:
    TRegisterStore() = default;
    TRegisterStore(const TRegisterStore &) = delete;
    TRegisterStore &operator=(const TRegisterStore &) = delete;
    ~TRegisterStore() { LetGo(); }

    // Empty: in memory only (tests).
    QString StatePath() const { return FStatePath; }
    // Kept elsewhere: the hold given up, and what was known of the old store forgotten.
    void SetStatePath(const QString &path);
    // The database of the state saved at `statePath`.
    static QString DatabasePath(const QString &statePath);
    // The file the last read took the state from or failed on: the database, or an earlier version's
    // state file where there is none. Named in what is said of the read.
    QString ReadFrom() const { return FReadFrom; }

    bool Held() const { return FHold.Held(); }
    // Whether another program holds it now: a look that takes nothing.
    bool HeldElsewhere() const { return TRegisterHold::HeldElsewhere(FStatePath); }
    // Takes the hold: 0, PortBusy while another program holds it, or PortUnavailable with the reason
    // when the lock cannot be made. Held, the store is read into `state` and `tables` as Read does,
    // unless it is as this object left it at its last LetGo (Unchanged); an earlier version's files
    // and no database are imported first. `found` says how it went, `problem` why where it did not go
    // well, and what the user should know of a read that did (earlier files left beside the import).
    int Take(TRegisterState &state, TDeviceTables &tables, TStoreRead &found, QString &problem);
    // Keeps the register's change (held), in one transaction: the archive's new and changed documents
    // (all of them where the archive is not this store's: a new storage's) and the values that differ
    // from the store's. The archive's documents are then read from the store. False with the reason,
    // and the store as it was; always, once damage was met, so it is set aside as it was found.
    bool Commit(TRegisterState &state, const TDeviceTables &tables, QString &problem);
    // Moves the damaged files found last (held) out of the way, all of them or none, each under a name of
    // its own: their new names. False with the file that could not be moved and the reason; the files
    // are then where they were. Either way nothing is known of them afterwards.
    bool SetAside(QStringList &kept, QString &file, QString &problem);
    // Gives the hold up. The store is remembered as left, unless what was read last of it failed.
    void LetGo();

    // Reads the state saved at `path` (the store's path from then on) into the register's state and
    // tables: from its database, or from an earlier version's files where it has none (imported only
    // by Take). Otherwise, with the reason, nothing is saved there, it cannot be read, or it is damaged
    // or holds another model's state; nothing is changed then.
    TStoreRead Read(const QString &path, TRegisterState &state, TDeviceTables &tables, QString &problem);

private:
    // The store read under the hold, an earlier version's files imported.
    TStoreRead ReadHeld(TRegisterState &state, TDeviceTables &tables, QString &problem);
    // The store read as OpenDatabase found it (Read or Missing), an earlier version's files imported.
    TStoreRead ReadOpened(TStoreRead opened, TRegisterState &state, TDeviceTables &tables, QString &problem);
    // Opens the database (FWriter) when it holds a committed state: Read, or Missing when it holds none;
    // Unreadable or Damaged with the reason.
    TStoreRead OpenDatabase(QString &problem);
    // The state the open database `db` holds.
    TStoreRead ReadDatabase(TSqlite &db, TRegisterState &state, TDeviceTables &tables, QString &problem);
    // An earlier version's files read and kept in a new database, then renamed as imported; Read with
    // what the user should know in `problem` where they could not be renamed.
    TStoreRead Import(TRegisterState &state, TDeviceTables &tables, QString &problem);
    // The earlier version's files renamed as imported, all of them or none; why not in `problem`.
    void RenameImported(QString &problem);
    // The database opened for a commit, made with its tables where there is none.
    bool OpenForCommit(QString &problem);
    // The values of `state` and `tables` that differ from the store's, each made anew only where the
    // state changed since the last commit: their indexes (TRegisterState's, the tables last), `values`
    // the store's texts with them.
    QList<qsizetype> ChangedValues(const TRegisterState &state, const TDeviceTables &tables, QByteArrayList &values) const;
    bool WriteCommit(TRegisterState &state, const QByteArrayList &values, const QList<qsizetype> &changed, QString &problem);
    // Nothing is known of the store; the hold stays as it is.
    void Forget();
    // The store's connections closed: their log folded into it, unless it was found damaged.
    void CloseConnections();
    // SQLite's report of damage a commit or a read of the documents met since the hold; empty while none.
    QString DamageMet() const;

    QString FStatePath;
    QString FDatabase;                              // DatabasePath(FStatePath), which every commit names
    QString FReadFrom;
    TRegisterHold FHold;
    TSqlite FWriter;                                // open while held
    std::shared_ptr<TStoredDocuments> FDocuments;   // the open store's, for the archives read from it
    QByteArray FStoreId;                            // empty: no state committed yet
    qint64 FWrite = 0;                              // holds that changed the store since it was made
    bool FCounted = false;                          // this hold counted among them (held)
    int FFirst = 0;                                 // its documents: the first one's number and how many
    int FCount = 0;
    // The values the store holds as JSON text in UTF-8 (TRegisterState's, the tables last; empty: none known), and
    // the state and tables they were made of at the last commit, its archive left out.
    QByteArrayList FSaved;
    std::optional<TRegisterState> FCommitted;
    std::optional<TDeviceTables> FCommittedTables;
    bool FKnown = false;                            // the register holds what the store holds (held)
    QByteArray FLeft;                               // the store as this object let it go; empty: read at the next Take
    QStringList FDamaged;                           // the files found damaged last
    QString FDamage;                                // SQLite's report of damage a commit met
    bool FNoRoom = false;                           // the last commit failed for want of room
    TLogSync FLogSync;                              // puts each commit's log on the disk soon after
};
