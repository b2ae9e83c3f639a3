/*
 * Drives the driver's 2D-barcode commands from one page. The constructor builds three groups: the
 * shared parameters, printing from a file, and printing from a string. SetParams relabels the five
 * parameters for the chosen kind, both on a combo change and on UpdatePage. The file path runs in
 * order: open a file, load it block by block with LoadBlockData, then print with Print2DBarcode.
 * The load resets the start block to 0 and sets the data length to the file's size. The string
 * path hands the text to LoadAndPrint2DBarcode in one call. Both print paths copy the shared
 * fields through SetBarcodeParams and may cut the paper afterwards.
 */
#include "fmu2DBarcode.h"

#include "BarcodeSteps.h"
#include "BarcodeTables.h"
#include "FieldReaders.h"
#include "LabelWidth.h"
#include "bench/core/untDriver.h"
#include "untUtil.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

namespace {

constexpr int BlockSize = 64;  // the bytes of one LoadBlockData
// The initial values of the five parameter spins. These are indexed together with ParameterNames
// and ParameterLabels by the loop over seBarcodeParameters, so each array needs at least that many
// entries.
constexpr int ParameterDefaults[] = {0, 0, 6, 0, 2};
constexpr const char *ParameterNames[] = {"seBarcodeParameter1", "seBarcodeParameter2", "seBarcodeParameter3",
                                          "seBarcodeParameter4", "seBarcodeParameter5"};
constexpr const char *ParameterLabels[] = {"Параметр 1:", "Параметр 2:", "Параметр 3:", "Параметр 4:",
                                           "Параметр 5:"};

// The label the page kit put beside a field.
QLabel *LabelOf(QWidget *field)
{
    // Looks only among the field's siblings under its parent, matching by buddy. It returns
    // nullptr when no label names the field.
    for (QLabel *label : field->parentWidget()->findChildren<QLabel *>())
        if (label->buddy() == field)
            return label;
    return nullptr;
}

} // namespace

Tfm2DBarcode::Tfm2DBarcode(QWidget *parent)
    : TPage(parent), FLayout(this)
{
    using P = Tfm2DBarcode;
    TControlColumn &panel = FLayout.Panel();

    TControlColumn params = panel.Group("gbParams", "Параметры");
    cbBarcodeType = params.Combo({"cbBarcodeType", "Тип штрихкода:"}, std::initializer_list<TComboItem>{});
    // SetParams indexes Barcode2DTypes by the combo's row, so the combo's rows must stay in the
    // table's order. Each row carries the kind's Code as its data for ReadCode.
    for (const T2DBarcodeType &type : Barcode2DTypes)
        cbBarcodeType->addItem(QString::fromUtf8(type.Name), type.Code);
    // Set by the file load to the loaded size, and read by the file print as BarcodeDataLength.
    seBarcodeDataLength = params.Spin({"seBarcodeDataLength", "Длина данных:", 0, 65535, 0});
    seStartBlockNumber = params.Spin({"seStartBlockNumber", "Начальный блок:", 0, 255, 0});
    for (std::size_t i = 0; i < seBarcodeParameters.size(); ++i) {
        seBarcodeParameters[i] = params.Spin({ParameterNames[i], ParameterLabels[i], 0, 255, ParameterDefaults[i]});
        lblBarcodeParameters[i] = LabelOf(seBarcodeParameters[i]);
        // The caption changes with the kind; the fields beside it keep their place.
        QStringList captions = {QString::fromUtf8(ParameterLabels[i])};
        for (const T2DBarcodeType &type : Barcode2DTypes)
            captions << QString::fromUtf8(type.Captions[i]);
        KeepWidestText(lblBarcodeParameters[i], captions);
    }
    chbCutPaper = params.Check({"chbCutPaper", "Выполнять отрезку"});
    chkDelayedPrint = params.Check({"chkDelayedPrint", "Отложенная печать"});
    cbBarcodeAlignment = params.Combo({"cbBarcodeAlignment", "Выравнивание:"}, BarcodeAlignments, TComboCode::Index);

    TControlColumn file = panel.Group("gbFile", "Печать штрихкода из файла");
    file.Buttons<P>(this, {{"btnOpenFile", "Открыть файл", "", &P::btnOpenFileClick}});
    FFile = std::make_unique<TBarcodeDataFile>(file.Edit({"edtFileStatus"}));
    file.Buttons<P>(this, {
        {"btnLoadData", "Загрузить данные", "LoadBlockData", &P::btnLoadDataClick},
        {"btnPrintFile", "Распечатать ШК", "Print2DBarcode", &P::btnPrintFileClick},
    });

    TControlColumn string = panel.Group("gbString", "Печать штрихкода из строки");
    edtBarcode = string.Edit({"edtBarcode", "Штрихкод:"});
    string.Buttons<P>(this, {{"btnPrintString", "Распечатать ШК", "LoadAndPrint2DBarcode", &P::btnPrintStringClick}});

    // A new kind only relabels the parameters; their values stay as they are.
    connect(cbBarcodeType, &QComboBox::currentIndexChanged, this, [this] { SetParams(); });
}

