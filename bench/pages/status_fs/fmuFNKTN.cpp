/*
 * Builds a page that sends a format-1.05 item code. The user picks a marking type from a fixed
 * table, enters the data as text or hex digits, and adds a GTIN only for Data Matrix. The combo's
 * items follow MarkingTypes in order, so the combo index selects the row that sets the data label
 * and enables or disables the GTIN edit. The send handler fills the driver properties according to
 * the type the driver reports after MarkingType is set, then calls FNSendItemCodeData.
 */
#include "fmuFNKTN.h"

#include "BinUtils.h"
#include "CodePage.h"
#include "DataMemo.h"
#include "FieldReaders.h"
#include "PageLayout.h"
#include "bench/core/untDriver.h"
#include "gnugettext.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace {

// The one type whose data is a serial number with a GTIN beside it.
constexpr int DataMatrix = 17485;

// One row of the combo: Code is the item's data and the value sent as MarkingType.
struct TMarkingType
{
    int Code;
    TResText Text;
    const char *DataLabel;  // what the data memo holds for the type
};

// The combo is filled in this order, and cbMarkingTypeChange indexes the array by the combo index,
// so the two must stay aligned.
constexpr TMarkingType MarkingTypes[] = {
    {0, N_("Нераспознанный код (0)"), "Массив информации шк товара. Длина до 30 байт"},
    {17672, N_("Код EAN-8, UPC-E (17672)"), "Код товара в кодировке EAN-8 в формате ASCII. 8 цифр"},
    {17677, N_("Код EAN-13, UPC-A (17677)"), "Код товара в кодировке EAN-13 в формате ASCII. 13 цифр"},
    {18702, N_("Код ITF-14 (18702)"), "Код товара в кодировке ITF-14 в формате ASCII. 14 цифр"},
    {DataMatrix, N_("Код GS1 Data Matrix (17485)"), "Серийный номер (и GTIN)"},
    {21062, N_("Код мехового изделия (21062)"), "Код мехового изделия. 20 символов (СС-ЦЦЦЦЦЦ-СССССССССС)"},
    {50452, N_("Код EGAIS 2.0 PDF14 (50452)"), "Код EGAIS 2.0 в кодировке ASCII. 23 символа (с 9 по 31 из 68)"},
    {50462, N_("Код EGAIS 3.0 Data Matrix (50462)"), "Код EGAIS 3.0 в кодировке ASCII. Первые 14 символов из 150"},
};

} // namespace

TfmFNKTN::TfmFNKTN(QWidget *parent) : TPage(parent)
{
    TPageLayout layout(this);
    TControlColumn &panel = layout.Panel();
    cbMarkingType = panel.Combo({"cbMarkingType", "Тип маркировки:"}, std::initializer_list<TComboItem>{});
    for (const TMarkingType &type : MarkingTypes)
        cbMarkingType->addItem(GetRes(type.Text), type.Code);
    cbMarkingType->setCurrentIndex(0);
    lblDataInfo = panel.Label("Serial:", "lblDataInfo");
    memBarcode = new TDataMemo(QStringLiteral("memBarcode"));
    panel.Wide(memBarcode);
    rbASCII = panel.RadioButton({"rbASCII", "Интерпретировать как ASCII", true});
    rbHEX = panel.RadioButton({"rbHEX", "Интерпретировать как HEX"});
    edtGTIN = panel.Edit({"edtGTIN", "GTIN:"});
    using P = TfmFNKTN;
    panel.Buttons<P>(this, {
        {"btnFNSendItemCodeData", "Передать КТ", "FNSendItemCodeData", &P::btnFNSendItemCodeDataClick},
    });

    connect(cbMarkingType, &QComboBox::currentIndexChanged, this, &TfmFNKTN::cbMarkingTypeChange);
    cbMarkingTypeChange();
}

void TfmFNKTN::showEvent(QShowEvent *event)
{
    // Runs before the base show, so the label and the GTIN edit already match the type when the
    // page appears.
    cbMarkingTypeChange();
    TPage::showEvent(event);
}

void TfmFNKTN::cbMarkingTypeChange()
{
    const int index = cbMarkingType->currentIndex();
    // The index is -1 when nothing is selected; returning here keeps it from indexing
    // MarkingTypes.
    if (index < 0)
        return;
    GTINEnable(MarkingTypes[index].Code == DataMatrix);
    lblDataInfo->setText(QString::fromUtf8(MarkingTypes[index].DataLabel));
}

void TfmFNKTN::GTINEnable(bool value)
{
    EnableEdtControl(edtGTIN, value);
}

// The branch follows the type the driver took, not the one chosen: the driver has the last word on it.
void TfmFNKTN::btnFNSendItemCodeDataClick()
{
    RunAction(this, [&] {
        // The memo's line breaks are the user's layout, not data; a lone LF is data.
        const QString data = memBarcode->Text().remove(QStringLiteral("\r\n"));
        const bool hex = rbHEX->isChecked();
        TDriver &d = Driver();
        d.MarkingType = ReadCode(cbMarkingType);
        if (d.MarkingType() == DataMatrix) {
            // For Data Matrix, hex digits are decoded to bytes and read back as text for
            // SerialNumber. Other types hand the hex string to BarcodeHex unchanged.
            d.SerialNumber = hex ? AnsiToString(HexToBytes(data)) : data;
            d.GTIN = edtGTIN->text();
        } else if (hex) {
            d.BarcodeHex = data;
        } else {
            d.BarCode = data;
        }
        d.FNSendItemCodeData();
    });
}
