#pragma once

#include "DeviceTables.h"
#include "RegisterState.h"

#include <QJsonObject>

// How reading the register's saved state went.
enum class TStoreRead
{
    Read,
    Unchanged,   // as this program left it: nothing read
    Missing,     // nothing saved there yet
    Unreadable,  // there, but not a file this user may read as it is: left as it is
    NoRoom,      // there, but the disk has no room to open or import it: left as it is
    Damaged,     // read, and not what the register wrote (or missing beside the rest)
};

// The register's state and tables from the values saved of them (a value a key, the tables under
// "tables") and its archive, taken into `state` and `tables` when they are this register's: of its
// model, every value of the right kind and in range. Otherwise false with the reason, and nothing is
// changed. A state saved by an earlier version may lack the port and the links, which are then left as
// the register has them.
bool AdoptSavedState(const QJsonObject &json, const TDocumentArchive &archive, TRegisterState &state,
                     TDeviceTables &tables, QString &problem);
