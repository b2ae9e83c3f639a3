#pragma once

#include "BarcodeSymbol.h"

#include <QFont>
#include <QImage>
#include <optional>

// How the printer lays a barcode on its paper.
struct TBarcodeLook
{
    enum TAlignment { Centre = 0, Left = 1, Right = 2 };

    int Module = 2;       // dots across the narrowest bar or a 2D code's module
    int BarHeight = 100;  // dots of a linear code's bars; a stacked code's rows grow to it
    int RowModules = 0;   // PDF417's rows, in modules high; 0: as its standard has them
    bool TextAbove = false;
    bool TextBelow = false;
    int TextDots = 24;    // the height of the human-readable characters
    TAlignment Alignment = Centre;
};

// The code as the printer puts it on paper `paperDots` wide: one pixel a dot, black on white, as wide
// as the paper, the symbol where the alignment puts it and its text (when the code has one) above and
// below as asked, whole, centred on the bars as far as the paper lets it. Nothing when the symbol is
// wider than the paper or longer than a roll would sensibly take.
std::optional<QImage> DrawBarcode(const TBarcodeSymbol &symbol, const TBarcodeLook &look, int paperDots);

// The code's human-readable text as the printer prints it, in the register's code page.
QString BarcodeText(const TBarcodeSymbol &symbol);
// The printer's font of that text, `dots` dots to the em.
QFont BarcodeTextFont(int dots);
