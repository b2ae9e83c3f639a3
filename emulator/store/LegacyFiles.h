#pragma once

#include "SavedState.h"

#include <QStringList>

// The files in which the earlier versions kept the register's state, beside the path the programs give
// (register.json): that state file, written whole now and then; its journal (register.journal), a
// checked line for each change since, made against a numbered write of the state file; and its archive
// (register.archive), a checked line for each document, of which the state counts the first. The store
// imports them once; nothing here writes them.
namespace LegacyFiles {

QStringList Paths(const QString &statePath);
// Whether any of them is there.
bool Present(const QString &statePath);

// Their state, read as the earlier versions read it, into `state` and `tables`, its documents added to
// an archive in memory. Missing when none of the files is there; Unreadable when one is not a regular
// file this user may read; Damaged when one does not read back as the earlier version wrote it: a line
// that fails its check before the end (an end that is all zero bytes, or no more than the beginning of
// a line, was never written and is passed over), documents that do not follow one another, or an
// archive holding more than one document past those the state counts (its state is older than its
// archive; the one document past them is the one a program killed between the archive's line and the
// journal's never answered, and is passed over as that version did). Both with the reason, and nothing
// changed.
TStoreRead Read(const QString &statePath, TRegisterState &state, TDeviceTables &tables, QString &problem);

} // namespace LegacyFiles
