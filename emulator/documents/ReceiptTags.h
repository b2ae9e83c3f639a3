#pragma once

#include "PaymentKinds.h"
#include "ReceiptItems.h"
#include "TaxRates.h"

#include <QMap>
#include <array>

// The tags of a receipt's settlement, and of a correction receipt's, beside its items.

// The sums by kind of payment, each under its tag, as receipts and correction receipts keep them.
void AddPaymentTags(TFiscalDocument &document, const PaymentKind::TKindSums &paid);

// Per tax code (index 1..10), the sum the closing gives for the receipt's line of that rate: its tax,
// or at 0% and without tax the sum at the rate. 0 leaves the register's own figure. The sums at 5%
// and 7% (codes 7 to 10) come only when the caller says it sends them.
using TTaxSums = std::array<Currency, TaxCodeCount + 1>;

// The receipt's total for each tax code it has items at, by code: the tax, computed once on the rate's
// whole sum unless the closing gave it, or the sum itself at 0% and without tax.
QMap<int, Currency> TaxTotals(const TSettledItems &items, const TTaxSums &given);

// The totals at the first six codes as the format's tags 1102 to 1107; those at 5% and 7% have none
// in it.
void AddTaxTotalTags(TFiscalDocument &document, const QMap<int, Currency> &totals);

// The receipt's items, payments and tax totals as the storage keeps them, then the register's
// requisites; its taxation system when it has one (0: none, on a model without a fiscal storage).
void AddReceiptTags(TCommandContext &c, const TReceiptForm &form, const TSettledItems &items, Currency total,
                    const PaymentKind::TKindSums &paid, int taxType, const QMap<int, Currency> &taxes);
