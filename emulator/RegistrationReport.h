#pragma once

#include "FiscalTag.h"
#include "RegisterState.h"

#include <QStringList>

#include <functional>

// The registration report as the fiscal storage makes and keeps it.

// The tags the storage adds to the report from the registration's data, after those sent to it: the
// user's INN, the registration number, the taxation systems, the operator's INN, a flag per work mode,
// the automat, the time zone, and for a change its reasons.
QList<TFiscalTag> RegistrationTags(const TRegistration &registration, bool change);

// An archived document (a registration report, a receipt, a shift report ...) as the storage gives it
// back in text: its title, a line per tag of its TLV (a structure's members indented under it, as deep as
// the storage's documents nest them; a structure deeper in bytes), then
// the storage's number and the document's number, time and fiscal sign. With tag numbers each line
// starts with its tag's in brackets, "(1018) ИНН ПОЛЬЗОВАТЕЛЯ: 7700000000"; the title with the
// document's type (1 or 11 for a registration, 3 a receipt ...).
QStringList DocumentLines(const TArchivedDocument &document, const QString &fnSerial, bool tagNumbers);

// The whole TLV (tag, length, value) of the first tag `number` in a document's TLV; empty when the
// document has none.
QByteArray FindTagTLV(const QByteArray &tlv, int number);
// Whether the TLV carries tag `number` at its top or among the members of a structure (an item's), down
// to the depth the storage's documents nest structures.
bool CarriesTag(const QByteArray &tlv, int number);
// Each top-level tag of a TLV in order, its number and value; a tag cut short ends the walk.
void VisitTags(const QByteArray &tlv, const std::function<void(int, const QByteArray &)> &visit);
// A number's value as the storage keeps it (a byte, a 32-bit number, a VLN): little-endian, up to 8 bytes.
quint64 TagValueNumber(const QByteArray &value);
