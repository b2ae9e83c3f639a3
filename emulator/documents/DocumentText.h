#pragma once

#include "DocumentArchive.h"

#include <QStringList>

// An archived document (a registration report, a receipt, a shift report ...) as the storage gives it
// back in text: its title, a line per tag of its TLV (a structure's members indented under it, as deep as
// the storage's documents nest them; a structure deeper in bytes), then
// the storage's number and the document's number, time and fiscal sign. With tag numbers each line
// starts with its tag's in brackets, "(1018) ИНН ПОЛЬЗОВАТЕЛЯ: 7700000000"; the title with the
// document's type (1 or 11 for a registration, 3 a receipt ...).
QStringList DocumentLines(const TArchivedDocument &document, const QString &fnSerial, bool tagNumbers);
