/*
 * Builds the text page. A memo pre-filled with a sample poem sits beside a panel with a string
 * group, a memo print group and a non-fiscal document group. The four string buttons share
 * PrintStringWith and differ only in the driver method, the target set they write and whether the
 * font spin is sent. Printing the memo runs inside RunLoop, so btnStop can end it, and prints a
 * copy of the memo's lines taken at the moment of the press. Opening and closing the non-fiscal
 * document call the driver with no inputs.
 */
#include "fmuPrintText.h"

#include "PageLoop.h"
#include "PrintMemo.h"
#include "bench/core/untDriver.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace {

constexpr int MaxStringLength = 4096;

// The sample text the memo starts with.
constexpr const char *SampleText =
    "Мой дядя самых честных правил,\n"
    "Когда не в шутку занемог,\n"
    "Он уважать себя заставил\n"
    "И лучше выдумать не мог.\n"
    "Его пример другим наука;\n"
    "Но, боже мой, какая скука\n"
    "С больным сидеть и день и ночь,\n"
    "Не отходя ни шагу прочь!\n"
    "Какое низкое коварство\n"
    "Полуживого забавлять,\n"
    "Ему подушки поправлять,\n"
    "Печально подносить лекарство,\n"
    "Вздыхать и думать про себя:\n"
    "Когда же черт возьмет тебя!";

} // namespace

TfmPrintText::TfmPrintText(QWidget *parent) : TPage(parent), FLayout(this)
{
    Memo = new TPrintMemo(QStringLiteral("Memo"));
    // The sample text is UTF-8 in the source, so it is decoded with fromUtf8 to keep the Cyrillic
    // characters intact.
    Memo->setPlainText(QString::fromUtf8(SampleText));
    FLayout.AddWide(Memo);

    using P = TfmPrintText;
    using T = TTarvin;
    TControlColumn &panel = FLayout.Panel();
    TControlColumn strings = panel.Group("gbPrintStrings", "Печать строк");
    edtStringForPrinting = strings.Edit({"edtStringForPrinting", "Строка:", "Строка для печати", MaxStringLength});
    // The font spin runs from 1 to 9. Only the font button and the memo print send it to the
    // driver.
    seFontType = strings.Spin({"seFontType", "Шрифт:", 1, 9, 1});
    FTargets = AddPrintTargets(strings);
    // The plain and wrapped buttons pass TPrintTargetSet::All. The bold and font buttons pass
    // TPrintTargetSet::WithoutSlipCheck, and only the font button sets its flag to true so that
    // FontType is written.
    strings.Buttons<P>(this, {
        {"btnPrintString", "Печать строки", "PrintString",
         [](P &page) { page.PrintStringWith(&T::PrintString, TPrintTargetSet::All, false); }},
        {"btnPrintWideString", "Жирная строка", "PrintWideString",
         [](P &page) { page.PrintStringWith(&T::PrintWideString, TPrintTargetSet::WithoutSlipCheck, false); }},
        {"btnPrintStringWithFont", "Строка шрифтом", "PrintStringWithFont",
         [](P &page) { page.PrintStringWith(&T::PrintStringWithFont, TPrintTargetSet::WithoutSlipCheck, true); }},
        {"btnPrintStringWithWrap", "Печать строки c переносом", "PrintStringWithWrap",
         [](P &page) { page.PrintStringWith(&T::PrintStringWithWrap, TPrintTargetSet::All, false); }},
    });

    TControlColumn text = panel.Group("gbPrintText", "Печать текста");
    lblLineCount = text.ValueLabel("lblLineCount", "Количество строк:");
    text.Buttons<P>(this, {
        {"btnPrint", "Печать", "PrintStringWithFont", &P::btnPrintClick},
        {"btnStop", "Прервать", "", nullptr},
        {"btnOpen", "Открыть файл", "", [](P &page) { RunAction(&page, [&] { page.Memo->Open(&page); }); }},
        {"btnSave", "Сохранить в файл", "", [](P &page) { RunAction(&page, [&] { page.Memo->SaveAs(&page); }); }},
    }, 2);
    // Looks up, by its object name, the stop button that Buttons created above; this pointer is
    // the one later passed to RunLoop. findChild returns null if no button has that name.
    btnStop = findChild<QPushButton *>(QStringLiteral("btnStop"));
    // Passes lblLineCount to the memo, because the label is created only in the group above and
    // the memo is built before it.
    Memo->ShowLineCount(lblLineCount);

    TControlColumn document = panel.Group("gbNonfiscalDocument", "Нефискальный документ");
    document.Buttons<P>(this, {
        {"btnOpenNonfiscalDocument", "Открыть нефискальный документ", "OpenNonfiscalDocument",
         [](P &page) { RunAction(&page, [] { Driver().OpenNonfiscalDocument(); }); }},
        {"btnCloseNonFiscalDocument", "Закрыть нефискальный документ", "CloseNonFiscalDocument",
         [](P &page) { RunAction(&page, [] { Driver().CloseNonFiscalDocument(); }); }},
    });
}

// The targets are written first, then the string, then the font when it is asked for, so the
// driver method sees all of them. The method's result code is dropped; only exceptions reach
// RunAction.
void TfmPrintText::PrintStringWith(int (TTarvin::*method)(), TPrintTargetSet targets, bool font)
{
    RunAction(this, [&] {
        TDriver &d = Driver();
        WritePrintTargets(FTargets, targets);
        d.StringForPrinting = edtStringForPrinting->text();
        if (font)
            d.FontType = seFontType->value();
        (d.*method)();
    });
}

void TfmPrintText::btnPrintClick()
{
    // The lines as they stand now: the memo stays editable while they print.
    const QStringList lines = Memo->Lines();
    // btnStop is handed to RunLoop as the control that ends the run, and the loop object is passed
    // on to PrintMemoLines.
    RunLoop(this, btnStop, [&](TPageLoop &loop) {
        // The targets and the font are set once per run, before any line is printed, so the whole
        // memo prints to the same stations in the same font.
        WritePrintTargets(FTargets, TPrintTargetSet::WithoutSlipCheck);
        Driver().FontType = seFontType->value();
        PrintMemoLines(loop, lines);
    });
}
