#pragma once

#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>

struct zint_symbol;

// A barcode as libzint encodes it: its modules row by row, the heights it gives the rows of a stacked
// code, and the human-readable text under a linear one. Drawing it is left to the caller, so the
// payment page and the emulated printer each put the modules where their paper wants them.
class TBarcodeSymbol
{
public:
    // libzint's own options; what each means depends on the symbology (see zint.h). The defaults
    // leave every choice to libzint.
    struct TOptions
    {
        int Option1 = -1;
        int Option2 = 0;
        int Option3 = 0;
        int InputMode = 0;  // DATA_MODE: the bytes as they are, no conversion
        // An option libzint cannot keep (PDF417 rows too few for the data) fails the encoding, where
        // libzint itself would warn and choose another.
        bool KeepOptions = false;
    };

    // Nothing when the symbology cannot carry the data with these options: characters it has no
    // code for, a check digit that does not match, more than its largest symbol holds.
    static std::optional<TBarcodeSymbol> Encode(int symbology, const QByteArray &data, const TOptions &options);

    int Rows() const;
    int Columns() const;
    bool Dark(int row, int column) const;
    // In modules; 0 for a row libzint leaves to the drawing: the single row of a linear code, or a row
    // of a stacked code that shares with the others like it what the fixed rows leave of Height().
    double RowHeight(int row) const;
    // The symbol's height in modules as its standard has it.
    double Height() const;
    QString Text() const;
    // libzint's symbology (BARCODE_...) and the data as it was given.
    int Symbology() const;
    QByteArray Data() const;

private:
    TBarcodeSymbol(std::shared_ptr<zint_symbol> symbol, const QByteArray &data);

    std::shared_ptr<zint_symbol> FSymbol;
    QByteArray FData;
};
