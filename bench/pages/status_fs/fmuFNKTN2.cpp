/*
 * Builds a page for format-1.2 marking codes. It checks a code with the storage, accepts or
 * declines it, sends it, queries the work and exchange statuses, and reads and confirms
 * notifications. The two handlers that pass a code take the memo text, either as ASCII with its
 * separator marks converted or as hex; the check also sends a quantity TLV when the planned status
 * is measured. UpdateForm keeps the quantity, fraction and OSU controls consistent with the chosen
 * status and boxes. Reading a notification fills the number and CRC edits that the confirm button
 * sends back.
 */
#include "fmuFNKTN2.h"

#include "CodePage.h"
#include "Exceptions.h"
#include "FieldReaders.h"
#include "FNOFDReport.h"
#include "MarkingCodeMemo.h"
#include "MarkingReport.h"
#include "MarkingTexts.h"
#include "MeasureUnits.h"
#include "NotificationReader.h"
#include "bench/core/untDriver.h"
#include "gnugettext.h"
#include "gs1_parser.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <functional>
#include <optional>

namespace {

// A made-up code of the usual shape: GTIN, serial, the key's number and the check code.
const char SampleCode[] = "0104607005123459215Ab3Cd7Ef9GhK<0x1D>91EE11<0x1D>92tK7pXz2Lq9Vb4Nw1Rc8Yh3Fm6Gd0Js5Ua2Eo7Ii9Pl4=";

// Item indexes of cbItemStatus (the status sent is the index + 1).
constexpr int MeasuredSelling = 1;
constexpr int PartReturned = 3;
// PieceSelling is status 5 and MeasuredSold status 6. MeasuredSelling and PartReturned are
// statuses 2 and 4, the same ones IsMeasured tests after the plus one.
constexpr int PieceSelling = 4;
constexpr int MeasuredSold = 5;

// Statuses 2 and 4: goods sold by measure, whose quantity the server is told.
bool IsMeasured(int itemStatus)
{
    // Takes the status as sent, unlike the index constants above: index 1 arrives here as 2.
    return itemStatus == 2 || itemStatus == 4;
}

// The hex TLV the driver builds of TagNumber, TagType and the value `setValue` writes.
QString TagAsTLV(TDriver &d, int tag, int type, const std::function<void()> &setValue = {})
{
    // setValue runs after the number and type are set, so it can fill the value property that
    // matches them.
    d.TagNumber = tag;
    d.TagType = type;
    if (setValue)
        setValue();
    // A failed build throws through Check; otherwise the result is the hex the driver holds after
    // the build.
    TPage::Check(d.GetTagAsTLV());
    return d.TLVDataHex();
}

} // namespace

