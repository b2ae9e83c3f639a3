#pragma once

#include "CommandContext.h"
#include "ReceiptForm.h"

#include <utility>

// A receipt's lines as the storage takes them: the items they settle and each item's structure (1059).

// A number the format keeps as a VLN; a sum in kopecks as its roubles' hundredths.
TFiscalTag Vln(int number, qint64 value);
TFiscalTag Vln(int number, Currency value);

// The tax an item's sum holds: the one given to it, or the rate's part of the sum.
Currency ItemTax(const TReceiptItem &item);

// An item as the storage keeps it: its own tags, then those sent to it (agent, supplier ...). A
// fractional quantity is kept twice in format 1.2: as its value (1023) and as the fraction itself
// (1291). An item sent without its signs (a legacy one) is a full payment (1214) of goods (1212), and
// in 1.2 in pieces (2108).
TFiscalTag ItemStructure(const TReceiptItem &item, const QList<TFiscalTag> &sent, const TReceiptForm &form);

// The items, each with the index of its receipt line.
using TSettledItems = QList<std::pair<qsizetype, TReceiptItem>>;

// The receipt's items as the register hands them to the storage, their sums adding up to `total`:
// a storno takes its quantity and sum off the last item of its price, tax and department that still
// has them, and what the other lines leave (stornos matching no item, discounts, charges) is spread
// over the items in proportion to their sums, rounded down to the kopeck so that none falls below 0,
// the last taking what is left. An item reversed whole is left out.
TSettledItems SettledItems(const QList<TReceiptItem> &lines, Currency total);

// The storage keeps a tag's length in two bytes: an item with the tags sent to it, or a tag of the
// receipt, longer than that cannot be kept, and would be archived with its length cut short.
bool TagsFit(TCommandContext &c, const TSettledItems &items, const TReceiptForm &form);
