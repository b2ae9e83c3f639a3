/*
 * Sends a packed picture to the register's graphics memory using one of five command patterns.
 * Each pattern sets the driver's line numbers and LineData before its command. The looping loads
 * ask feedback.Step between commands, report progress through Tell and, after a failed command,
 * ask feedback.Continue. Step and Progress may be left empty.
 */
#include "GraphicsLoaders.h"

#include "CodePage.h"
#include "Exceptions.h"
#include "GraphicsLines.h"
#include "MessageBoxes.h"
#include "bench/core/untDriver.h"
#include "gnugettext.h"

namespace {

constexpr int PlainLineRows = 200;       // the lines the plain load reaches
constexpr int BlockCommandOverhead = 10; // bytes of a block command besides its rows
constexpr int Graphics512Overhead = 12;

void SetLineData(const QByteArray &data)
{
    Driver().LineData = AnsiToString(data);
}

// A command too short for one row would send empty blocks for ever: refused before anything is sent.
int RowsPerCommand(int maxCmdLength, int overhead, int lineLength)
{
    // Counts the rows that fit after the overhead, with qMax keeping a zero line length from
    // dividing by zero. For example, a 250-byte limit, overhead 10 and 80-byte rows give 3 rows.
    const int rows = (maxCmdLength - overhead) / qMax(lineLength, 1);
    if (rows < 1)
        throw Exception(GetRes("Длина команды модели (%d байт) не вмещает ни одной строки графики")
                            .replace(QLatin1String("%d"), QString::number(maxCmdLength)));
    return rows;
}

bool Stepped(const TLoadFeedback &feedback)
{
    // An empty Step never stops a load.
    return !feedback.Step || feedback.Step();
}

void Tell(const TLoadFeedback &feedback, int position, int maximum)
{
    if (feedback.Progress)
        feedback.Progress(position, maximum);
}

} // namespace

void LoadLineByLine(const TLinePacker &picture, int bufferType, const TLoadFeedback &feedback)
{
    TDriver &d = Driver();
    const int rows = qMin(picture.Height(), PlainLineRows);
    Tell(feedback, 0, rows);
    // row advances only when LoadLineData returns 0, so a failed row is sent again when Continue
    // says yes, and No ends the load.
    for (int row = 0; row < rows && Stepped(feedback);) {
        d.LineNumber = row + 1;
        SetLineData(picture.GetLineData(row, bufferType));
        if (d.LoadLineData() == 0)
            Tell(feedback, ++row, rows);
        else if (!feedback.Continue())
            return;
    }
}

void LoadExtended(const TLinePacker &picture, int firstLine, const TLoadFeedback &feedback)
{
    TDriver &d = Driver();
    // The block path starts at the model's FirstDrawLine and does not use firstLine.
    if (d.CapLoadBlockGraphics()) {
        LoadBlockGraphics(picture, feedback);
        return;
    }
    const int rows = picture.Height();
    Tell(feedback, 0, rows);
    for (int row = 0; row < rows && Stepped(feedback);) {
        d.LineNumber = row + firstLine;
        SetLineData(picture.GetLineData(row, ExtendedGraphicsBuffer));
        if (d.LoadLineDataEx() == 0)
            Tell(feedback, ++row, rows);
        else if (!feedback.Continue())
            return;
    }
}

void LoadBlockGraphics(const TLinePacker &picture, const TLoadFeedback &feedback)
{
    TDriver &d = Driver();
    const int perCommand = RowsPerCommand(d.MaxCmdLength(), BlockCommandOverhead,
                                          picture.LineLength(ExtendedGraphicsBuffer, false));
    const int firstLine = d.FirstDrawLine();
    const int rows = picture.Height();
    Tell(feedback, 0, rows);
    // Unlike the row loads, row moves on by block.Rows whether or not the command succeeded, so a
    // failed block is not resent.
    for (int row = 0; row < rows && Stepped(feedback);) {
        const TLinePacker::TBlock block = picture.GetBlockData(row, perCommand, ExtendedGraphicsBuffer);
        d.LineNumber = row + firstLine;
        SetLineData(block.Data);
        const bool failed = d.LoadLineDataEx() != 0;
        row += block.Rows;
        Tell(feedback, row, rows);
        if (failed && !feedback.Continue())
            return;
    }
}

void LoadOneCommand(const TLinePacker &picture, int firstLine)
{
    TDriver &d = Driver();
    d.LineNumber = firstLine;
    // All rows go as one block, and the result of WideLoadLineData is not checked here.
    SetLineData(picture.GetBlockData(0, picture.Height(), ExtendedGraphicsBuffer).Data);
    d.WideLoadLineData();
}

void LoadGraphics512(const TLinePacker &picture, int bufferType, int firstLine, const TLoadFeedback &feedback)
{
    TDriver &d = Driver();
    const int length = picture.LineLength(bufferType, true);
    const int perCommand = RowsPerCommand(d.MaxCmdLength(), Graphics512Overhead, length);
    const int rows = picture.Height();
    Tell(feedback, 0, rows);
    // Here row is 1-based: row - 1 is the first picture row of the block, and FirstLineNumber
    // places it relative to firstLine. The loop ends on an empty block, on No after a failure, or
    // after the last block.
    for (int row = 1; Stepped(feedback);) {
        const TLinePacker::TBlock block = picture.GetBlockData(row - 1, perCommand, bufferType, true);
        d.FirstLineNumber = row + firstLine - 1;
        d.LineLength = length;
        SetLineData(block.Data);
        // The check is made on the driver's LineData after the set; an empty block means nothing
        // is left to send.
        if (d.LineData().isEmpty())
            return;
        d.LineNumber = block.Rows;
        d.GraphBufferType = bufferType;
        if (d.LoadGraphics512() == 0) {
            row += block.Rows;
            // The progress position is row - 1, the number of rows sent so far.
            Tell(feedback, row - 1, rows);
        } else if (!feedback.Continue()) {
            return;
        }
        // This check also runs after a failure the user chose to continue past, so the block
        // holding the last row ends the load even when it was not accepted.
        if (block.ReachedLast)
            return;
    }
}

bool ContinueExecution(QWidget *page)
{
    TDriver &d = Driver();
    const QString text = QStringLiteral("Error %1: %2\n\rContinue?").arg(d.ResultCode()).arg(d.ResultCodeDescription());
    return MessageBoxes().AskYesNo(page, text, ApplicationTitle());
}
