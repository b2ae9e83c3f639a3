// Barcodes: the driver's own linear and 2D kinds drawn as graphics or lines, EAN-13 by the register's
// own command, the printer's barcode engine, and 2D symbols from data loaded in blocks or given whole.
// Each prints as a marked block naming what it carries, with the code drawn as the printer puts it on
// paper. A kind the model does not know, data the kind cannot carry, a parameter out of its range or a
// code wider than the paper is refused as the register refuses bad parameters, and nothing is printed.
#include "CommandContext.h"
#include "BarcodeDrawing.h"
#include "BarcodeKinds.h"
#include "BinUtils.h"
#include "CodePage.h"

#include <zint.h>

namespace {

namespace D = TarvinDispId;
using M = TTarvinMethod;

// How the driver can put each of its own kinds (BarcodeType 0..12) on paper.
enum TDrawing { Lines = 1, Graphics = 2, Both = Lines | Graphics };
constexpr TDrawing DriverDrawings[] = {
    Lines, Lines, Lines, Graphics,   // Code128 A, B, C; QR
    Both, Both, Both, Both, Both, Both,  // Code128 auto, Code39, Code93, ITF14, UPC-A, UPC-E
    Graphics, Graphics, Both,        // PDF417, AZTEC; ITF 2 of 5
};
constexpr int Ean13Digits = 13;
// The register's own EAN-13: its bars two dots wide and 100 high, the digits under them, centred.
constexpr int Ean13Module = 2;
constexpr int Ean13Height = 100;
// The printer's HRI fonts: A of 12 x 24 dots, B of 9 x 17.
constexpr int HriFontADots = 24;
constexpr int HriFontBDots = 17;
// A 2D module's dots, and PDF417's row height in modules, when the print leaves them at 0.
constexpr int Default2DModule = 3;
constexpr int DefaultPdf417RowModules = 3;
// A PDF417 row: start, stop and the two row indicators, and 17 modules a data column.
constexpr int Pdf417FrameModules = 69;
constexpr int Pdf417ColumnModules = 17;
constexpr int Pdf417MaxColumns = 30;

void PrintBlock(TCommandContext &c, const QString &text, int flags, const QImage &picture)
{
    TPaperLine line;
    line.Kind = TPaperLine::Barcode;
    line.Text = text;
    line.Flags = flags;
    line.Picture = picture;
    c.Register.Tape().Append(line);
}

// The data's bytes in the register's code page; nothing when it has characters the code page lacks,
// which would print as '?'.
std::optional<QByteArray> CodePageBytes(const QString &data)
{
    const QByteArray bytes = StringToAnsi(data);
    return AnsiToString(bytes) == data ? std::optional<QByteArray>(bytes) : std::nullopt;
}

std::optional<TBarcodeLook::TAlignment> Alignment(const TCommandContext &c)
{
    const int alignment = c.Props.Int(D::BarcodeAlignment);
    if (alignment < TBarcodeLook::Centre || alignment > TBarcodeLook::Right)
        return std::nullopt;
    return TBarcodeLook::TAlignment(alignment);
}

// The code as the printer draws it; nothing when the kind cannot carry the data or the paper cannot
// take the code.
std::optional<QImage> DrawKind(const TCommandContext &c, const TBarcodeKind &kind, const QByteArray &data,
                               const TBarcodeLook &look, const TBarcodeSymbol::TOptions &options = {})
{
    const std::optional<QByteArray> symbolData = kind.SymbolData(data);
    if (!symbolData)
        return std::nullopt;
    TBarcodeSymbol::TOptions kindOptions = options;
    kindOptions.InputMode = kind.InputMode;
    kindOptions.KeepOptions = true;  // the printer prints what was asked or nothing
    const std::optional<TBarcodeSymbol> symbol = TBarcodeSymbol::Encode(kind.Symbology, *symbolData, kindOptions);
    if (!symbol)
        return std::nullopt;
    return DrawBarcode(*symbol, look, PrintWidthBytes(c) * 8);
}

// PrintBarcodeText: 0 none, 1 under the bars, 2 over them, 3 both.
TBarcodeLook DriverLook(const TCommandContext &c, TBarcodeLook::TAlignment alignment)
{
    TBarcodeLook look;
    look.Module = c.Props.Int(D::BarWidth);
    look.BarHeight = c.Props.Int(D::LineNumber);
    const int text = c.Props.Int(D::PrintBarcodeText);
    look.TextBelow = text & 1;
    look.TextAbove = text & 2;
    look.Alignment = alignment;
    return look;
}

int PrintDriverBarcode(TCommandContext &c, TDrawing drawing)
{
    const int type = c.Props.Int(D::BarcodeType);
    const QString data = c.Props.Str(D::BarCode);
    const std::optional<TBarcodeKind> kind = DriverBarcodeKind(type);
    const std::optional<TBarcodeLook::TAlignment> alignment = Alignment(c);
    const std::optional<QByteArray> bytes = CodePageBytes(data);
    if (!kind || !(DriverDrawings[type] & drawing) || !alignment || !bytes)
        return ResultCode::BadParameters;
    const std::optional<QImage> picture = DrawKind(c, *kind, *bytes, DriverLook(c, *alignment));
    if (!picture)
        return ResultCode::BadParameters;
    c.Request = QByteArray(1, char(type)) + *bytes;
    PrintBlock(c,
               QStringLiteral("штрихкод, тип %1 %2: %3; штрих %4, высота %5, выравнивание %6, текст %7")
                   .arg(type)
                   .arg(drawing == Graphics ? QStringLiteral("графикой") : QStringLiteral("линиями"), data)
                   .arg(c.Props.Int(D::BarWidth))
                   .arg(c.Props.Int(D::LineNumber))
                   .arg(c.Props.Int(D::BarcodeAlignment))
                   .arg(c.Props.Int(D::PrintBarcodeText)),
               0, *picture);
    return 0;
}

int PrintBarcodeGraph(TCommandContext &c)
{
    return PrintDriverBarcode(c, Graphics);
}

int PrintBarcodeLine(TCommandContext &c)
{
    return PrintDriverBarcode(c, Lines);
}

// The register's own command takes the code as a number of five bytes, the leading zeros the number
// drops put back. Twelve digits get their check digit; a thirteenth must be it, and the command carries
// the twelve alone, as five bytes hold them and no more. Fewer digits are refused: as a number they
// would print with zeros in front, other data.
int PrintBarCode(TCommandContext &c)
{
    const QString data = c.Props.Str(D::BarCode);
    const QByteArray digits = data.toLatin1();
    TBarcodeLook look;
    look.Module = Ean13Module;
    look.BarHeight = Ean13Height;
    look.TextBelow = true;
    const std::optional<QImage> picture = DrawKind(c, Ean13Kind(), digits, look);
    if (!picture)
        return ResultCode::BadParameters;
    c.Request = IntToBin(digits.left(Ean13Digits - 1).toLongLong(), 5);
    PrintBlock(c, QStringLiteral("штрихкод EAN-13: %1").arg(data), 0, *picture);
    return 0;
}

// The printer's engine centres the code; HRIPosition puts its text: 0 none, 1 above, 2 below, 3 both,
// in the HRI font FontType names (0 font A, 1 font B).
int PrintBarcodeUsingPrinter(TCommandContext &c)
{
    const int kind = c.Props.Int(D::BarcodeType);
    const QString data = c.Props.Str(D::BarCode);
    const std::optional<TBarcodeKind> printerKind = PrinterBarcodeKind(kind);
    const std::optional<QByteArray> bytes = CodePageBytes(data);
    if (!printerKind || !bytes)
        return ResultCode::BadParameters;
    TBarcodeLook look;
    look.Module = c.Props.Int(D::BarWidth);
    look.BarHeight = c.Props.Int(D::LineNumber);
    const int hri = c.Props.Int(D::HRIPosition);
    look.TextAbove = hri & 1;
    look.TextBelow = hri & 2;
    look.TextDots = c.Props.Int(D::FontType) == 1 ? HriFontBDots : HriFontADots;
    const std::optional<QImage> picture = DrawKind(c, *printerKind, *bytes, look);
    if (!picture)
        return ResultCode::BadParameters;
    c.Request = QByteArray(1, char(kind)) + *bytes;
    PrintBlock(c,
               QStringLiteral("штрихкод принтера, тип %1: %2; штрих %3, высота %4, HRI %5, шрифт %6")
                   .arg(kind)
                   .arg(data)
                   .arg(c.Props.Int(D::BarWidth))
                   .arg(c.Props.Int(D::LineNumber))
                   .arg(c.Props.Int(D::HRIPosition))
                   .arg(c.Props.Int(D::FontType)),
               0, *picture);
    return 0;
}

// Block type 0 is the 2D-barcode data; the model keeps no other kind of block.
int LoadBlockData(TCommandContext &c)
{
    const QByteArray data = HexToBytes(c.Props.Str(D::BlockDataHex));
    const int number = c.Props.Int(D::BlockNumber);
    if (c.Props.Int(D::BlockType) != 0 || !c.Register.Barcodes().Load(number, data))
        return ResultCode::BadParameters;
    c.Request = IntToBin(number, 2) + data;
    return 0;
}

// The five parameters as libzint's options for the kind, and the module and row they give; nothing
// for a parameter out of its range.
//   PDF417: columns (0 chosen), rows (0 chosen, 3..90), module width 2..8, row height in modules 2..8
//           (0: three), error correction level 0..8.
//   DataMatrix: encoding scheme and rotation (libzint chooses the one and the printer draws upright),
//           module, symbol size (0 chosen, else libzint's size number).
//   Aztec: encoding scheme, unused, module, symbol size (0 chosen), error correction 1..4 (0 chosen).
//   QR and the alcohol-sale QR: version (0 chosen), mask 1..8 (0 chosen), module 3..8, unused, level 0..3
//           (L, M, Q, H).
// A module of 0 is the printer's own, three dots.
bool InRangeOrZero(int value, int least, int most)
{
    return value == 0 || (value >= least && value <= most);
}

bool Symbol2DParameters(const TCommandContext &c, int symbology, TBarcodeSymbol::TOptions &options,
                        TBarcodeLook &look)
{
    const int p1 = c.Props.Int(D::BarcodeParameter1);
    const int p2 = c.Props.Int(D::BarcodeParameter2);
    const int p3 = c.Props.Int(D::BarcodeParameter3);
    const int p4 = c.Props.Int(D::BarcodeParameter4);
    const int p5 = c.Props.Int(D::BarcodeParameter5);
    look.Module = p3 == 0 ? Default2DModule : p3;
    switch (symbology) {
    case BARCODE_PDF417:
        if (p1 < 0 || p1 > Pdf417MaxColumns || p2 < 0 || (p2 > 0 && p2 < 3) || p2 > 90 || !InRangeOrZero(p3, 2, 8)
            || !InRangeOrZero(p4, 2, 8) || p5 < 0 || p5 > 8)
            return false;
        options = {p5, p1, p2};
        look.RowModules = p4 == 0 ? DefaultPdf417RowModules : p4;
        return true;
    case BARCODE_DATAMATRIX:
        options.Option2 = p4;
        return p4 >= 0;
    case BARCODE_AZTEC:
        if (p4 < 0 || p5 < 0 || p5 > 4)
            return false;
        options = {p5 == 0 ? -1 : p5, p4};
        return true;
    default:  // QR
        if (p1 < 0 || p1 > 40 || p2 < 0 || p2 > 8 || !InRangeOrZero(p3, 3, 8) || p5 < 0 || p5 > 3)
            return false;
        // libzint takes the mask's number plus one, in the second byte.
        options = {p5 + 1, p1, p2 << 8};
        return true;
    }
}

int PrintSymbol2D(TCommandContext &c, const QByteArray &data)
{
    const int type = c.Props.Int(D::BarcodeType);
    const std::optional<TBarcodeKind> kind = Symbol2DKind(type);
    const std::optional<TBarcodeLook::TAlignment> alignment = Alignment(c);
    TBarcodeSymbol::TOptions options;
    TBarcodeLook look;
    if (!kind || !alignment || !Symbol2DParameters(c, kind->Symbology, options, look))
        return ResultCode::BadParameters;
    look.Alignment = *alignment;
    std::optional<QImage> picture = DrawKind(c, *kind, data, look, options);
    // Columns the printer chooses keep to its paper: when libzint's choice is too wide, as many as fit.
    if (!picture && kind->Symbology == BARCODE_PDF417 && options.Option2 == 0) {
        const int modules = PrintWidthBytes(c) * 8 / look.Module;
        options.Option2 = qBound(1, (modules - Pdf417FrameModules) / Pdf417ColumnModules, Pdf417MaxColumns);
        picture = DrawKind(c, *kind, data, look, options);
    }
    if (!picture)
        return ResultCode::BadParameters;
    c.Request = QByteArray(1, char(type)) + IntToBin(data.size(), 2);
    QStringList parameters;
    for (TDispId parameter : {D::BarcodeParameter1, D::BarcodeParameter2, D::BarcodeParameter3,
                              D::BarcodeParameter4, D::BarcodeParameter5}) {
        c.Request += char(c.Props.Int(parameter));
        parameters << QString::number(c.Props.Int(parameter));
    }
    c.Request += char(c.Props.Int(D::BarcodeAlignment));
    PrintBlock(c, QStringLiteral("2D-штрихкод, тип %1, %2 байт: %3; параметры %4, выравнивание %5")
                      .arg(type)
                      .arg(data.size())
                      .arg(BytesToHex(data.left(8)) + (data.size() > 8 ? QStringLiteral(" ...") : QString()),
                           parameters.join(u' '))
                      .arg(c.Props.Int(D::BarcodeAlignment)),
               c.Props.Bool(D::DelayedPrint) ? TPaperLine::DelayedPrint : 0, *picture);
    return 0;
}

// What was loaded from the start block on, as long as the length asks; the symbol cannot take bytes
// the register does not hold.
int Print2DBarcode(TCommandContext &c)
{
    const int length = c.Props.Int(D::BarcodeDataLength);
    const std::optional<QByteArray> data =
        c.Register.Barcodes().Read(c.Props.Int(D::BarcodeStartBlockNumber), length);
    if (length <= 0 || !data)
        return ResultCode::BadParameters;
    return PrintSymbol2D(c, *data);
}

// The data comes with the call: the text of BarCode, a byte a character, or the bytes of BlockDataHex,
// whichever was set last. The driver loads it block by block before the print.
int LoadAndPrint2DBarcode(TCommandContext &c)
{
    const std::optional<QByteArray> data = c.Props.WrittenAfter(D::BlockDataHex, D::BarCode)
                                               ? HexToBytes(c.Props.Str(D::BlockDataHex))
                                               : CodePageBytes(c.Props.Str(D::BarCode));
    if (!data || data->size() > qsizetype(TBarcodeBlocks::BlockSize) * TBarcodeBlocks::BlockCount)
        return ResultCode::BadParameters;
    c.Register.Barcodes().LoadAll(*data);
    return PrintSymbol2D(c, *data);
}

} // namespace

void AddBarcodeCommands(TCommandTable &table)
{
    table[int(M::PrintBarcodeGraph)] = PrintBarcodeGraph;
    table[int(M::PrintBarcodeLine)] = PrintBarcodeLine;
    table[int(M::PrintBarCode)] = PrintBarCode;
    table[int(M::PrintBarcodeUsingPrinter)] = PrintBarcodeUsingPrinter;
    table[int(M::LoadBlockData)] = LoadBlockData;
    table[int(M::Print2DBarcode)] = Print2DBarcode;
    table[int(M::LoadAndPrint2DBarcode)] = LoadAndPrint2DBarcode;
}
