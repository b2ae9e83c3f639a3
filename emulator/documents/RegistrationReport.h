#pragma once

#include "DocumentFormat.h"
#include "FiscalDocument.h"
#include "PaperTape.h"
#include "RegisterState.h"

#include <QStringList>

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
// Those tags into the report begun, but for a tag the host sent to it, which stands, and a text the
// register has none of.
void AddRegistrationTags(TFiscalDocument &document, const TRegistration &registration,
                         const TRegistrationSources &sources, bool change);
// The values the format makes obligatory for the registration that neither the register nor the host
// gives it, "НАИМЕНОВАНИЕ ПОЛЬЗОВАТЕЛЯ (1048)" each: the user, the address and place of settlement, the
// factory number, the automat's number in an automat, the operator outside the autonomous mode, the tax
// service's site, the cashier but in an automat.
QStringList MissingRequisites(const TFiscalDocument &document, const TRegistration &registration,
                              const TRegistrationSources &sources);

// The registration report's paper below its title: what the format prints of it, from its TLV, a
// value the report does not hold (an empty text, a mode not worked in) left out; then its number and
// fiscal sign.
QStringList RegistrationPaperLines(const TArchivedDocument &document);
// The report's printout: its title, those lines broken at blanks to the paper's `width`, and the cut.
QList<TPaperLine> RegistrationPrintout(const TArchivedDocument &document, int width);
