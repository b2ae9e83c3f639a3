/*
 * Reads font metrics, prints a sample in a chosen font and manages the loadable font through the
 * driver. Each handler first sets the driver's input property, FontType or FileName, then calls
 * the command, and reads results back from the driver afterwards. Metric reads build memo text
 * through Report, while printing, loading, hashing and resetting run through RunAction. The free
 * functions keep the metric lines, the character table and the small font's path apart from the
 * page.
 */
#include "fmuFont.h"

#include "FileDialogs.h"
#include "bench/core/untDriver.h"
#include "gnugettext.h"

#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QSpinBox>

#include <limits>

namespace {

// Used as both column widths given to TReportPage.
constexpr int NameWidth = 24;
// Sixteen rows of sixteen codes cover the codes 0 to 255.
constexpr int TableRows = 16;

} // namespace

void AddFontMetrics(TMemoLines &lines, const TFontMetricsRecord &font, bool withCount)
{
    lines.AddLine(QStringLiteral("Ширина печати в точках"), font.PrintWidth());
    lines.AddLine(QStringLiteral("Ширина символа в точках"), font.CharWidth());
    lines.AddLine(QStringLiteral("Высота символа в точках"), font.CharHeight());
    if (withCount)
        lines.AddLine(QStringLiteral("Количество шрифтов"), font.FontCount());
    // A zero width would divide by zero, so the line is left out. For example, a print width of
    // 576 and a character width of 12 gives 48 characters.
    if (font.CharWidth() > 0)
        lines.AddLine(QStringLiteral("Символов в строке"), font.PrintWidth() / font.CharWidth());
}

QStringList CharacterTableRows()
{
    QStringList rows;
    // Row 10 gives the heading "0xa0" (hex digits in lowercase, padded to two) and the characters
    // of codes 160..175. Row 0 holds the control codes 0..15 as they are.
    for (int row = 0; row < TableRows; ++row) {
        QString chars;
        for (int code = 16 * row; code < 16 * row + 16; ++code)
            chars += QChar(code);
        rows << QStringLiteral("0x%1 %2").arg(16 * row, 2, 16, QLatin1Char('0')).arg(chars);
    }
    return rows;
}

QString SmallFontFileName()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../Fonts/font_9.spf");
}

TfmFont::TfmFont(QWidget *parent) : TReportPage({NameWidth, NameWidth}, "Memo", parent)
{
    // The spin takes any int; which numbers the register accepts is left to GetFontMetrics and
    // PrintStringWithFont.
    seFontType = Panel().Spin({"seFontType", "Номер шрифта:", std::numeric_limits<int>::min(),
                               std::numeric_limits<int>::max(), 1});
    Panel().Label("* Пользовательский шрифт имеет номер 9", "lblUserFont");
    using P = TfmFont;
    Panel().Buttons<P>(this, {
        {"btnGetFontMetrics", "Параметры шрифта", "GetFontMetrics", &P::btnGetFontMetricsClick},
        {"btnGetFontsMetrics", "Параметры шрифтов", "GetFontMetrics", &P::btnGetFontsMetricsClick},
        {"btnTestPrint", "Пробная печать", "PrintStringWithFont", &P::btnTestPrintClick},
        {"btnLoadFont", "Загрузить шрифт...*", "LoadFont", &P::btnLoadFontClick},
        {"btnLoadSmallFont", "Загрузить мелкий шрифт", "LoadFont", &P::btnLoadSmallFontClick},
        {"btnReadFontHash", "Прочитать хэш шрифта", "ReadFontHash", &P::btnReadFontHashClick},
        {"btnResetFont", "Сбросить шрифт", "ResetFont", &P::btnResetFontClick},
    });
}

// No Check: a refused font leaves the memo empty and its code in the info panel.
void TfmFont::btnGetFontMetricsClick()
{
    Report([&](TMemoLines &lines) {
        TDriver &d = Driver();
        d.FontType = seFontType->value();
        if (d.GetFontMetrics() != 0)
            return;
        lines.Add(QString());
        AddFontMetrics(lines, TFontMetricsRecord::Read(d), true);
    });
}

// The lines are shown once, whole: a font refused in the middle keeps the blocks before it.
void TfmFont::btnGetFontsMetricsClick()
{
    Report([](TMemoLines &lines) {
        TDriver &d = Driver();
        // The font count comes from font 1's metrics, so a refusal there leaves the memo empty.
        d.FontType = 1;
        if (d.GetFontMetrics() != 0)
            return;
        const int count = d.FontCount();
        lines.Add(QString());
        lines.AddLine(QStringLiteral("Количество шрифтов"), count);
        // Fonts are numbered 1..count. Each block opens with a space and 33 dashes before the
        // font's number.
        for (int font = 1; font <= count; ++font) {
            d.FontType = font;
            if (d.GetFontMetrics() != 0)
                return;
            lines.Add(QLatin1Char(' ') + QString(33, QLatin1Char('-')));
            lines.AddLine(QStringLiteral("Номер шрифта"), font);
            AddFontMetrics(lines, TFontMetricsRecord::Read(d), false);
        }
    });
}

void TfmFont::btnTestPrintClick()
{
    RunAction(this, [&] {
        TDriver &d = Driver();
        const int font = seFontType->value();
        d.FontType = font;
        // The heading line prints in the same font as the table, with the translated word and the
        // number.
        d.StringForPrinting = QStringLiteral("%1 %2").arg(GetRes("Шрифт")).arg(font);
        Check(d.PrintStringWithFont());
        for (const QString &row : CharacterTableRows()) {
            d.StringForPrinting = row;
            Check(d.PrintStringWithFont());
        }
        // Feeds 15 lines after the table, once every row has passed Check.
        d.StringQuantity = 15;
        Check(d.FeedDocument());
    });
}

void TfmFont::btnLoadFontClick()
{
    // A cancelled dialog gives an empty name, and nothing is loaded.
    const QString fileName = AskOpenFileName(this, {"dlgOpen"});
    if (!fileName.isEmpty())
        LoadFont(fileName);
}

void TfmFont::btnLoadSmallFontClick()
{
    LoadFont(SmallFontFileName());
}

void TfmFont::LoadFont(const QString &fileName)
{
    RunAction(this, [&] {
        bool loaded = false;
        // The guard runs however the lambda ends, so loaded stays false unless LoadFont passed
        // Check.
        const auto result = qScopeGuard([&] {
            Memo()->setPlainText(loaded ? GetRes("Шрифт загружен") : GetRes("Ошибка загрузки шрифта"));
        });
        Memo()->setPlainText(GetRes("Загрузка шрифта..."));
        // Drawn before the load, which holds the program while the file travels.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        TDriver &d = Driver();
        d.FileName = fileName;
        Check(d.LoadFont());
        loaded = true;
    });
}

void TfmFont::btnReadFontHashClick()
{
    RunAction(this, [&] {
        TDriver &d = Driver();
        Check(d.ReadFontHash());
        // The memo changes only after ReadFontHash passed Check.
        Memo()->setPlainText(d.FontHashHex());
    });
}

void TfmFont::btnResetFontClick()
{
    RunAction(this, [] { Check(Driver().ResetFont()); });
}
