#pragma once

#include <QByteArray>
#include <QString>

class TSqlite;

// A note beside the register's store that it was found damaged, and why. Damage met among the
// document pages is set aside only at the next hold, and a restart before it must not forget it: a
// start reads only the store's ends, not the pages where the damage lies. The note names the store it
// was made for and the database's bytes as they were found (nothing writes a damaged store after), so
// one left about files deleted or replaced since (a store set aside, a copy put back) says nothing of
// those now there.
namespace DamageNote {

// Written whole or not at all (where it cannot be, the program still knows what it found); `db` is a
// connection to the damaged database, which reads its bytes.
void Write(const TSqlite &db, const QString &database, const QByteArray &storeId, const QString &reason);
// The reason noted for the store `storeId` whose database `db` has open; empty when there is no note,
// or when the note is about other files (`other` then true: another store, or none, or the same store's
// database since deleted or replaced).
QString Read(const TSqlite &db, const QString &database, const QByteArray &storeId, bool &other);
void Remove(const QString &database);
// What the user is told of a note about other files removed.
QString OtherFilesText(const QString &database);

} // namespace DamageNote
