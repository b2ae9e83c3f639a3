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
// those kinds take (what set A has a code for, digits alone) reads back the same.
constexpr const char *Code128ASet = "[\\x00-\\x5F]+";
constexpr const char *DigitsOnly = "[0-9]+";
// EANX makes EAN-13, EAN-8 or an add-on by the length: each kind keeps to its own. Eight digits are an
// EAN-8 with its check digit, which EANX would pad into an EAN-13 of other data: EANX_CHK checks it.
constexpr const char *Ean13Data = "[0-9]{12,13}";
constexpr const char *Ean8Data = "[0-9]{7,8}";
// Interleaved 2 of 5 carries digits in pairs: libzint pads an odd count with a 0 in front, other data.
constexpr const char *DigitPairs = "([0-9]{2})+";
// libzint writes the small letters Code 39 and Codabar lack as capitals: the printer refuses them.
constexpr const char *Code39Data = "[0-9A-Z \\-.$/+%]+";
constexpr const char *CodabarData = "[0-9A-D\\-$:/.+]+";

const TKindRow DriverKindRows[] = {
    {0, {BARCODE_CODE128, Code128ASet}},
    {1, {BARCODE_CODE128B}},
    {2, {BARCODE_CODE128, DigitsOnly}},
    {3, {BARCODE_QRCODE}},
    {4, {BARCODE_CODE128}},
    {5, {BARCODE_CODE39, Code39Data}},
    {6, {BARCODE_CODE93}},
    {7, {BARCODE_ITF14}},
    {8, {BARCODE_UPCA}},
    {9, {BARCODE_UPCE}},
    {10, {BARCODE_PDF417}},
    {11, {BARCODE_AZTEC}},
    {12, {BARCODE_C25INTER, DigitPairs}},
};

// DataBar Expanded carries application identifiers, each in parentheses before its data as its
// human-readable text shows them: "(90)123456789012".
constexpr int Gs1Text = GS1_MODE | GS1PARENS_MODE;

// DataBar Truncated is DataBar Omnidirectional with shorter bars: the bar height the print asks for
// makes the difference.
const TKindRow PrinterKindRows[] = {
    {0, {BARCODE_UPCA}},
    {1, {BARCODE_UPCE}},
    {2, {BARCODE_EANX, Ean13Data}},
    {3, {BARCODE_EANX, Ean8Data, 0, 8, BARCODE_EANX_CHK}},
    {4, {BARCODE_CODE39, Code39Data}},
    {5, {BARCODE_C25INTER, DigitPairs}},
    {6, {BARCODE_CODABAR, CodabarData}},
    {7, {BARCODE_CODE93}},
    {8, {BARCODE_CODE128}},
    {10, {BARCODE_PDF417}},
    {11, {BARCODE_DBAR_OMN}},
    {12, {BARCODE_DBAR_OMN}},
    {13, {BARCODE_DBAR_LTD}},
    {14, {BARCODE_DBAR_EXP, nullptr, Gs1Text}},
    {15, {BARCODE_DBAR_STK}},
    {16, {BARCODE_DBAR_OMNSTK}},
    {17, {BARCODE_DBAR_EXPSTK, nullptr, Gs1Text}},
    {20, {BARCODE_CODE32}},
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

bool TBarcodeKind::Takes(const QByteArray &data) const
{
    if (!Pattern)
        return true;
    const QRegularExpression pattern(QRegularExpression::anchoredPattern(QLatin1String(Pattern)));
    return pattern.match(QLatin1String(data)).hasMatch();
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
