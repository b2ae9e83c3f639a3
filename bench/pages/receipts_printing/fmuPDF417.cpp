/*
 * Builds a page that prints a file's bytes as a PDF417 symbol through the driver's
 * LoadAndPrint2DBarcode, and can then cut the paper. The constructor lays out the controls and
 * creates the data file holder, which is tied to a status edit. btnOpenFileClick fills that
 * holder. btnPrintClick copies every control into the driver's barcode parameters, sends the
 * file's data as hex text and then cuts if the box is on. Each handler runs inside RunAction with
 * this page.
 */
#include "fmuPDF417.h"

#include "BarcodeSteps.h"
#include "BarcodeTables.h"
#include "FieldReaders.h"
#include "bench/core/untDriver.h"
#include "untUtil.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>

namespace {

// Highest column count offered, so the column combo holds 31 items: the autoselect item at
// position 0, then 1 to 30.
constexpr int MaxColumns = 30;
constexpr int Pdf417 = 0;  // BarcodeType
// Module width and symbol height take 2..8: the item's position plus this.
constexpr int DotsBase = 2;
// Seven items for 2 to 8 dots, and each item's text is its position plus DotsBase, so position 1
// reads "3".
constexpr const char *DotCounts[] = {"2", "3", "4", "5", "6", "7", "8"};

} // namespace

TfmPDF417::TfmPDF417(QWidget *parent) : TPage(parent), FLayout(this)
{
    using P = TfmPDF417;
    TControlColumn &panel = FLayout.Panel();
    panel.Label("Печать штрих-кода PDF417 на принтере VKP80", "lblCaption");

    TControlColumn pdf = panel.Group("gbPDF417", "PDF417");
    // The item's position is the number of columns, "0, autoselect" leaving it to the printer.
    cbColumnCount = pdf.Combo({"cbColumnCount", "Количество колонок, 0..30:"}, {"0, autoselect"}, TComboCode::Index);
    // These items go after the autoselect item, so an item's position equals the number it shows:
    // position 12 is "12", and that position is what ReadCode sends.
    for (int columns = 1; columns <= MaxColumns; ++columns)
        cbColumnCount->addItem(QString::number(columns), columns);
    seRowCount = pdf.Spin({"seRowCount", "Количество рядов, 0, 3..90:", 0, 255, 0});
    cbModuleWidth = pdf.Combo({"cbModuleWidth", "Ширина модуля, 2..8:"}, DotCounts, TComboCode::Index);
    // Position 1 becomes 3 dots once DotsBase is added in btnPrintClick.
    cbModuleWidth->setCurrentIndex(1);
    cbSymbolHeight = pdf.Combo({"cbSymbolHeight", "Высота символа, 2..8:"}, DotCounts, TComboCode::Index);
    cbSymbolHeight->setCurrentIndex(1);
    seErrorCorrectionLevel = pdf.Spin({"seErrorCorrectionLevel", "Уровень коррекции ошибок:", 0, 255, 0});
    cbBarcodeAlignment = pdf.Combo({"cbBarcodeAlignment", "Выравнивание:"}, BarcodeAlignments, TComboCode::Index);
    chbCutPaper = pdf.Check({"chbCutPaper", "Выполнять отрезку", true});
    pdf.Buttons<P>(this, {{"btnPrint", "Напечатать", "LoadAndPrint2DBarcode", &P::btnPrintClick}});

    panel.Buttons<P>(this, {{"btnCutPaper", "Выполнить отрезку", "CutCheck", &P::btnCutPaperClick}});

    TControlColumn data = panel.Group("gbData", "Данные");
    data.Buttons<P>(this, {{"btnOpenFile", "Открыть файл", "", &P::btnOpenFileClick}});
    // The status edit is handed to the holder, and btnPrintClick takes its data from that holder.
    FFile = std::make_unique<TBarcodeDataFile>(data.Edit({"edtFileStatus"}));
}

void TfmPDF417::btnPrintClick()
{
    RunAction(this, [&] {
        TDriver &d = Driver();
        d.BarcodeType = Pdf417;
        d.BlockDataHex = StrToHex(FFile->Data(), true);
        d.BarcodeParameter1 = ReadCode(cbColumnCount);
        d.BarcodeParameter2 = seRowCount->value();
        // Combo position plus DotsBase: position 0 sends 2, position 6 sends 8.
        d.BarcodeParameter3 = ReadCode(cbModuleWidth) + DotsBase;
        d.BarcodeParameter4 = ReadCode(cbSymbolHeight) + DotsBase;
        d.BarcodeParameter5 = seErrorCorrectionLevel->value();
        d.BarcodeAlignment = ReadCode(cbBarcodeAlignment);
        // The cut is only reached after the print and its Check, never before them.
        Check(d.LoadAndPrint2DBarcode());
        if (chbCutPaper->isChecked())
            CutPaper();
    });
}

void TfmPDF417::btnCutPaperClick()
{
    RunAction(this, [] { CutPaper(); });
}

void TfmPDF417::btnOpenFileClick()
{
    RunAction(this, [&] { FFile->Open(this); });
}
