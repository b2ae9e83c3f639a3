#include "ReceiptQrCode.h"

#include "BarcodeDrawing.h"
#include "BarcodeKinds.h"

namespace {

// The driver's number of the QR kind among its 2D codes.
constexpr int QrKind = 3;
// Dots a module: large enough for a phone's camera to read it off the paper.
constexpr int QrModuleDots = 4;
// A mask of the register's own rather than the best of eight: libzint then draws the code once, not
// eight times over to score each, which was most of what a receipt cost. Every mask reads alike.
constexpr int QrMask = (1 + 1) << 8;

} // namespace

QString ReceiptQrText(const TArchivedDocument &document, const QString &fnSerial)
{
    return QStringLiteral("t=%1&s=%2.%3&fn=%4&i=%5&fp=%6&n=%7")
        .arg(document.DateTime.toString(QStringLiteral("yyyyMMddThhmm")))
        .arg(document.Summ.Value / 10000)
        .arg(document.Summ.Value % 10000 / 100, 2, 10, QLatin1Char('0'))
        .arg(fnSerial)
        .arg(document.Number)
        .arg(document.FiscalSign)
        .arg(document.CheckType);
}

std::optional<TPaperLine> ReceiptQrCode(const TCommandContext &c, const TArchivedDocument &document)
{
    const QString text = ReceiptQrText(document, c.Register.State().FNSerial);
    const std::optional<TBarcodeKind> kind = Symbol2DKind(QrKind);
    TBarcodeSymbol::TOptions options;
    options.InputMode = kind->InputMode;
    options.Option3 = QrMask;
    const std::optional<TBarcodeSymbol> symbol = TBarcodeSymbol::Encode(kind->Symbology, text.toLatin1(), options);
    if (!symbol)
        return std::nullopt;
    TBarcodeLook look;
    look.Module = QrModuleDots;
    const std::optional<QImage> picture = DrawBarcode(*symbol, look, PrintWidthBytes(c) * 8);
    if (!picture)
        return std::nullopt;
    TPaperLine line;
    line.Kind = TPaperLine::Barcode;
    line.Text = QStringLiteral("QR-код: ") + text;
    line.Picture = *picture;
    return line;
}
