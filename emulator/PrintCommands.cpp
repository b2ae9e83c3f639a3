// Printing onto the register's paper: strings to the stations the driver names, the text of table 4
// around documents, feeds and cuts, and graphics; and the metrics of its fonts.
#include "CodePage.h"
#include "CommandContext.h"
#include "ResultCodes.h"

namespace {

namespace D = TarvinDispId;
using M = TTarvinMethod;

// The driver's print properties, each a station a string print goes to or a way it prints.
constexpr std::pair<TDispId, int> StationProperties[] = {
    {D::UseReceiptRibbon, TPaperLine::ReceiptRibbon},
    {D::UseJournalRibbon, TPaperLine::JournalRibbon},
    {D::UseSlipDocument, TPaperLine::SlipDocument},
};
constexpr std::pair<TDispId, int> FlagProperties[] = {
    {D::CarryStrings, TPaperLine::CarryStrings},
    {D::DelayedPrint, TPaperLine::DelayedPrint},
    {D::UseSlipCheck, TPaperLine::SlipCheck},
};

struct TTarget
{
    int Stations = 0;
    int Flags = 0;

    // The command's first data byte: the stations in its low bits, the flags above them.
    char Byte() const { return char(Stations | (Flags << 3)); }
};

TTarget ReadTarget(const TCommandContext &c)
{
    TTarget target;
    for (const auto &[property, station] : StationProperties)
        if (c.Props.Bool(property))
            target.Stations |= station;
    for (const auto &[property, flag] : FlagProperties)
        if (c.Props.Bool(property))
            target.Flags |= flag;
    return target;
}

// A print that names no station prints nothing, as the register's printer has nowhere to print it;
// the command itself is taken.
void PrintOn(TCommandContext &c, const TTarget &target, const QStringList &lines, int font)
{
    if (target.Stations == 0)
        return;
    for (const QString &line : lines)
        c.Register.Tape().Append({TPaperLine::Printed, line, font, 1, target.Stations, target.Flags});
}

// One line in one font: what does not fit is cut off, as the printer does, or carried on to the next
// lines (CarryStrings), its line breaks then kept.
int PrintLine(TCommandContext &c, int font)
{
    const int width = c.Register.Profile().LineWidth(font);
    if (width == 0)
        return ResultCode::BadParameters;
    const TTarget target = ReadTarget(c);
    const QString text = c.Props.Str(D::StringForPrinting);
    c.Request = QByteArray(1, target.Byte()) + char(font) + StringToAnsi(text);
    PrintOn(c, target, target.Flags & TPaperLine::CarryStrings ? WrapLines(text, width) : QStringList{text.left(width)},
            font);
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
    const int width = c.Register.Profile().LineWidth(1);
    const TTarget target = ReadTarget(c);
    const QString text = c.Props.Str(D::StringForPrinting);
    c.Request = QByteArray(1, target.Byte()) + StringToAnsi(text);
    PrintOn(c, target, WrapLines(text, width), 1);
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
    if (last.isEmpty() || c.Register.DocumentOpen())
        return ResultCode::NotInThisMode;
    c.Register.Tape().Append({TPaperLine::Printed, QStringLiteral("КОПИЯ"), 2, 1});
    for (const TPaperLine &line : last)
        c.Register.Tape().Append(line);
    return 0;
}

// Table 4 holds the text the register prints around its documents, a line a row: the cliche (a
// document's head) in rows 1-4, the advertising trailer in rows 5-14. Empty rows are not printed.
constexpr int TextTable = 4;
constexpr std::pair<int, int> ClicheRows{1, 4};
constexpr std::pair<int, int> TrailerRows{5, 14};

void PrintRows(TCommandContext &c, std::pair<int, int> rows)
{
    const int width = c.Register.Profile().LineWidth(1);
    for (int row = rows.first; row <= rows.second; ++row) {
        OleVariant value;
        QString text;
        if (c.Register.Tables().Read(TextTable, row, 1, value) == 0)
            value.ToWideString(text);
        if (!text.isEmpty())
            c.Register.Tape().Append({TPaperLine::Printed, text.left(width), 1, 1});
    }
}

int PrintCliche(TCommandContext &c)
{
    PrintRows(c, ClicheRows);
    return 0;
}

int PrintTrailer(TCommandContext &c)
{
    PrintRows(c, TrailerRows);
    return 0;
}

// The end of a printout that is none of the register's own documents: with mode 1 the trailer and
// the next document's cliche, printed before the cut as the cutter sits past the print head; with 0
// the cut alone. A receipt or a document is ended by its own close instead.
int FinishDocument(TCommandContext &c)
{
    const int mode = c.Props.Int(D::FinishDocumentMode);
    if (mode != 0 && mode != 1)
        return ResultCode::BadParameters;
    if (c.Register.DocumentOpen())
        return ResultCode::NotInThisMode;
    c.Request = QByteArray(1, char(mode));
    if (mode == 1) {
        PrintRows(c, TrailerRows);
        PrintRows(c, ClicheRows);
    }
    c.Register.Tape().Append({TPaperLine::Cut, QStringLiteral("partial"), 1, 1});
    return 0;
}

} // namespace

void PrintFitted(TCommandContext &c, const QString &text, int font)
{
    c.Register.Tape().Append({TPaperLine::Printed, text.left(c.Register.Profile().LineWidth(font)), font, 1});
}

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
    table[int(M::PrintCliche)] = PrintCliche;
    table[int(M::PrintTrailer)] = PrintTrailer;
    table[int(M::FinishDocument)] = FinishDocument;
}
