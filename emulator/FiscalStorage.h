#pragma once

#include "CommandContext.h"

// The fiscal types of the shift reports, which carry their shift's number.
inline constexpr int ShiftOpenedReport = 2;
inline constexpr int ShiftClosedReport = 5;

// The documents the storage's archive has room for, and the days before its term's end from which it
// warns of it.
inline constexpr int ArchiveRoom = 1825 * 1024;
inline constexpr int TermWarningDays = 30;

// A moment as the register keeps its documents' times: to the second.
inline QDateTime WholeSeconds(const QDateTime &moment)
{
    return moment.addMSecs(-moment.time().msec());
}

// What every fiscal document does in the storage: it takes the next number and a fiscal sign, is
// archived with its tags and the storage's own (a shift report's `session`, the storage's and the
// document's numbers, its date and time, its sign), and waits to be sent to the fiscal data operator.
TArchivedDocument &AppendDocument(TCommandContext &c, int type, Currency summ = {}, int checkType = 0,
                                  int session = 0);
// The last document's date moved to `to` (the register's clock was set ahead and put right): every read
// of it, its tags too, gives the new date; its number and fiscal sign stay as they were given.
void MoveLastDocumentDate(TRegisterState &state, const QDateTime &to);
// Tag 1077, the document's fiscal sign as the storage keeps it: six bytes, the sign in the last four,
// most significant first.
TFiscalTag FiscalSignTag(quint32 sign);

// Number, fiscal sign, date and time of a document in the result properties.
void ShowDocument(TPropertyStore &props, const TArchivedDocument &document);
inline void ShowDocument(TCommandContext &c, const TArchivedDocument &document)
{
    ShowDocument(c.Props, document);
}

// The register's mode as the status answers it, with its text.
int RegisterMode(TEmulatedRegister &device, QString *description = nullptr);

// The storage's code of the document it has open (0 none, 4 a receipt, ...).
int OpenDocumentCode(TEmulatedRegister &device);
