/*
 * Three after-print steps of the barcode pages. Each sets the driver properties its command reads,
 * then checks the result through TPage::Check.
 */
#include "BarcodeSteps.h"

#include "Clock.h"
#include "CodePage.h"
#include "bench/core/untDriver.h"
#include "untPages.h"

namespace {

constexpr int FeedLines = 10;
constexpr int BarLines = 10;
constexpr int GraphicsWidthBytes = 80;  // 640 dots

} // namespace

void CutPaper()
{
    TDriver &d = Driver();
    d.UseJournalRibbon = false;
    d.UseReceiptRibbon = true;
    d.UseSlipDocument = false;
    d.StringQuantity = FeedLines;
    TPage::Check(d.FeedDocument());
    d.CutType = true;
    TPage::Check(d.CutCheck());
}

void PrintMaxWidthGraph()
{
    Sleep(PrintWaitMs);
    TDriver &d = Driver();
    d.LineData = AnsiToString(QByteArray(GraphicsWidthBytes, char(0xFF)));
    for (int line = 1; line <= BarLines; ++line) {
        d.LineNumber = line;
        TPage::Check(d.LoadLineData());
    }
    d.FirstLineNumber = 1;
    d.LastLineNumber = BarLines;
    TPage::Check(d.Draw());
}

void PrintMaxWidthLine()
{
    TDriver &d = Driver();
    d.FontType = 1;
    TPage::Check(d.GetFontMetrics());
    d.LineNumber = BarLines;
    // PrintWidth is read after GetFontMetrics for font 1 and divided by eight dots a byte.
    d.LineData = AnsiToString(QByteArray(d.PrintWidth() / 8, char(0xFF)));
    TPage::Check(d.PrintLine());
}
