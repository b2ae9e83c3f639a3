#pragma once

#include "ArchiveFile.h"

#include <QFile>
#include <QJsonObject>

// The register's changes since its state file was last written, a line each, so that a change the
// register confirmed survives the process killed before the next write of the state file. A line
// holds the state's values that differ from the state file's and the serial number of the state file
// they differ from; the last whole line made against the state file is the register's state.
class TStateJournal
{
public:
    // The journal of the state saved at `statePath`: its name with ".journal" for its suffix.
    static QString PathBeside(const QString &statePath);

    // Appends the values of `state` that differ from `base`, the state file numbered `baseSerial`:
    // written once the call returns, so a process killed then keeps them. False with the reason.
    bool Append(const QString &path, qint64 baseSerial, const QJsonObject &base, const QJsonObject &state,
                QString &problem);
    // Empties the journal, its changes now in the state file.
    bool Clear(const QString &path, QString &problem);
    // Whether the journal holds anything: read with something in it, or appended to since emptied.
    bool Holds() const { return FHolds; }
    // Lets go of the file; the next append opens it again.
    void Close();

    // `base`, the state file numbered `baseSerial`, with the values of the journal's last whole line
    // made against it. A missing journal changes nothing; one that cannot be read is Unreadable, with
    // the reason. Lines torn by a write that never finished are passed over.
    TFileRead Apply(const QString &path, qint64 baseSerial, QJsonObject &base, QString &problem);

private:
    bool Open(const QString &path, QString &problem);

    QFile FFile;
    bool FHolds = false;
};
