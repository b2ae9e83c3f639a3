// What the register's printer keeps of what it printed: its buffer of the last text lines, read back
// a line at a time, and the journal ribbon.
#include "CommandContext.h"
#include "ResultCodes.h"

#include <climits>

namespace {

namespace D = TarvinDispId;
using M = TTarvinMethod;

// The views of a buffered line PrintBufferFormat chooses.
enum TBufferView { ViewAsPrinted, ViewTextOnly, ViewCodesWritten };

bool IsControlCode(QChar ch)
{
    return ch.unicode() < 0x20 || ch.unicode() == 0x7F;
}

// A control code dropped (ViewTextOnly), or written as "&#27;" (ViewCodesWritten).
QString View(const QString &line, int view)
{
    if (view == ViewAsPrinted)
        return line;
    QString text;
    for (const QChar ch : line) {
        if (!IsControlCode(ch))
            text += ch;
        else if (view == ViewCodesWritten)
            text += QStringLiteral("&#%1;").arg(ch.unicode());
    }
    return text;
}

int ReadPrintBufferLineNumber(TCommandContext &c)
{
    const TPaperTape &tape = c.Register.Tape();
    c.Props.SetValue(D::PrintBufferLineNumber, int(tape.PrintBuffer().size()));
    c.Props.SetValue(D::LineNumber, int(qMin(tape.BufferedCount(), qint64(INT_MAX))));
    return 0;
}

// Lines are numbered in the buffer from 0, the oldest it holds, as the driver counts them.
int ReadPrintBufferLine(TCommandContext &c)
{
    const int view = c.Props.Int(D::PrintBufferFormat);
    const int number = c.Props.Int(D::LineNumber);
    const QStringList lines = c.Register.Tape().PrintBuffer();
    if (view < ViewAsPrinted || view > ViewCodesWritten || number < 0 || number >= lines.size())
        return ResultCode::BadParameters;
    c.Request = QByteArray(1, char(view)) + char(number & 0xFF) + char(number >> 8);
    c.Props.SetValue(D::StringForPrinting, View(lines[number], view));
    return 0;
}

int ClearPrintBuffer(TCommandContext &c)
{
    c.Register.Tape().ClearPrintBuffer();
    return 0;
}

// The journal ribbon printed out on the receipt ribbon (0), or cleared (1); neither within a document.
int JournalOperation(TCommandContext &c)
{
    const int operation = c.Props.Int(D::OperationType);
    if (operation != 0 && operation != 1)
        return ResultCode::BadParameters;
    if (c.Register.DocumentOpen())
        return ResultCode::NotInThisMode;
    c.Request = QByteArray(1, char(operation));
    TPaperTape &tape = c.Register.Tape();
    if (operation == 1) {
        tape.ClearJournal();
        tape.Append({TPaperLine::Printed, QStringLiteral("КОНТРОЛЬНАЯ ЛЕНТА ОЧИЩЕНА"), 1, 1});
        return 0;
    }
    QList<TPaperLine> printout{{TPaperLine::Printed, QStringLiteral("КОНТРОЛЬНАЯ ЛЕНТА"), 2, 1}};
    for (TPaperLine line : tape.Journal()) {
        line.Stations = TPaperLine::ReceiptRibbon;
        line.Flags = 0;
        printout << line;
    }
    if (printout.size() == 1)
        printout.append({TPaperLine::Printed, QStringLiteral("ЗАПИСЕЙ НЕТ"), 1, 1});
    c.Register.PrintDocument(printout);
    return 0;
}

} // namespace

void AddPrintBufferCommands(TCommandTable &table)
{
    table[int(M::ReadPrintBufferLineNumber)] = ReadPrintBufferLineNumber;
    table[int(M::ReadPrintBufferLine)] = ReadPrintBufferLine;
    table[int(M::ClearPrintBuffer)] = ClearPrintBuffer;
    table[int(M::JournalOperation)] = JournalOperation;
}
