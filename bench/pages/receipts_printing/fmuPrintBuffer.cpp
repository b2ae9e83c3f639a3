#include "fmuPrintBuffer.h"

#include "FieldReaders.h"
#include "PageLoop.h"
#include "bench/core/untDriver.h"
#include "gnugettext.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>

namespace {

// Position of "Все символы" in the format combo, which is selected at start.
constexpr int AllCharacters = 2;

// Joins a translated caption and a count: a caption C with 12 gives "C : 12".
QString CountLine(TResText caption, int count)
{
    return QStringLiteral("%1 : %2").arg(GetRes(caption)).arg(count);
}

} // namespace

TfmPrintBuffer::TfmPrintBuffer(QWidget *parent) : TPage(parent), FLayout(this)
{
    Memo = FLayout.AddMemo("Memo");
    TControlColumn &panel = FLayout.Panel();
    seLineNumber = panel.Spin({"seLineNumber", "Номер строки:", 0, 65535, 0});
    cbPrintBufferFormat = panel.Combo({"cbPrintBufferFormat", "Формат:"},
                                      {"Без изменений", "Только текст", "Все символы"}, TComboCode::Index);
    cbPrintBufferFormat->setCurrentIndex(AllCharacters);
    using P = TfmPrintBuffer;
    // btnStop gets no handler; it only serves RunLoop as the stop for reading the whole buffer.
    panel.Buttons<P>(this, {
        {"btnReadLineNumber", "Получить количество строк", "ReadPrintBufferLineNumber", &P::btnReadLineNumberClick},
        {"btnReadLine", "Получить строку по номеру", "ReadPrintBufferLine", &P::btnReadLineClick},
        {"btnReadBuffer", "Получить весь буфер", "ReadPrintBufferLine", &P::btnReadBufferClick},
        {"btnStop", "Прервать", "", nullptr},
        {"btnClearPrintBuffer", "Очистить буфер печати", "ClearPrintBuffer", &P::btnClearPrintBufferClick},
        {"btnClear", "Очистить", "", [](P &page) { page.Memo->clear(); }},
    });
    // Found by object name because the button row hands nothing back, so this name must match the
    // one given to the row above.
    btnStop = findChild<QPushButton *>(QStringLiteral("btnStop"));
}

void TfmPrintBuffer::btnReadLineNumberClick()
{
    RunAction(this, [&] {
        Memo->clear();
        TDriver &d = Driver();
        Check(d.ReadPrintBufferLineNumber());
        Memo->appendPlainText(CountLine(N_("Количество строк в буфере печати"), d.PrintBufferLineNumber()));
        // LineNumber is read back here as the count of printed lines; it is the same property the
        // line reads write their number to.
        Memo->appendPlainText(CountLine(N_("Количество напечатаных строк"), d.LineNumber()));
    });
}

void TfmPrintBuffer::btnReadLineClick()
{
    RunAction(this, [&] {
        Memo->clear();
        TDriver &d = Driver();
        // The line number and the format both go to the driver before the read, and the answer
        // comes back in StringForPrinting.
        d.LineNumber = seLineNumber->value();
        d.PrintBufferFormat = ReadCode(cbPrintBufferFormat);
        Check(d.ReadPrintBufferLine());
        Memo->appendPlainText(d.StringForPrinting());
    });
}

// Each line shows as it comes: a long buffer can be stopped part way.
void TfmPrintBuffer::btnReadBufferClick()
{
    RunLoop(this, btnStop, [&](TPageLoop &loop) {
        Memo->clear();
        TDriver &d = Driver();
        d.PrintBufferFormat = ReadCode(cbPrintBufferFormat);
        Check(d.ReadPrintBufferLineNumber());
        const int count = d.PrintBufferLineNumber();
        // Numbers start at 0, so a count of zero shows nothing. The stop flag is checked before
        // each line, so a press takes effect after the line being read.
        for (int number = 0; number < count && !loop.Stopped(); ++number) {
            d.LineNumber = number;
            Check(d.ReadPrintBufferLine());
            // The number is padded to three digits: 7 shows as "007: …", while 1234 keeps all four
            // digits.
            Memo->appendPlainText(QStringLiteral("%1: %2").arg(number, 3, 10, QLatin1Char('0')).arg(d.StringForPrinting()));
            loop.Step();
        }
    });
}

void TfmPrintBuffer::btnClearPrintBufferClick()
{
    RunAction(this, [] { Check(Driver().ClearPrintBuffer()); });
}
