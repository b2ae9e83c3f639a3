#pragma once

#include "CommandContext.h"
#include "PaymentKinds.h"
#include "ReceiptForm.h"

#include <QMap>

// A receipt's and a correction receipt's paper: its title, its lines with the tags sent to them, its
// sums, and its end with the register's requisites, number and fiscal sign. A receipt's printout is
// held from its opening to its end (TEmulatedRegister::BeginPrintout), so it comes out whole.

void PrintLaidOut(TCommandContext &c, const QString &text, int font = 1);

// A receipt's or a correction receipt's beginning: the register's header, the title, the type.
void PrintTitle(TCommandContext &c, const TReceiptForm &form, bool correction, int type);

// A tag as the receipt prints it, "1226: 500100732259"; a structure's members under it, indented. What
// the settings keep off the paper is not printed.
void PrintTag(TCommandContext &c, const TReceiptForm &form, const TFiscalTag &tag, const QString &indent);

// A line for each kind of payment given.
void PrintPayments(TCommandContext &c, const PaymentKind::TKindSums &given);

// A line for each tax code with a total, unless the settings keep the receipt's taxes off the paper.
void PrintTaxTotals(TCommandContext &c, const TReceiptForm &form, const QMap<int, Currency> &totals);

// What a closed receipt prints below its lines.
struct TReceiptSums
{
    QString Text;                     // the closing's text before the total; none when empty
    int Rounding = 0;                 // kopecks taken off the total
    Currency Total;
    PaymentKind::TKindSums Given{};   // what was paid by each kind, cash before its change
    Currency Change;
};

// The receipt's lines as it prints them (an item with the tags sent to it; a storno as the item it
// reverses, under its mark; a discount or a charge by its text and sum), then its sums and tax totals.
void PrintReceiptBody(TCommandContext &c, const TReceiptForm &form, const QList<TReceiptItem> &lines,
                      const TReceiptSums &sums, const QMap<int, Currency> &taxes);

// The register's requisites under the document's sums, then its number and fiscal sign and its QR code
// (a register without a storage, `archived` none, has none of them); the tape cut.
void PrintDocumentEnd(TCommandContext &c, const TReceiptForm &form, const TArchivedDocument *archived, int taxType);
