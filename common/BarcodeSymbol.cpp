/*
 * Encode is the only way to build a TBarcodeSymbol. It fills a libzint symbol with the options,
 * encodes the data, and keeps the result only when libzint reports no error and draws at least one
 * row and one column. The accessors then read rows, width, module bits and heights straight from
 * that symbol, while the data is kept as it was given. Copies share one zint_symbol, which is
 * freed with the last of them.
 */
#include "BarcodeSymbol.h"

#include <zint.h>

std::optional<TBarcodeSymbol> TBarcodeSymbol::Encode(int symbology, const QByteArray &data, const TOptions &options)
{
    if (data.isEmpty())
        return std::nullopt;
    // The deleter frees the symbol on every early return below.
    std::shared_ptr<zint_symbol> symbol(ZBarcode_Create(), &ZBarcode_Delete);
    if (!symbol)
        return std::nullopt;
    symbol->symbology = symbology;
    symbol->option_1 = options.Option1;
    symbol->option_2 = options.Option2;
    symbol->option_3 = options.Option3;
    symbol->input_mode = options.InputMode;
    // Warnings (an option libzint overrode, a symbol outside the standard's advice) still give a
    // symbol that reads; errors give none.
    const int result = ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char *>(data.constData()),
                                       int(data.size()));
    // KeepOptions makes libzint's overridden-option warning a failure; an empty matrix leaves
    // nothing to draw.
    if (result >= ZINT_ERROR || (options.KeepOptions && result == ZINT_WARN_INVALID_OPTION) || symbol->rows < 1
        || symbol->width < 1)
        return std::nullopt;
    return TBarcodeSymbol(std::move(symbol), data);
}

TBarcodeSymbol::TBarcodeSymbol(std::shared_ptr<zint_symbol> symbol, const QByteArray &data)
    : FSymbol(std::move(symbol)), FData(data)
{
}

int TBarcodeSymbol::Rows() const
{
    return FSymbol->rows;
}

int TBarcodeSymbol::Columns() const
{
    return FSymbol->width;
}

// libzint keeps eight modules to a byte, the first in the lowest bit.
bool TBarcodeSymbol::Dark(int row, int column) const
{
    // Column 10, for example, is bit 2 of byte 1 of the row.
    return (FSymbol->encoded_data[row][column >> 3] >> (column & 7)) & 1;
}

double TBarcodeSymbol::RowHeight(int row) const
{
    return FSymbol->rows > 1 ? double(FSymbol->row_height[row]) : 0.0;
}

double TBarcodeSymbol::Height() const
{
    return double(FSymbol->height);
}

QString TBarcodeSymbol::Text() const
{
    return QString::fromUtf8(reinterpret_cast<const char *>(FSymbol->text));
}

int TBarcodeSymbol::Symbology() const
{
    return FSymbol->symbology;
}

QByteArray TBarcodeSymbol::Data() const
{
    return FData;
}
