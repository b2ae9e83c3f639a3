#pragma once

#include <QByteArray>
#include <QString>

// A note beside the register's store that it was found damaged, and why. Damage met among the
// document pages is set aside only at the next hold, and a restart before it must not forget it: a
// start reads only the store's ends, not the pages where the damage lies. The note names the store
// it was made for, so one left about a store set aside since says nothing of the next.
namespace DamageNote {

// Written whole or not at all (where it cannot be, the program still knows what it found).
void Write(const QString &database, const QByteArray &storeId, const QString &reason);
// The reason noted for the store `storeId`; empty when there is none.
QString Read(const QString &database, const QByteArray &storeId);
// Whether any note lies beside the database: nothing folds into a store noted damaged.
bool Present(const QString &database);
void Remove(const QString &database);

} // namespace DamageNote
