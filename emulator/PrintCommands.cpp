// Printing onto the register's paper, and the metrics of its fonts.
#include "CommandContext.h"
#include "ResultCodes.h"

namespace {

namespace D = TarvinDispId;
using M = TTarvinMethod;

// Characters of one line in the font, at least one; 0 for a font the model does not have.
int LineWidth(const TCommandContext &c, int font)
{
    const TFontMetrics *metrics = c.Register.Profile().Font(font);
    if (!metrics)
        return 0;
    return metrics->CharWidth > 0 ? qMax(metrics->PrintWidth / metrics->CharWidth, 1) : 40;
}

// One line in one font: what does not fit is cut off, as the printer does.
int PrintLine(TCommandContext &c, int font)
{
    const int width = LineWidth(c, font);
    if (width == 0)
        return ResultCode::BadParameters;
    const QString text = c.Props.Str(D::StringForPrinting);
    c.Request = QByteArray(1, char(font)) + text.toUtf8();
    c.Register.Tape().Append({TPaperLine::Printed, text.left(width), font, 1});
    return 0;
}

int PrintString(TCommandContext &c)
{
    return PrintLine(c, 1);
}

int PrintWideString(TCommandContext &c)
{
    return PrintLine(c, 2);
}

int PrintStringWithFont(TCommandContext &c)
{
    return PrintLine(c, c.Props.Int(D::FontType));
}

// The text broken at its line breaks and wherever a line is full.
int PrintStringWithWrap(TCommandContext &c)
{
    const int width = LineWidth(c, 1);
    const QString text = c.Props.Str(D::StringForPrinting);
    c.Request = text.toUtf8();
    for (QString line : text.split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        do {
            c.Register.Tape().Append({TPaperLine::Printed, line.left(width), 1, 1});
            line.remove(0, width);
        } while (!line.isEmpty());
    }
    return 0;
}

int FeedDocument(TCommandContext &c)
{
    const int lines = c.Props.Int(D::StringQuantity);
    if (lines < 1 || lines > 255)
        return ResultCode::BadParameters;
    c.Request = QByteArray(1, char(lines));
    c.Register.Tape().Append({TPaperLine::Feed, {}, 1, lines});
    return 0;
}

int CutCheck(TCommandContext &c)
{
    const bool partial = c.Props.Bool(D::CutType);
    c.Request = QByteArray(1, char(partial ? 1 : 0));
    c.Register.Tape().Append({TPaperLine::Cut, partial ? QStringLiteral("partial") : QStringLiteral("full"), 1, 1});
    return 0;
}

int GetFontMetrics(TCommandContext &c)
{
    const int font = c.Props.Int(D::FontType);
    c.Request = QByteArray(1, char(font));
    const TFontMetrics *metrics = c.Register.Profile().Font(font);
    if (!metrics)
        return ResultCode::BadParameters;
    c.Props.SetValue(D::PrintWidth, metrics->PrintWidth);
    c.Props.SetValue(D::CharWidth, metrics->CharWidth);
    c.Props.SetValue(D::CharHeight, metrics->CharHeight);
    c.Props.SetValue(D::FontCount, int(c.Register.Profile().Fonts.size()));
    return 0;
}

// Barcodes and graphics come out as marked blocks: what a person looking at the paper would name.
int PrintBarcode(TCommandContext &c)
{
    const QString data = c.Props.Str(D::BarCode);
    c.Request = data.toUtf8();
    c.Register.Tape().Append({TPaperLine::Barcode, QStringLiteral("штрихкод %1").arg(data), 1, 1});
    return 0;
}

int PrintGraphics(TCommandContext &c)
{
    const int first = c.Props.Int(D::FirstLineNumber);
    const int last = c.Props.Int(D::LastLineNumber);
    c.Register.Tape().Append({TPaperLine::Graphics, QStringLiteral("графика, линии %1-%2").arg(first).arg(last), 1, 1});
    return 0;
}

int Print2DBarcode(TCommandContext &c)
{
    c.Register.Tape().Append({TPaperLine::Barcode, QStringLiteral("2D-штрихкод, тип %1").arg(c.Props.Int(D::BarcodeType)), 1, 1});
    return 0;
}

// Nobody hears the emulated register: its sound is marked on the paper instead.
int Beep(TCommandContext &c)
{
    c.Register.Tape().Append({TPaperLine::Printed, QStringLiteral("*** ГУДОК ***"), 1, 1});
    return 0;
}

// The emulated printer never stops in the middle of a document (its paper does not run out), so
// there is never a document to continue.
int ContinuePrint(TCommandContext &)
{
    return ResultCode::NotInThisMode;
}

// A copy of what the last document printed, under its mark; none before the first document since
// the program started, nor while a document is being made.
int RepeatDocument(TCommandContext &c)
{
    const QList<TPaperLine> &last = c.Register.LastPrintout();
    if (last.isEmpty() || c.Register.Receipt().Open || c.Register.Document().IsOpen())
        return ResultCode::NotInThisMode;
    c.Register.Tape().Append({TPaperLine::Printed, QStringLiteral("КОПИЯ"), 2, 1});
    for (const TPaperLine &line : last)
        c.Register.Tape().Append(line);
    return 0;
}

} // namespace

void AddPrintCommands(TCommandTable &table)
{
    table[int(M::PrintString)] = PrintString;
    table[int(M::PrintWideString)] = PrintWideString;
    table[int(M::PrintStringWithFont)] = PrintStringWithFont;
    table[int(M::PrintStringWithWrap)] = PrintStringWithWrap;
    table[int(M::FeedDocument)] = FeedDocument;
    table[int(M::CutCheck)] = CutCheck;
    table[int(M::GetFontMetrics)] = GetFontMetrics;
    table[int(M::ContinuePrint)] = ContinuePrint;
    table[int(M::RepeatDocument)] = RepeatDocument;
    table[int(M::Beep)] = Beep;
    for (M method : {M::PrintBarCode, M::PrintBarcodeGraph, M::PrintBarcodeLine, M::PrintBarcodeUsingPrinter})
        table[int(method)] = PrintBarcode;
    for (M method : {M::Draw, M::DrawEx, M::PrintGraphics512, M::PrintLine})
        table[int(method)] = PrintGraphics;
    for (M method : {M::Print2DBarcode, M::LoadAndPrint2DBarcode})
        table[int(method)] = Print2DBarcode;
}
