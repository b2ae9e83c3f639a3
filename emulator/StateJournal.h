#pragma once

#include "ArchiveFile.h"

#include <QJsonObject>

// The register's changes since its state file was last written, a line each, so that a change the
// register confirmed survives the process killed before the next write of the state file. A line
// holds the state's values that differ from the state file's and the number of the write of the
// state file they differ from; the last line made against the state file is the register's state.
// The file stays open from the first append until Close.
class TStateJournal
{
public:
    TStateJournal() = default;
    TStateJournal(const TStateJournal &) = delete;
    TStateJournal &operator=(const TStateJournal &) = delete;
    ~TStateJournal() { Close(); }

    // The journal of the state saved at `statePath`: its name with ".journal" for its suffix.
    static QString PathBeside(const QString &statePath);

    // `base`, the state file of write `baseWrite`, with the values of the journal's last line made
    // against it. A missing journal changes nothing. Only the end may be torn (a write that never
    // finished: passed over, and cut off by the next append); a line that fails its check before the
    // end, or an end that is no beginning of a line, is Damaged; a journal that cannot be read is
    // Unreadable; both with the reason, `base` then left as it was.
    TFileRead Apply(const QString &path, qint64 baseWrite, QJsonObject &base, QString &problem);
    // Appends the values of `state` that differ from `base`, the state file of write `baseWrite`, on a
    // line of its own: written once the call returns, so a process killed then keeps them; on the disk
    // too with `sync`. False with the reason; what was written in part is cut off again.
    bool Append(const QString &path, qint64 baseWrite, const QJsonObject &base, const QJsonObject &state, bool sync,
                QString &problem);
    // Empties the journal, its changes now in the state file.
    bool Clear(const QString &path, QString &problem);
    // The file let go; where its last whole line ends is still known.
    void Close();
    // Nothing is known of the file.
    void Forget();

private:
    bool Open(const QString &path, QString &problem);

    QString FPath;
    qint64 FEnd = -1;   // where the last whole line ends, and the next one goes; -1: the file's end
    int FHandle = -1;
    bool FCut = false;  // a torn end past FEnd is cut off since the file was opened
};
