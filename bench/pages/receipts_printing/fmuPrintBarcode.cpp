/*
 * Builds a page that prints the edit's barcode data in three ways: drawn as graphics, drawn as a
 * line, or by the driver's PrintBarCode. The two drawn ways share SetBarcodeProperties for the
 * data, type, bar width, alignment and text position. Every way ends in Finish, which prints a
 * max-width bar and cuts if the boxes ask for them. The graphics way hands Finish
 * PrintMaxWidthGraph, and the other two hand it a line bar followed by a wait.
 */
#include "fmuPrintBarcode.h"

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

// Joins the line bar and a PrintWaitMs pause into one function that takes no arguments, so Finish
// can take it through the same plain function pointer as PrintMaxWidthGraph.
void PrintMaxWidthLineAndWait()
{
    PrintMaxWidthLine();
    Sleep(PrintWaitMs);
}

} // namespace

TfmPrintBarcode::TfmPrintBarcode(QWidget *parent) : TPage(parent), FLayout(this)
{
    using P = TfmPrintBarcode;
    TControlColumn &panel = FLayout.Panel();
    edtBarcode = panel.Edit({"edtBarcode", "Данные штрихкода:", "12345678901234567890", 4096});
    seBarWidth = panel.Spin({"seBarWidth", "Ширина штриха, точек:", 0, 255, 2});
    cbBarcodeType = panel.Combo({"cbBarcodeType", "Тип штрихкода:"}, DriverBarcodeTypes, TComboCode::Index);
    cbBarcodeAlignment =
        panel.Combo({"cbBarcodeAlignment", "Выравнивание:"}, BarcodeAlignmentsCapitalised, TComboCode::Index);
    // Item positions 0 to 3 are what ReadCode sends as the text position.
    cbPrintBarcodeText = panel.Combo({"cbPrintBarcodeText", "Печать текста:"},
                                     {"не печатать", "под штрихкодом", "над штрихкодом", "под и над штрихкодом"},
                                     TComboCode::Index);
    seLineNumber = panel.Spin({"seLineNumber", "Высота штрихкода, точек:", 0, 1199, 100});
    seFirstLineNumber = panel.Spin({"seFirstLineNumber", "Номер первой линии:", 0, 1199, 1});
    chbCutPaper = panel.Check({"chbCutPaper", "Выполнять отрезку", true});
    chbPrintMaxWidth = panel.Check({"chbPrintMaxWidth", "Печатать максимальную ширину"});
    chbLineSwapBytes = panel.Check({"chbLineSwapBytes", "Переворачивать байты"});
    panel.Buttons<P>(this, {
        {"btnPrintBarcodeGraph", "Печать штрихкода графикой", "PrintBarcodeGraph", &P::btnPrintBarcodeGraphClick},
        {"btnPrintBarcodeLine", "Печать штрихкода линией", "PrintBarcodeLine", &P::btnPrintBarcodeLineClick},
        {"btnPrintBarCode", "Печать штрихкода (EAN13)", "PrintBarCode", &P::btnPrintBarCodeClick},
    });
}

void TfmPrintBarcode::SetBarcodeProperties()
{
    TDriver &d = Driver();
    d.BarCode = edtBarcode->text();
    d.BarcodeType = ReadCode(cbBarcodeType);
    d.BarWidth = seBarWidth->value();
    d.BarcodeAlignment = ReadCode(cbBarcodeAlignment);
    d.PrintBarcodeText = ReadCode(cbPrintBarcodeText);
}

// The cut has a PrintWaitMs pause on each side, so with both boxes on the order is bar, wait, cut,
// wait.
void TfmPrintBarcode::Finish(void (*printMaxWidth)())
{
    if (chbPrintMaxWidth->isChecked())
        printMaxWidth();
    if (chbCutPaper->isChecked()) {
        Sleep(PrintWaitMs);
        CutPaper();
        Sleep(PrintWaitMs);
    }
}

void TfmPrintBarcode::btnPrintBarcodeGraphClick()
{
    RunAction(this, [&] {
        TDriver &d = Driver();
        // Only the receipt ribbon is turned on before the draw.
        d.UseReceiptRibbon = true;
        d.LineNumber = seLineNumber->value();
        // Only the graphics way sends a first line number; the line way sends just the height.
        d.FirstLineNumber = seFirstLineNumber->value();
        SetBarcodeProperties();
        Check(d.PrintBarcodeGraph());
        Finish(PrintMaxWidthGraph);
    });
}

void TfmPrintBarcode::btnPrintBarcodeLineClick()
{
    RunAction(this, [&] {
        TDriver &d = Driver();
        d.UseReceiptRibbon = true;
        d.LineNumber = seLineNumber->value();
        SetBarcodeProperties();
        // The byte swap box is read only by the line way, after the shared properties have been
        // set.
        d.LineSwapBytes = chbLineSwapBytes->isChecked();
        Check(d.PrintBarcodeLine());
        Finish(PrintMaxWidthLineAndWait);
    });
}

void TfmPrintBarcode::btnPrintBarCodeClick()
{
    RunAction(this, [&] {
        TDriver &d = Driver();
        // This way sets only the data; type, width, alignment and text position are not set here.
        d.BarCode = edtBarcode->text();
        Check(d.PrintBarCode());
        Finish(PrintMaxWidthLineAndWait);
    });
}
