/*
 * Edits one fiscal tag and hands it to the driver. The type combo drives UpdateControls, which
 * looks the type up in FieldsOfType and switches each value field on or off. UpdateDrvObject then
 * copies the number, the type and only the switched-on fields into the shared driver object before
 * either send button calls the driver. Fetching a description goes the other way: the driver's
 * type, length and text are written back into the page.
 */
#include "fmuFNTag.h"

#include "BinUtils.h"
#include "Clock.h"
#include "CodePage.h"
#include "FieldReaders.h"
#include "PageLayout.h"
#include "bench/core/untDriver.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <algorithm>
#include <iterator>

namespace {

// The value fields, as bits of the table of types.
enum TValueField { fInt = 1, fStr = 2, fDateTime = 4, fFVLN = 8, fBin = 16, fLength = 32 };

// One row of FieldsOfType: a type code and the TValueField bits of the value fields it uses. Types
// 8 and 9 have 0, so every value field is switched off.
struct TTypeFields
{
    int Type;
    int Fields;
};

// The value fields each type uses. 4 is no item of the list, but the driver may describe a tag so.
constexpr TTypeFields FieldsOfType[] = {
    {0, fInt}, {1, fInt}, {2, fInt}, {3, fBin | fLength}, {5, fBin | fLength}, {4, fFVLN | fLength},
    {11, fFVLN | fLength}, {6, fDateTime}, {7, fStr}, {8, 0}, {9, 0},
};

} // namespace

TfmFNTag::TfmFNTag(QWidget *parent) : TPage(parent)
{
    TPageLayout layout(this);
    TControlColumn &panel = layout.Panel();
    edtTagNumber = panel.Edit({"edtTagNumber", "Номер тега:", "0"});
    cbTagType = panel.Combo({"cbTagType", "Тип тега:"}, {
        {0, "0. Тип Byte"},
        {1, "1. Тип Uint16"},
        {2, "2. Тип UInt32"},
        {3, "3. Тип VLN"},
        {11, "11. Тип FVLN"},
        {5, "5. Тип \"битовое поле\""},
        {6, "6. Тип UnixTime\""},
        {7, "7. Тип \"строка\"\""},
        {8, "8. Тип STLV"},
        {9, "9. Тип ByteArray"},
    });
    edtTagDescription = panel.Edit({"edtTagDescription", "Описание:"});
    edtTagDescription->setReadOnly(true);
    edtTagValueInt = panel.Edit({"edtTagValueInt", "Значение тега целое:", "0"});
    edtTagValueStr = panel.Edit({"edtTagValueStr", "Значение тега строка:", " "});

    // The date, the time and the button that fills both sit in one row, given to the column as a
    // single field.
    auto *moment = new QWidget(panel.Container());
    auto *row = new QHBoxLayout(moment);
    row->setContentsMargins(0, 0, 0, 0);
    dtPickerDate = NewDateEdit(moment, "dtPickerDate");
    dtPickerTime = NewTimeEdit(moment, "dtPickerTime");
    auto *btnSetCurrent = new QPushButton(QStringLiteral("Текущие дата и время"), moment);
    btnSetCurrent->setObjectName(QStringLiteral("btnSetCurrent"));
    connect(btnSetCurrent, &QPushButton::clicked, this, &TfmFNTag::SetCurrentDateTime);
    row->addWidget(dtPickerDate);
    row->addWidget(dtPickerTime);
    row->addWidget(btnSetCurrent);
    panel.Field("Значение тега дата и время:", moment);

    edtTagVAlueFVLN = panel.Edit({"edtTagVAlueFVLN", "Значение тега FVLN:", "0"});
    edtTagValueBin = panel.Edit({"edtTagValueBin", "Значение тега BIN:", "0"});
    edtTagValueLength = panel.Edit({"edtTagValueLength", "Длина значеня тега, байт:", "0"});

    using P = TfmFNTag;
    panel.Buttons<P>(this, {
        {"btnFNSendTag", "Отправить тег", "FNSendTag", &P::btnFNSendTagClick},
        {"btnSendTagOperation", "Отпр. тег привязанный к операции", "FNSendTagOperation", &P::btnSendTagOperationClick},
        {"btnFNGetTagDescription", "Получить описание тега", "FNGetTagDescription", &P::btnFNGetTagDescriptionClick},
    });

    // Index -1 is skipped so the fields stay as they were. The combo reports -1 when it is left
    // with no choice.
    const auto typeChosen = [this](int index) {
        if (index >= 0)
            UpdateControls(cbTagType->itemData(index).toInt());
    };
    connect(cbTagType, &QComboBox::currentIndexChanged, this, typeChosen);
    // activated also fires when the user picks the item already chosen, which currentIndexChanged
    // does not.
    connect(cbTagType, &QComboBox::activated, this, typeChosen);
    // No signal has fired for the type the combo shows at start, so its fields are set here.
    UpdateControls(GetTagType());
}