void Tfm2DBarcode::UpdatePage()
{
    SetParams();
}

void Tfm2DBarcode::SetParams()
{
    const int index = cbBarcodeType->currentIndex();
    // The index is -1 when the combo has no current row, and then the labels keep their text.
    if (index < 0)
        return;
    const T2DBarcodeType &type = Barcode2DTypes[index];
    for (std::size_t i = 0; i < lblBarcodeParameters.size(); ++i)
        lblBarcodeParameters[i]->setText(QString::fromUtf8(type.Captions[i]));
}

void Tfm2DBarcode::SetBarcodeParams()
{
    TDriver &d = Driver();
    d.BarcodeType = ReadCode(cbBarcodeType);
    d.BarcodeStartBlockNumber = seStartBlockNumber->value();
    d.BarcodeParameter1 = seBarcodeParameters[0]->value();
    d.BarcodeParameter2 = seBarcodeParameters[1]->value();
    d.BarcodeParameter3 = seBarcodeParameters[2]->value();
    d.BarcodeParameter4 = seBarcodeParameters[3]->value();
    d.BarcodeParameter5 = seBarcodeParameters[4]->value();
    d.BarcodeAlignment = ReadCode(cbBarcodeAlignment);
    d.DelayedPrint = chkDelayedPrint->isChecked();
}

void Tfm2DBarcode::btnOpenFileClick()
{
    RunAction(this, [&] { FFile->Open(this); });
}

void Tfm2DBarcode::btnLoadDataClick()
{
    RunAction(this, [&] {
        TDriver &d = Driver();
        const QByteArray &data = FFile->Data();
        // Block numbers start at 0 whatever the start-block spin holds. A 150-byte file gives
        // block 0 (bytes 0..63), block 1 (64..127) and block 2 (128..149, only 22 bytes). An empty
        // file sends no block but still sets both spins to 0.
        for (qsizetype offset = 0, number = 0; offset < data.size(); offset += BlockSize, ++number) {
            d.BlockType = 0;
            d.BlockNumber = int(number);
            d.BlockDataHex = StrToHex(data.mid(offset, BlockSize), true);
            Check(d.LoadBlockData());
        }
        // These are reached only when every block passed Check, so a following file print starts
        // at block 0 and covers exactly the data just loaded.
        seStartBlockNumber->setValue(0);
        seBarcodeDataLength->setValue(int(data.size()));
    });
}

void Tfm2DBarcode::btnPrintFileClick()
{
    RunAction(this, [&] {
        TDriver &d = Driver();
        d.BarcodeType = ReadCode(cbBarcodeType);
        // The length comes from the spin, so an edited value overrides what the load set.
        d.BarcodeDataLength = seBarcodeDataLength->value();
        SetBarcodeParams();
        Check(d.Print2DBarcode());
        // The cut comes only after Check on Print2DBarcode has returned.
        if (chbCutPaper->isChecked())
            CutPaper();
    });
}

void Tfm2DBarcode::btnPrintStringClick()
{
    RunAction(this, [&] {
        TDriver &d = Driver();
        // The string's own content is the data; the length and loaded blocks play no part here.
        d.BarCode = edtBarcode->text();
        SetBarcodeParams();
        d.LoadAndPrint2DBarcode();  // the result is left to the info panel: the cut follows regardless
        if (chbCutPaper->isChecked())
            CutPaper();
    });
}
