#pragma once

#include "DocumentArchive.h"
#include "FiscalTag.h"

#include <QStringList>

// The tags the storage adds to every document it signs, after the document's own: a shift report's
// shift, the storage's number `fnSerial`, the document's number, its date and time, its fiscal sign.
QList<TFiscalTag> StorageTags(const TArchivedDocument &document, const QString &fnSerial);

// A document's TLV as the storage gives it back: its tags and the storage's, those a document kept
// before the storage added them lacks made from what was kept beside its tags. The sign is the one it
// was given: it covers the document's own tags alone.
QByteArray DocumentTlv(const TArchivedDocument &document, const QString &fnSerial);

// The lines of a document's text for the tags of a TLV: a line per tag, its name and value, a structure's
// members indented under it (as deep as the storage's documents nest them; a structure deeper in bytes).
// With tag numbers each line starts with its tag's in brackets.
QStringList TagLines(const QByteArray &tlv, bool tagNumbers);

// An archived document (a registration report, a receipt, a shift report ...) as the storage gives it
// back in text: its title, a line per tag of its TLV (a structure's members indented under it, as deep as
// the storage's documents nest them; a structure deeper in bytes), then
// the storage's number and the document's number, time and fiscal sign. With tag numbers each line
// starts with its tag's in brackets, "(1018) ИНН ПОЛЬЗОВАТЕЛЯ: 7700000000"; the title with the
// document's type (1 or 11 for a registration, 3 a receipt ...).
QStringList DocumentLines(const TArchivedDocument &document, const QString &fnSerial, bool tagNumbers);
