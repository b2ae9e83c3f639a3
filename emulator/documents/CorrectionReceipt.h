#pragma once

#include "ReceiptTags.h"

// A correction receipt's own part: its basis and type, and the 1.05 build's whole document, made from
// its sums where it has no items.

// What a build says of the correction.
struct TCorrection
{
    int Type = 0;            // 1 income, 3 expense
    int CorrectionType = 0;  // tag 1173: 0 of the user's own accord, 1 by order of the tax service
    int TaxType = 0;         // tag 1055; 0 left out
    Currency Total;
    PaymentKind::TKindSums Payments{};
    TTaxSums Taxes{};        // by tax code
};

// The basis sent as tags of its own gathered into its structure (1174) and the correction's type
// (1173) added, unless one was sent, which stands; then what a correction receipt prints before its
// lines: the tags sent to it (its basis among them) but those its end prints, by their names, then its
// type.
void CorrectionHead(TCommandContext &c, const TReceiptForm &form, int correctionType);

// The correction built from its sums: its printout begun, its title and head, its type of settlement,
// taxation system, total, payments and tax totals (the six the format has tags for, 0 among them; those
// at 5% and 7% printed only) in its tags and on its paper, then the register's requisites.
void BuildCorrectionDocument(TCommandContext &c, const TReceiptForm &form, const TCorrection &correction);