TfmFNKTN2::TfmFNKTN2(QWidget *parent) : TReportPage({24, 40}, "memResult", parent)
{
    TControlColumn &panel = Panel();
    panel.Label("Данные штрихкода. Символ 0x1D следует записать как <0x1D>. При вставке в поле ввода заменяется "
                "автоматически",
                "lblBarcode");
    // The memo starts with SampleCode, whose <0x1D> marks stand for the group separators.
    memBarcode = new TMarkingCodeMemo(QStringLiteral("memBarcode"), QString::fromUtf8(SampleCode));
    panel.Wide(memBarcode);
    // Only rbHEX is read later; when it is unchecked, the data is taken as ASCII.
    panel.RadioButton({"rbASCII", "Интерпретировать как ASCII", true});
    rbHEX = panel.RadioButton({"rbHEX", "Интерпретировать как HEX"});
    cbItemStatus = panel.Combo({"cbItemStatus", "Планируемый статус:"},
                               {"1. Штучный товар, реализован", "2. Мерный товар, в стадии реализации",
                                "3. Штучный товар, возвращен", "4. Часть товара, возвращена",
                                "5. Штучный товар, в стадии реализации", "6. Мерный товар, реализован"},
                               TComboCode::IndexPlusOne);
    // No status is chosen at first. UpdateForm then disables the measure, quantity and fraction
    // edits, and a check sends ItemStatus 0 with no quantity TLV.
    cbItemStatus->setCurrentIndex(-1);
    cbMeasureUnit = panel.Combo({"cbMeasureUnit", "Мера количества:"}, MeasureUnits, TComboCode::Leading);
    edtQuantity = panel.Edit({"edtQuantity", "Количество:", "1", 25});
    chkDivisionalQuantity = panel.Check({"chkDivisionalQuantity", "Дробное кол-во (ФФД 1.2):"});
    edtNumerator = panel.Edit({"edtNumerator", "Числитель:", "1", 25});
    edtDenominator = panel.Edit({"edtDenominator", "Знаменатель:", "1", 25});
    chkOSUSign = panel.Check({"chkOSUSign", "Признак ОСУ"});
    chkSeparateKT = panel.Check({"chkSeparateKT", "Выделять КТ из КМ"});

    using P = TfmFNKTN2;
    using T = TTarvin;
    // Shared by the accept and decline buttons, which both report the saved checking status the
    // driver holds after the call.
    const TReportFormat savedStatus = [](TMemoLines &lines, TDriver &d) {
        AddSavedCheckingStatus(lines, d.KMServerCheckingStatus());
    };
    panel.Buttons<P>(this, {
        {"btnFNCheckItemBarcode", "Проверить код маркировки", "FNCheckItemBarcode", &P::btnFNCheckItemBarcodeClick},
        {"btnFNAcceptMakringCode", "Принять КМ", "FNAcceptMakringCode", Show(&T::FNAcceptMakringCode, savedStatus)},
        {"btnFNDeclineMarkingCode", "Отвергнуть КМ", "FNDeclineMarkingCode", Show(&T::FNDeclineMarkingCode, savedStatus)},
        {"btnFNSendItemBarcode", "Передать и распознать КТ", "FNSendItemBarcode", &P::btnFNSendItemBarcodeClick},
        {"btnFNGetMarkingCodeWorkStatus", "Запрос статуса по работе с КМ", "FNGetMarkingCodeWorkStatus",
         Show(&T::FNGetMarkingCodeWorkStatus, Read<TMarkingWorkStatus>(AddMarkingWorkStatus))},
        {"btnFNMarkingClearBuffer", "Очистить рез-ты проверок КМ", "FNMarkingClearBuffer", Call(&T::FNMarkingClearBuffer)},
        {"btnFNGetKMServerExchangeStatus", "Получить сост. передачи увед.", "FNGetKMServerExchangeStatus",
         Show(&T::FNGetKMServerExchangeStatus, Read<TKMServerExchangeStatus>(AddKMServerExchangeStatus))},
    }, 2);

    // Filled by btnReadNotificationClick and read by btnFNConfirmNotificationReadClick.
    edtNotificationNumber = panel.Edit({"edtNotificationNumber", "№", "1"});
    edtCheckSum = panel.Edit({"edtCheckSum", "CRC", "1"});
    panel.Label("Выгрузка уведомлений на закладке \"Архив ФН\"");
    panel.Buttons<P>(this, {
        {"btnFNBeginReadNotifications", "Начать чтение уведомлений", "FNBeginReadNotifications",
         Show(&T::FNBeginReadNotifications, Read<TNotificationsStart>(AddNotificationsStart))},
        {"btnFNReadNotificationBlock", "Прочитать блок уведомления", "FNReadNotificationBlock",
         Show(&T::FNReadNotificationBlock, Read<TNotificationBlock>(AddNotificationBlock))},
        {"btnReadNotification", "Прочитать уведомление", "FNReadNotificationBlock", &P::btnReadNotificationClick},
        {"btnFNConfirmNotificationRead", "Подтвердить выгрузку", "FNConfirmNotificationRead",
         &P::btnFNConfirmNotificationReadClick},
    }, 2);

    connect(cbItemStatus, &QComboBox::currentIndexChanged, this, &TfmFNKTN2::UpdateForm);
    connect(chkDivisionalQuantity, &QCheckBox::toggled, this, &TfmFNKTN2::UpdateForm);
    connect(chkOSUSign, &QCheckBox::toggled, this, &TfmFNKTN2::UpdateForm);
    UpdateForm();
}

void TfmFNKTN2::showEvent(QShowEvent *event)
{
    UpdateForm();
    TReportPage::showEvent(event);
}

void TfmFNKTN2::UpdateForm()
{
    const int status = cbItemStatus->currentIndex();
    // Indexes 1 and 3 are the measured statuses that IsMeasured accepts, and only they take a
    // measure unit.
    const bool measured = status == MeasuredSelling || status == PartReturned;
    cbMeasureUnit->setEnabled(measured);
    // A piece being sold is counted as a fraction only.
    if (status == PieceSelling)
        chkDivisionalQuantity->setChecked(true);
    // A piece being sold ticks the box before it is disabled. Changing the status away later
    // enables the box again but leaves it ticked.
    chkDivisionalQuantity->setEnabled(status != PieceSelling);
    const bool divisional = chkDivisionalQuantity->isChecked();
    // Example: index 1 with the box unticked enables the whole quantity; ticked, it enables the
    // numerator and denominator instead.
    edtQuantity->setEnabled(measured && !divisional);
    // Indexes 4 and 5 also take a fraction, even though their statuses are not sent with a
    // quantity TLV.
    const bool fraction = divisional && (measured || status == PieceSelling || status == MeasuredSold);
    edtNumerator->setEnabled(fraction);
    edtDenominator->setEnabled(fraction);
    // Separating the code applies only under the OSU sign, so clearing the sign also unticks this
    // box.
    chkSeparateKT->setEnabled(chkOSUSign->isChecked());
    if (!chkSeparateKT->isEnabled())
        chkSeparateKT->setChecked(false);
}

