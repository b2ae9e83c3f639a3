#pragma once

#include <QByteArray>
#include <QString>

// How the tax service makes a register's registration number: its ordinal (10 characters) and a check
// part that binds it to the user's INN and the register's factory number, so the storage refuses a
// number issued for another user or another register.

// The ordinal, zero-padded on the left to 10, then the decimal check value, zero-padded to 6, of the
// ordinal, the INN (to 12) and the factory number (to 20).
QString RegistrationNumberFor(const QString &ordinal, const QString &inn, const QString &serial);

// Whether `number` is a 16-character number issued for this INN and factory number.
bool RegistrationNumberFits(const QString &number, const QString &inn, const QString &serial);
