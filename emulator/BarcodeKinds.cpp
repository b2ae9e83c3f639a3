#include "BarcodeKinds.h"

#include <QRegularExpression>
#include <zint.h>

#include <algorithm>
#include <iterator>

namespace {

struct TKindRow
{
    int Type;
    TBarcodeKind Kind;
};

// libzint 2.11 cannot be told to keep to Code128's set A or C: it picks sets by itself, and the data
// those kinds take (what set A has a code for, digits alone) reads back the same. Bytes past 127 go
// into Code128 after its FNC4, as the code's standard has them.
constexpr const char *Code128ASet = "[\\x00-\\x5F]+";
constexpr const char *DigitsOnly = "[0-9]+";
// A code of fixed length takes its digits without or with their check digit and nothing shorter, which
// libzint would fill with zeros in front: a code of other data. EANX makes EAN-13, EAN-8 or an add-on
// by the length: each kind keeps to its own.
constexpr const char *Ean13Data = "[0-9]{12,13}";
constexpr const char *Ean8Data = "[0-9]{7,8}";
constexpr const char *UpcAData = "[0-9]{11,12}";
// UPC-E's number system is 0 or 1: libzint would print another as 0.
constexpr const char *UpcEData = "[01][0-9]{6,7}";
// ITF-14 and DataBar other than Expanded carry a GTIN-14.
constexpr const char *GtinData = "[0-9]{13,14}";
// CODE32 carries eight digits and their check digit: libzint adds it to eight, the register checks a ninth.
constexpr const char *Code32Data = "[0-9]{8,9}";
// Interleaved 2 of 5 carries digits in pairs: libzint pads an odd count with a 0 in front, other data.
constexpr const char *DigitPairs = "([0-9]{2})+";
// libzint writes the small letters Code 39 and Codabar lack as capitals: the printer refuses them.
constexpr const char *Code39Data = "[0-9A-Z \\-.$/+%]+";
constexpr const char *CodabarData = "[0-9A-D\\-$:/.+]+";

// CODE32's check digit (the Italian pharmacy code's): the digits in odd places as they are, those in
// even places doubled, a product past 9 as the sum of its digits, all of them added up, modulo 10.
bool Code32CheckDigitRight(const QByteArray &digits)
{
    int sum = 0;
    for (qsizetype i = 0; i + 1 < digits.size(); ++i) {
        const int digit = digits[i] - '0';
        sum += i % 2 == 0 ? digit : digit * 2 / 10 + digit * 2 % 10;
    }
    return sum % 10 == digits.back() - '0';
}

// libzint's ITF-14 takes no check digit and EANX takes eight digits as an EAN-13 to pad: the check
// digits of those two the register checks itself, and CODE32's, which libzint takes no check digit of
// either. The other kinds of fixed length libzint checks.
const TKindRow DriverKindRows[] = {
    {0, {BARCODE_CODE128, Code128ASet}},
    {1, {BARCODE_CODE128B}},
    {2, {BARCODE_CODE128, DigitsOnly}},
    {3, {BARCODE_QRCODE}},
    {4, {BARCODE_CODE128}},
    {5, {BARCODE_CODE39, Code39Data}},
    {6, {BARCODE_CODE93}},
    {7, {BARCODE_ITF14, GtinData, 0, 14}},
    {8, {BARCODE_UPCA, UpcAData}},
    {9, {BARCODE_UPCE, UpcEData}},
    {10, {BARCODE_PDF417}},
    {11, {BARCODE_AZTEC}},
    {12, {BARCODE_C25INTER, DigitPairs}},
};

// DataBar Expanded carries application identifiers, each in parentheses before its data as its
// human-readable text shows them: "(90)123456789012".
constexpr int Gs1Text = GS1_MODE | GS1PARENS_MODE;

// DataBar Truncated is DataBar Omnidirectional with shorter bars: the bar height the print asks for
// makes the difference. libzint keeps DataBar Limited's first digit to 0 or 1.
const TKindRow PrinterKindRows[] = {
    {0, {BARCODE_UPCA, UpcAData}},
    {1, {BARCODE_UPCE, UpcEData}},
    {2, {BARCODE_EANX, Ean13Data}},
    {3, {BARCODE_EANX, Ean8Data, 0, 8}},
    {4, {BARCODE_CODE39, Code39Data}},
    {5, {BARCODE_C25INTER, DigitPairs}},
    {6, {BARCODE_CODABAR, CodabarData}},
    {7, {BARCODE_CODE93}},
    {8, {BARCODE_CODE128}},
    {10, {BARCODE_PDF417}},
    {11, {BARCODE_DBAR_OMN, GtinData}},
    {12, {BARCODE_DBAR_OMN, GtinData}},
    {13, {BARCODE_DBAR_LTD, GtinData}},
    {14, {BARCODE_DBAR_EXP, nullptr, Gs1Text}},
    {15, {BARCODE_DBAR_STK, GtinData}},
    {16, {BARCODE_DBAR_OMNSTK, GtinData}},
    {17, {BARCODE_DBAR_EXPSTK, nullptr, Gs1Text}},
    {20, {BARCODE_CODE32, Code32Data, 0, 9, Code32CheckDigitRight}},
};

const TKindRow Symbol2DKindRows[] = {
    {0, {BARCODE_PDF417}},
    {1, {BARCODE_DATAMATRIX}},
    {2, {BARCODE_AZTEC}},
    {3, {BARCODE_QRCODE}},
    {131, {BARCODE_QRCODE}},
};

template <std::size_t N> std::optional<TBarcodeKind> FindKind(const TKindRow (&rows)[N], int type)
{
    const auto row = std::find_if(std::begin(rows), std::end(rows), [type](const TKindRow &r) { return r.Type == type; });
    return row == std::end(rows) ? std::nullopt : std::optional<TBarcodeKind>(row->Kind);
}

} // namespace

std::optional<QByteArray> TBarcodeKind::SymbolData(const QByteArray &data) const
{
    if (Pattern) {
        const QRegularExpression pattern(QRegularExpression::anchoredPattern(QLatin1String(Pattern)));
        if (!pattern.match(QLatin1String(data)).hasMatch())
            return std::nullopt;
    }
    if (CheckedLength == 0 || data.size() != CheckedLength)
        return data;
    if (!CheckDigit(data))
        return std::nullopt;
    return data.chopped(1);
}

bool CheckDigitRight(const QByteArray &digits)
{
    int sum = 0;
    for (qsizetype i = digits.size() - 2, weight = 3; i >= 0; --i, weight = 4 - weight)
        sum += (digits[i] - '0') * int(weight);
    return (10 - sum % 10) % 10 == digits.back() - '0';
}

std::optional<TBarcodeKind> DriverBarcodeKind(int type)
{
    return FindKind(DriverKindRows, type);
}

std::optional<TBarcodeKind> PrinterBarcodeKind(int type)
{
    return FindKind(PrinterKindRows, type);
}

std::optional<TBarcodeKind> Symbol2DKind(int type)
{
    return FindKind(Symbol2DKindRows, type);
}

TBarcodeKind Ean13Kind()
{
    return {BARCODE_EANX, Ean13Data};
}
