#pragma once

#include "OleTypes.h"

#include <QString>

// The tax codes an item carries (tag 1199), as the receipt page sends them in Tax1: 1 "НДС 20%",
// 2 "НДС 10%", 3 "НДС 0%", 4 "БЕЗ НДС", 5 "НДС 20/120", 6 "НДС 10/110", 7 "НДС 5%", 8 "НДС 7%",
// 9 "НДС 5/105", 10 "НДС 7/107". The legacy receipt commands send tax groups, which are the first six.
constexpr int TaxCodeCount = 10;
constexpr int LegacyTaxGroupCount = 6;

// The rate's code as the fiscal documents' format numbers it in tag 1199 (20% 1, 10% 2, 20/120 3, 10/110
// 4, 0% 5, not taxed 6, 5% 7, 7% 8, 5/105 9, 7/107 10), for the driver's code; 0 for none.
int FormatTaxRate(int code);
// The rate's name as the receipt prints it beside an item; empty for 0 (no tax) and unknown codes.
QString TaxRateName(int code);
// The label of the rate's line among the receipt's totals.
QString TaxTotalLabel(int code);
// Whether a sum at the rate holds tax: not at 0% nor without it.
bool IsTaxed(int code);
// The tax a sum at the rate holds, to the kopeck, half away from zero: prices include their tax, so
// 20% and 20/120 both take 20/120 of the sum.
Currency IncludedTax(Currency summ, int code);
