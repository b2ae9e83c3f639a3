#pragma once

#include "ArchiveFile.h"
#include "DeviceTables.h"
#include "RegisterState.h"

// Where a register keeps its lasting state between runs: the state file (the state without its
// archive, and the device table values that differ from the model's), written whole through
// QSaveFile, and the archive file beside it, to which each save appends only the new documents.
class TRegisterFiles
{
public:
    // Empty: in memory only (tests).
    QString StatePath() const { return FStatePath; }
    void SetStatePath(const QString &path) { FStatePath = path; }

    // The archive's new documents, then the state that counts them; false with the reason when
    // either could not be written.
    bool Save(const TRegisterState &state, const TDeviceTables &tables, QString *problem);
    // Reads the state saved at `path` and its archive into the register's own state and tables (a
    // state saved in one file, the older form, carries its archive itself). False with the reason
    // when a file is missing or damaged, or holds another model's state; nothing is changed then.
    bool Load(const QString &path, TRegisterState &state, TDeviceTables &tables, QString &problem);

private:
    QString FStatePath;
    TArchiveFile FArchive;
};
