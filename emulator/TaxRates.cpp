#include "TaxRates.h"

namespace {

struct TTaxRate
{
    const char *Name;
    const char *TotalLabel;
    int Percent;  // of the sum before tax
};

// Row n is code n; row 0 stands for no tax.
constexpr TTaxRate Rates[TaxCodeCount + 1] = {
    {"", "", 0},
    {"НДС 20%", "СУММА НДС 20%", 20},
    {"НДС 10%", "СУММА НДС 10%", 10},
    {"НДС 0%", "СУММА С НДС 0%", 0},
    {"БЕЗ НДС", "СУММА БЕЗ НДС", 0},
    {"НДС 20/120", "СУММА НДС 20/120", 20},
    {"НДС 10/110", "СУММА НДС 10/110", 10},
    {"НДС 5%", "СУММА НДС 5%", 5},
    {"НДС 7%", "СУММА НДС 7%", 7},
    {"НДС 5/105", "СУММА НДС 5/105", 5},
    {"НДС 7/107", "СУММА НДС 7/107", 7},
};

const TTaxRate &Rate(int code)
{
    return code >= 1 && code <= TaxCodeCount ? Rates[code] : Rates[0];
}

} // namespace

QString TaxRateName(int code)
{
    return QString::fromUtf8(Rate(code).Name);
}

QString TaxTotalLabel(int code)
{
    return QString::fromUtf8(Rate(code).TotalLabel);
}

bool IsTaxed(int code)
{
    return Rate(code).Percent > 0;
}

Currency IncludedTax(Currency summ, int code)
{
    const qint64 part = summ.Value * Rate(code).Percent;
    const qint64 kopeck = qint64(100 + Rate(code).Percent) * 100;  // a kopeck of tax, in parts
    const qint64 kopecks = (part >= 0 ? part + kopeck / 2 : part - kopeck / 2) / kopeck;
    return Currency{kopecks * 100};
}

int FormatTaxRate(int code)
{
    // The driver numbers 0% and "not taxed" before the calculated rates; the format after them.
    static constexpr int format[TaxCodeCount + 1] = {0, 1, 2, 5, 6, 3, 4, 7, 8, 9, 10};
    return code >= 1 && code <= TaxCodeCount ? format[code] : 0;
}