int TfmFNTag::GetTagType() const
{
    return ReadCode(cbTagType);
}

void TfmFNTag::SetTagType(int code)
{
    cbTagType->setCurrentIndex(cbTagType->findData(code));
}

void TfmFNTag::UpdateControls(int type)
{
    // A linear search of the table: type 11, for example, finds {11, fFVLN | fLength} and switches
    // on only the FVLN and length fields.
    const auto found = std::find_if(std::begin(FieldsOfType), std::end(FieldsOfType),
                                    [type](const TTypeFields &row) { return row.Type == type; });
    if (found == std::end(FieldsOfType))
        return;
    // Date and time share the fDateTime bit, so they are always switched together. UpdateDrvObject
    // relies on that by testing only the date.
    const std::pair<int, QWidget *> fields[] = {
        {fInt, edtTagValueInt},   {fStr, edtTagValueStr},  {fDateTime, dtPickerDate},     {fDateTime, dtPickerTime},
        {fFVLN, edtTagVAlueFVLN}, {fBin, edtTagValueBin},  {fLength, edtTagValueLength},
    };
    for (const auto &[field, control] : fields)
        EnableEdtControl(control, (found->Fields & field) != 0);
}

void TfmFNTag::UpdateDrvObject()
{
    // Number and type are both read before the first write: with no type chosen nothing reaches the driver.
    const int number = ReadInt(edtTagNumber);
    const int type = GetTagType();
    TDriver &d = Driver();
    d.TagNumber = number;
    d.TagType = type;
    // Read as 64 bits and cut to the low 32, so the numbers up to 4294967295 reach a 32-bit tag.
    if (edtTagValueInt->isEnabled())
        d.TagValueInt = qint32(quint32(ReadInt64(edtTagValueInt)));
    if (edtTagValueStr->isEnabled())
        d.TagValueStr = edtTagValueStr->text();
    if (edtTagVAlueFVLN->isEnabled())
        d.TagValueFVLND = ReadFloat(edtTagVAlueFVLN);
    // A length outside 1 to 8 gives no bytes: the driver gets an empty value and judges it.
    if (edtTagValueBin->isEnabled())
        d.TagValueBin = AnsiToString(IntToBin(ReadInt64(edtTagValueBin), ReadInt(edtTagValueLength)));
    if (dtPickerDate->isEnabled()) {
        const QTime time = dtPickerTime->time();
        // Seconds are kept and milliseconds dropped, so the value is in whole seconds.
        d.TagValueDateTime =
            TDateTime::FromDateTime(QDateTime(dtPickerDate->date(), QTime(time.hour(), time.minute(), time.second())));
    }
    if (edtTagValueLength->isEnabled())
        d.TagValueLength = ReadInt(edtTagValueLength);
}

void TfmFNTag::SetCurrentDateTime()
{
    const QDateTime now = Now();
    dtPickerDate->setDate(now.date());
    dtPickerTime->setTime(now.time());
}

void TfmFNTag::btnFNSendTagClick()
{
    RunAction(this, [&] {
        // Fields switched off are not written, so the driver keeps its earlier values for them.
        UpdateDrvObject();
        Driver().FNSendTag();
    });
}

void TfmFNTag::btnSendTagOperationClick()
{
    RunAction(this, [&] {
        UpdateDrvObject();
        Driver().FNSendTagOperation();
    });
}

void TfmFNTag::btnFNGetTagDescriptionClick()
{
    RunAction(this, [&] {
        TDriver &d = Driver();
        // Only the number is written; the driver fills in the type, length and description.
        d.TagNumber = ReadInt(edtTagNumber);
        Check(d.FNGetTagDescription());
        SetTagType(d.TagType());
        // For type 4, which the list lacks, the combo is left with no choice and its signal passes
        // -1, so the fields are set directly here. This also covers a type equal to the current
        // one, which fires no signal.
        UpdateControls(d.TagType());
        edtTagValueLength->setText(QString::number(d.TagValueLength()));
        edtTagDescription->setText(d.TagDescription());
    });
}
