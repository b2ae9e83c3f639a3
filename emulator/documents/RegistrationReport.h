#pragma once

#include "DocumentFormat.h"
#include "FiscalTag.h"
#include "RegisterState.h"

#include <QStringList>

#include <functional>

// The registration report as the fiscal storage makes and keeps it.

// The work-mode bits what the report holds depends on: a register that sends the operator nothing, one in
// an automat.
namespace WorkModeBit {
inline constexpr int Autonomous = 0x02;
inline constexpr int Automatic = 0x04;
} // namespace WorkModeBit

// What the report takes from the register beside the registration's data: what its tables hold and
// what it is.
struct TRegistrationSources
{
    DocumentFormat::TSettings Settings;
    QString SerialNumber;    // its factory number
    QString SoftVersion;     // its firmware's version
    int MadeFormat = 0;      // the newest format version its firmware, and the storage that came with it, make
    int Agent = 0;           // the agent's kinds, a bit each, the storage's table keeps for a 1.05 registration
};

// The tags the storage adds to the report, in the registration's format version (its
// `FormatVersion`): the version, the user and where the register works, its identity and the versions
// it and its storage make, the taxation systems, a flag per work mode with 0 for a mode it does not
// work in, the automat, the agent (1.05, when it is one), the operator (not in the autonomous mode), the
// tax service's site, the sender's e-mail, the cashier; in 1.2 its conditions of use and the time zone;
// for a change its reasons (1.05's code, the later versions' bits).
QList<TFiscalTag> RegistrationTags(const TRegistration &registration, const TRegistrationSources &sources, bool change);

// The registration report's paper below its title: what the format prints of it, from its TLV, a
// value the report does not hold (an empty text, a mode not worked in) left out; then its number and
// fiscal sign.
QStringList RegistrationPaperLines(const TArchivedDocument &document);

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
