/*
 * Fills a memo with test texts, either typed, loaded from a file or generated by the three line
 * routines. It then prints the memo's lines in a chosen register font, inside a loop that the stop
 * button can interrupt. Each generator returns a list of lines, and ShowLines joins them into the
 * memo. The font button changes only the memo's own display font. The line-count label follows the
 * memo.
 */
#include "fmuTestEncoding.h"

#include "ModalDialogs.h"
#include "PageLoop.h"
#include "PrintMemo.h"
#include "bench/core/untDriver.h"

#include <QFontDialog>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

namespace {

// Ninety-six characters from U+0530 give twelve lines of eight.
constexpr char16_t ArmenianFirst = 0x0530;
constexpr int ArmenianCount = 96;
constexpr int ArmenianPerLine = 8;

} // namespace

QStringList CodePageLines()
{
    QStringList lines;
    // Sixteen lines of sixteen codes. The second line, for example, is "0x10 " followed by codes
    // 16 to 31. Code 0 and the other control codes go in as raw characters.
    for (int k = 0; k < 16; ++k) {
        QString characters;
        for (int code = k * 16; code < k * 16 + 16; ++code)
            characters += QChar(char16_t(code));
        lines << QString::asprintf("0x%.2x ", k * 16) + characters;
    }
    return lines;
}

QStringList RegisterCodePageLines()
{
    QStringList lines;
    // Thirty-two lines of eight escapes each. The line for k = 1 starts "0x08 " and runs from
    // "&#8;" to "&#15;".
    for (int k = 0; k < 32; ++k) {
        QString line = QString::asprintf("0x%.2x ", k * 8);
        for (int code = k * 8; code < k * 8 + 8; ++code)
            line += QString::asprintf("&#%d;", code);
        lines << line;
    }
    return lines;
}

QStringList ArmenianLines()
{
    QStringList lines;
    for (int first = 0; first < ArmenianCount; first += ArmenianPerLine) {
        // Four uppercase hex digits; the first line starts "0x0530: ".
        QString line = QString::asprintf("0x%.4X: ", ArmenianFirst + first);
        for (int i = first; i < first + ArmenianPerLine; ++i)
            line += QChar(char16_t(ArmenianFirst + i));
        lines << line;
    }
    return lines;
}

TfmTestEncoding::TfmTestEncoding(QWidget *parent) : TPage(parent), FLayout(this)
{
    Memo = new TPrintMemo(QStringLiteral("Memo"));
    FLayout.AddWide(Memo);

    using P = TfmTestEncoding;
    TControlColumn &panel = FLayout.Panel();
    lblLineCount = panel.ValueLabel("lblLineCount", "Количество строк:");
    seFontType = panel.Spin({"seFontType", "Шрифт:", 1, 10, 1});
    panel.Buttons<P>(this, {
        {"btnPrint", "Печать", "PrintStringWithFont", &P::btnPrintClick},
        {"btnStop", "Прервать", "", nullptr},
        {"btnLoad", "Загрузить", "", [](P &page) { RunAction(&page, [&] { page.Memo->Open(&page); }); }},
        {"btnSave", "Сохранить", "", [](P &page) { RunAction(&page, [&] { page.Memo->SaveAs(&page); }); }},
        {"btnCodePage", "Кодовая страница", "", [](P &page) { page.ShowLines(CodePageLines()); }},
        {"btnArmenian", "Армянский текст", "", [](P &page) { page.ShowLines(ArmenianLines()); }},
        {"btnRegisterCodePage", "Кодовая страница ФР", "", [](P &page) { page.ShowLines(RegisterCodePageLines()); }},
        {"btnFont", "Шрифт (Font)", "", &P::btnFontClick},
    });
    btnStop = findChild<QPushButton *>(QStringLiteral("btnStop"));
    Memo->ShowLineCount(lblLineCount);
}

// The text as it is: the code page's first line holds line breaks of its own.
void TfmTestEncoding::ShowLines(const QStringList &lines)
{
    Memo->setPlainText(lines.join(QLatin1Char('\n')));
}

void TfmTestEncoding::btnPrintClick()
{
    // The lines are copied before the loop starts, so editing the memo during printing does not
    // change what is printed.
    const QStringList lines = Memo->Lines();
    RunLoop(this, btnStop, [&](TPageLoop &loop) {
        TDriver &d = Driver();
        d.FontType = seFontType->value();
        // The output flags are set on every run: receipt ribbon, journal ribbon and slip document
        // on, slip check off.
        d.UseReceiptRibbon = true;
        d.UseJournalRibbon = true;
        d.UseSlipDocument = true;
        d.UseSlipCheck = false;
        PrintMemoLines(loop, lines);
    });
}

// The memo's own display font; the register's fonts are the spin box's.
void TfmTestEncoding::btnFontClick()
{
    RunAction(this, [&] {
        // The dialog opens at the current font, and only an accepted choice is applied.
        QFontDialog dialog(Memo->font(), this);
        dialog.setObjectName(QStringLiteral("dlgFont"));
        if (ExecModal(&dialog) == QDialog::Accepted)
            Memo->setFont(dialog.selectedFont());
    });
}
