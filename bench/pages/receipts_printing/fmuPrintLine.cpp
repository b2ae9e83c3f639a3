/*
 * Builds the page's two groups and, on each button, copies their values into the properties of the
 * driver that Driver() returns, then makes one PrintLine call inside RunAction. The first group
 * sends hex data typed by the user, with a repeat count, a byte-swap flag and print targets. The
 * second builds its own data of 0xFF bytes and checks its length against the width the register
 * reports for font 1. In both handlers PrintLine acts on whatever was set just before it, so the
 * properties must be written first.
 */
#include "fmuPrintLine.h"

#include "CodePage.h"
#include "Exceptions.h"
#include "bench/core/untDriver.h"
#include "gnugettext.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QSpinBox>

namespace {

constexpr int MaxLineDataLength = 4096;
// Upper bound shared by all three count and length spins on this page.
constexpr int MaxCount = 65535;

} // namespace

TfmPrintLine::TfmPrintLine(QWidget *parent) : TPage(parent), FLayout(this)
{
    using P = TfmPrintLine;
    TControlColumn &panel = FLayout.Panel();
    TControlColumn line = panel.Group("gbPrintLine", "Печать произвольной линии");
    // The default text is twelve FF bytes written as space-separated hex pairs.
    edtLineData = line.Edit({"edtLineData", "Данные, Hex:", "FF FF FF FF FF FF FF FF FF FF FF FF ", MaxLineDataLength});
    seLineNumber = line.Spin({"seLineNumber", "Количество, 0..65535:", 1, MaxCount, 10});
    chbLineSwapBytes = line.Check({"chbLineSwapBytes", "Переворачивать байты"});
    FTargets = AddPrintTargets(line, false);
    line.Buttons<P>(this, {{"btnPrintLine", "Печать линии", "PrintLine", &P::btnPrintLineClick}});

    TControlColumn black = panel.Group("gbPrintBlackLine", "Печать черной линии");
    seLineCount = black.Spin({"seLineCount", "Количество линий:", 1, MaxCount, 20});
    seByteCount = black.Spin({"seByteCount", "Длина линии, байт:", 0, MaxCount, 0});
    black.Buttons<P>(this, {{"btnPrintBlackLine", "Печать линии", "PrintLine", &P::btnPrintBlackLineClick}});
}

void TfmPrintLine::btnPrintLineClick()
{
    RunAction(this, [&] {
        TDriver &d = Driver();
        // The targets are written before the line's own properties, so PrintLine sees the boxes'
        // current state.
        WritePrintTargets(FTargets);
        d.LineDataHex = edtLineData->text();
        d.LineNumber = seLineNumber->value();
        d.LineSwapBytes = chbLineSwapBytes->isChecked();
        d.PrintLine();
    });
}

void TfmPrintLine::btnPrintBlackLineClick()
{
    RunAction(this, [&] {
        TDriver &d = Driver();
        // Font 1 is chosen first, so that the width read next and the metrics fallback both refer
        // to that font.
        d.FontType = 1;
        int width = d.MaxLineWidth();
        // A reported width of 0 falls back to the font metrics. PrintWidth divided by 8 gives
        // bytes of eight dots each; for example, 576 gives 72.
        if (width == 0) {
            Check(d.GetFontMetrics());
            width = d.PrintWidth() / 8;
        }
        // A length equal to the width passes, and one byte more is refused; for example, 73
        // against 72 raises the error. A length of 0 passes and sends empty data.
        if (seByteCount->value() > width)
            throw Exception(GetRes("Неверная длина линии"));
        // Each 0xFF byte sets all eight of its dots, which makes the line solid. AnsiToString
        // turns the raw bytes into the string that LineData takes.
        d.LineData = AnsiToString(QByteArray(seByteCount->value(), char(0xFF)));
        d.LineNumber = seLineCount->value();
        d.PrintLine();
    });
}