// The measure (2108) and the quantity (1023), a fraction as 1 with the structure 1291 of its
// numerator and denominator after it.
QString TfmFNKTN2::QuantityTLV(TDriver &d) const
{
    const bool divisional = chkDivisionalQuantity->isChecked();
    // The measure goes as a byte tag whose value is the number leading the chosen unit item.
    QString tlv = TagAsTLV(d, 2108, TagByte, [&] { d.TagValueInt = ReadCode(cbMeasureUnit); });
    // A fraction sends the quantity as 1; for example, a half goes as 1023 = 1 with 1293 = 1 and
    // 1294 = 2.
    tlv += TagAsTLV(d, 1023, TagFVLN, [&] { d.TagValueFVLND = divisional ? 1.0 : ReadFloat(edtQuantity); });
    if (divisional) {
        // Begun as a structure: the driver would take the type 1023 left behind.
        d.TagNumber = 1291;
        d.TagType = TagSTLV;
        Check(d.FNBeginSTLVTag());
        // The numerator and denominator go as VLN text taken straight from the edits.
        d.AddTagVLN(1293, edtNumerator->text());
        d.AddTagVLN(1294, edtDenominator->text());
        // No value is set here: the hex comes from the structure begun above with its two subtags,
        // appended after 2108 and 1023.
        tlv += TagAsTLV(d, 1291, TagSTLV);
    }
    return tlv;
}

void TfmFNKTN2::SetBarcode(TDriver &d, const QString &lines) const
{
    if (rbHEX->isChecked())
        d.BarcodeHex = lines;
    else
        d.BarCode = SeparatorsToCode(lines);
}

void TfmFNKTN2::btnFNCheckItemBarcodeClick()
{
    Report([&](TMemoLines &lines) {
        TDriver &d = Driver();
        d.ItemStatus = cbItemStatus->currentIndex() + 1;
        // Cleared first, so that a check of a non-measured status does not send the quantity left
        // behind by an earlier one.
        d.TLVDataHex = QString();
        if (IsMeasured(d.ItemStatus()))
            d.TLVDataHex = QuantityTLV(d);
        // The check sets MCCheckWithOSU, whereas the send sets MCOSUSign from the same box.
        d.MCCheckWithOSU = chkOSUSign->isChecked();
        // The text passes through the ANSI code page and back before SetBarcode; the send handler
        // passes the memo lines unconverted.
        SetBarcode(d, AnsiToString(StringToAnsi(memBarcode->Lines())));
        Check(d.FNCheckItemBarcode());
        AddMarkingCheck(lines, TMarkingCheck::Read(d), TMarkingStep::Check);
    });
}

void TfmFNKTN2::btnFNSendItemBarcodeClick()
{
    Report([&](TMemoLines &lines) {
        TDriver &d = Driver();
        d.MCOSUSign = chkOSUSign->isChecked();
        SetBarcode(d, memBarcode->Lines());
        // Under the OSU sign the goods may go by their GTIN alone; a code without one goes whole, as does
        // any code when reading it back fails.
        if (chkOSUSign->isChecked() && chkSeparateKT->isChecked()) {
            try {
                // The code is read back from the driver as SetBarcode left it, so that the GTIN is
                // parsed from the converted form.
                const QString code = d.BarCode();
                const std::u16string gtin =
                    GetGTIN(std::u16string_view(reinterpret_cast<const char16_t *>(code.utf16()), size_t(code.size())));
                // An empty GTIN leaves the whole code in BarCode.
                if (!gtin.empty())
                    d.BarCode = QString::fromStdU16String(gtin);
            } catch (const Exception &) {
            }
        }
        // A non-zero result returns with the memo left empty.
        if (d.FNSendItemBarcode() != 0)
            return;
        // The type shown is the one the driver recognised, from both its marking type and its
        // extended type.
        lines.Add(GetRes("Распознанный тип КТ: ") + MarkingTypeToStr(d.MarkingType(), d.MarkingTypeEx()));
        AddMarkingCheck(lines, TMarkingCheck::Read(d), TMarkingStep::Send);
    });
}

void TfmFNKTN2::btnReadNotificationClick()
{
    Report([&](TMemoLines &lines) {
        const std::optional<TNotification> notification = ReadNotification(Driver());
        // None read: the edits keep the notification the user may still be confirming.
        if (!notification)
            return;
        AddNotification(lines, *notification);
        // These edits feed the confirm button, so a notification just read can be confirmed
        // without retyping.
        edtNotificationNumber->setText(QString::number(notification->Number()));
        edtCheckSum->setText(QString::number(notification->GetCRC()));
    });
}

void TfmFNKTN2::btnFNConfirmNotificationReadClick()
{
    Report([&](TMemoLines &) {
        TDriver &d = Driver();
        // Both values are taken as the edits stand, whether they were filled by a read or typed by
        // the user.
        d.NotificationNumber = ReadInt(edtNotificationNumber);
        d.CheckSum = ReadInt(edtCheckSum);
        Check(d.FNConfirmNotificationRead());
    });
}
