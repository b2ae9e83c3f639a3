/*
 * Builds a page that has the printer draw barcodes itself through PrintBarcodeUsingPrinter. It
 * prints either one code of the chosen kind, or a run over PrinterBarcodeSamples.
 * SetPrinterProperties copies the height, bar width, HRI position and font from the spin edits
 * once, before either print. Finish then cuts and prints a max-width line if the boxes ask for
 * them.
 */
#include "fmuPrintBarcodePrinter.h"

#include "BarcodeSteps.h"
#include "BarcodeTables.h"
#include "Clock.h"
#include "FieldReaders.h"
#include "bench/core/untDriver.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>

namespace {

// A rule of 35 dashes, printed above each sample to set it apart from the one before.
const QString SampleRule(35, u'-');

} // namespace

TfmPrintBarcodePrinter::TfmPrintBarcodePrinter(QWidget *parent) : TPage(parent), FLayout(this)
{
    using P = TfmPrintBarcodePrinter;
    TControlColumn &panel = FLayout.Panel();
    edtBarcode = panel.Edit({"edtBarcode", "Данные штрихкода:", "12345678901234567890"});
    seBarWidth = panel.Spin({"seBarWidth", "Ширина штриха, точек:", 0, 255, 2});
    seLineNumber = panel.Spin({"seLineNumber", "Высота штрихкода, точек:", 0, 1199, 100});
    seFontType = panel.Spin({"seFontType", "Шрифт HRI", 0, 255, 0});
    seHRIPosition = panel.Spin({"seHRIPosition", "Позиция HRI:", 0, 255, 0});
    cbBarcodeType = panel.Combo({"cbBarcodeType", "Тип штрихкода:"}, std::initializer_list<TComboItem>{});
    // Items come from PrinterBarcodes, each carrying its printer code as item data next to its
    // name.
    for (const TBarcode &barcode : PrinterBarcodes)
        cbBarcodeType->addItem(QString::fromUtf8(barcode.Name), barcode.Code);
    chbCutPaper = panel.Check({"chbCutPaper", "Выполнять отрезку", true});
    chbPrintMaxWidth = panel.Check({"chbPrintMaxWidth", "Печатать максимальную ширину", true});
    panel.Buttons<P>(this, {
        {"btnPrintBarcode", "Печать штрихкода средствами принтера", "PrintBarcodeUsingPrinter",
         &P::btnPrintBarcodeClick},
        {"btnPrintAllBarcodes", "Печатать все штрих-коды", "PrintBarcodeUsingPrinter", &P::btnPrintAllBarcodesClick},
    });
}

void TfmPrintBarcodePrinter::SetPrinterProperties()
{
    TDriver &d = Driver();
    d.LineNumber = seLineNumber->value();
    d.BarWidth = seBarWidth->value();
    d.HRIPosition = seHRIPosition->value();
    d.FontType = seFontType->value();
}

// The cut and a PrintWaitMs wait come before the bar here, the reverse of TfmPrintBarcode's
// Finish, and no wait follows the bar.
void TfmPrintBarcodePrinter::Finish()
{
    if (chbCutPaper->isChecked()) {
        CutPaper();
        Sleep(PrintWaitMs);
    }
    if (chbPrintMaxWidth->isChecked())
        PrintMaxWidthLine();
}

void TfmPrintBarcodePrinter::btnPrintBarcodeClick()
{
    RunAction(this, [&] {
        SetPrinterProperties();
        TDriver &d = Driver();
        d.BarcodeType = ReadCode(cbBarcodeType);
        d.BarCode = edtBarcode->text();
        Check(d.PrintBarcodeUsingPrinter());
        Finish();
    });
}

void TfmPrintBarcodePrinter::btnPrintAllBarcodesClick()
{
    RunAction(this, [&] {
        SetPrinterProperties();
        TDriver &d = Driver();
        // Each sample prints three things in order: the rule, the sample's text, then its code,
        // using the sample's own type and data.
        for (const TBarcodeParams &sample : PrinterBarcodeSamples) {
            // The rule is set again on every pass because the sample's text overwrites
            // StringForPrinting.
            d.StringForPrinting = SampleRule;
            Check(d.PrintString());
            d.StringForPrinting = QString::fromUtf8(sample.Text);
            Check(d.PrintString());
            d.BarcodeType = sample.Code;
            d.BarCode = QString::fromUtf8(sample.Data);
            Check(d.PrintBarcodeUsingPrinter());
        }
        // One cut and one bar come after the last sample, not one per sample.
        Finish();
    });
}
