#pragma once

#include <QByteArray>
#include <optional>

// The check digit of a GTIN, EAN, UPC or ITF-14 is its last: the others weighted 3 and 1 from the right.
bool CheckDigitRight(const QByteArray &digits);

// A kind of barcode a print asks for, as the register draws it: libzint's symbology and what data the
// kind takes beyond what libzint itself checks.
struct TBarcodeKind
{
    int Symbology = 0;
    const char *Pattern = nullptr;  // the whole data must match; nullptr: libzint alone judges
    int InputMode = 0;              // how libzint reads the data: its bytes as they are unless told
    // Data of this length ends with its check digit, which the register checks and libzint, taking the
    // digits before it, computes again (0: none such).
    int CheckedLength = 0;
    bool (*CheckDigit)(const QByteArray &digits) = CheckDigitRight;  // whether that digit is right

    // The data as libzint takes it; nothing when the kind cannot carry it as it was given.
    std::optional<QByteArray> SymbolData(const QByteArray &data) const;
};

// The driver's own kinds (BarcodeType 0..12).
std::optional<TBarcodeKind> DriverBarcodeKind(int type);
// The kinds of the printer's barcode engine, by the codes the printer gives them.
std::optional<TBarcodeKind> PrinterBarcodeKind(int type);
// The 2D kinds: PDF417, DataMatrix, Aztec, QR, and the QR of the alcohol-sale receipts.
std::optional<TBarcodeKind> Symbol2DKind(int type);
// EAN-13, which the register prints by a command of its own.
TBarcodeKind Ean13Kind();
