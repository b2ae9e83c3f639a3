// Barcodes: the driver's own linear and 2D kinds drawn as graphics or lines, EAN-13 by the register's
// own command, the printer's barcode engine, and 2D symbols from data loaded in blocks or given whole.
// Each prints as a marked block naming what it carries; a kind the model does not know, or no data,
// is refused as the register refuses bad parameters.
#include "CommandContext.h"
#include "BinUtils.h"
#include "CodePage.h"
#include "QrCode.h"

#include <algorithm>

namespace {

namespace D = TarvinDispId;
using M = TTarvinMethod;

// The driver's own kinds (BarcodeType 0..12) and how it can put each on paper.
enum TDrawing { Lines = 1, Graphics = 2, Both = Lines | Graphics };
constexpr TDrawing DriverKinds[] = {
    Lines, Lines, Lines, Graphics,   // Code128 A, B, C; QR
    Both, Both, Both, Both, Both, Both,  // Code128 auto, Code39, Code93, ITF14, UPC-A, UPC-E
    Graphics, Graphics, Both,        // PDF417, AZTEC; ITF 2 of 5
};
// The kinds the printer's engine draws.
constexpr int PrinterKinds[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13, 14, 15, 16, 17, 20};
// The 2D kinds: PDF417, DataMatrix, AZTEC, QR, and the QR of the alcohol-sale receipts.
constexpr int Symbol2DKinds[] = {0, 1, 2, 3, 131};
constexpr int QrKind = 3;
constexpr int Ean13Digits = 13;

template <std::size_t N> bool Known(const int (&kinds)[N], int kind)
{
    return std::find(std::begin(kinds), std::end(kinds), kind) != std::end(kinds);
}

void PrintBlock(TCommandContext &c, const QString &text, int flags = 0, const QImage &picture = {})
{
    TPaperLine line;
    line.Kind = TPaperLine::Barcode;
    line.Text = text;
    line.Flags = flags;
    line.Picture = picture;
    c.Register.Tape().Append(line);
}

int PrintDriverBarcode(TCommandContext &c, TDrawing drawing)
{
    const int kind = c.Props.Int(D::BarcodeType);
    const QString data = c.Props.Str(D::BarCode);
    if (kind < 0 || kind >= int(std::size(DriverKinds)) || !(DriverKinds[kind] & drawing) || data.isEmpty())
        return ResultCode::BadParameters;
    c.Request = QByteArray(1, char(kind)) + StringToAnsi(data);
    PrintBlock(c, QStringLiteral("штрихкод, тип %1 %2: %3; штрих %4, высота %5, выравнивание %6, текст %7")
                      .arg(kind)
                      .arg(drawing == Graphics ? QStringLiteral("графикой") : QStringLiteral("линиями"), data)
                      .arg(c.Props.Int(D::BarWidth))
                      .arg(c.Props.Int(D::LineNumber))
                      .arg(c.Props.Int(D::BarcodeAlignment))
                      .arg(c.Props.Int(D::PrintBarcodeText)));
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

// The register's own command takes the code as a number of five bytes: at most thirteen digits.
int PrintBarCode(TCommandContext &c)
{
    const QString data = c.Props.Str(D::BarCode);
    if (data.isEmpty() || data.size() > Ean13Digits
        || !std::all_of(data.cbegin(), data.cend(), [](QChar ch) { return ch >= u'0' && ch <= u'9'; }))
        return ResultCode::BadParameters;
    c.Request = IntToBin(data.toLongLong(), 5);
    PrintBlock(c, QStringLiteral("штрихкод EAN-13: %1").arg(data));
    return 0;
}

int PrintBarcodeUsingPrinter(TCommandContext &c)
{
    const int kind = c.Props.Int(D::BarcodeType);
    const QString data = c.Props.Str(D::BarCode);
    if (!Known(PrinterKinds, kind) || data.isEmpty())
        return ResultCode::BadParameters;
    c.Request = QByteArray(1, char(kind)) + StringToAnsi(data);
    PrintBlock(c, QStringLiteral("штрихкод принтера, тип %1: %2; штрих %3, высота %4, HRI %5, шрифт %6")
                      .arg(kind)
                      .arg(data)
                      .arg(c.Props.Int(D::BarWidth))
                      .arg(c.Props.Int(D::LineNumber))
                      .arg(c.Props.Int(D::HRIPosition))
                      .arg(c.Props.Int(D::FontType)));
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

int PrintSymbol2D(TCommandContext &c, const QByteArray &data)
{
    const int kind = c.Props.Int(D::BarcodeType);
    if (!Known(Symbol2DKinds, kind) || data.isEmpty())
        return ResultCode::BadParameters;
    // A QR symbol is drawn on the paper as the bench draws it; data no symbol holds is refused.
    QImage picture;
    if (kind == QrKind) {
        const std::optional<QImage> symbol = QrCodeImage(data);
        if (!symbol)
            return ResultCode::BadParameters;
        picture = *symbol;
    }
    c.Request = QByteArray(1, char(kind)) + IntToBin(data.size(), 2);
    QStringList parameters;
    for (TDispId parameter : {D::BarcodeParameter1, D::BarcodeParameter2, D::BarcodeParameter3,
                              D::BarcodeParameter4, D::BarcodeParameter5}) {
        c.Request += char(c.Props.Int(parameter));
        parameters << QString::number(c.Props.Int(parameter));
    }
    c.Request += char(c.Props.Int(D::BarcodeAlignment));
    PrintBlock(c, QStringLiteral("2D-штрихкод, тип %1, %2 байт: %3; параметры %4, выравнивание %5")
                      .arg(kind)
                      .arg(data.size())
                      .arg(BytesToHex(data.left(8)) + (data.size() > 8 ? QStringLiteral(" ...") : QString()),
                           parameters.join(u' '))
                      .arg(c.Props.Int(D::BarcodeAlignment)),
               c.Props.Bool(D::DelayedPrint) ? TPaperLine::DelayedPrint : 0, picture);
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
    const QByteArray data = c.Props.WrittenAfter(D::BlockDataHex, D::BarCode)
                                ? HexToBytes(c.Props.Str(D::BlockDataHex))
                                : StringToAnsi(c.Props.Str(D::BarCode));
    if (data.size() > qsizetype(TBarcodeBlocks::BlockSize) * TBarcodeBlocks::BlockCount)
        return ResultCode::BadParameters;
    c.Register.Barcodes().LoadAll(data);
    return PrintSymbol2D(c, data);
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
