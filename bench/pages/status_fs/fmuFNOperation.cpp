/*
 * Builds a receipt on the register from two form columns: the left one fills the driver's item
 * properties for FNOperation, and the right one fills the payment sums, tax sums and text for
 * FNCloseCheckEx. Receipts are opened with GetCheckType's numbering, which differs from the item's
 * type code. Sums 3 to 13 of the close come from the extended payments dialog and are copied into
 * FSumm when the close runs. UpdateForm and UpdateGoodsStatus keep the quantity fields and the
 * goods status combo enabled to match the fraction box and the item sign, and that enabled state
 * decides what SetItemProperties sends.
 */
#include "fmuFNOperation.h"

#include "BenchDialogs.h"
#include "Exceptions.h"
#include "FieldReaders.h"
#include "MeasureUnits.h"
#include "MemoText.h"
#include "MessageBoxes.h"
#include "ModalDialogs.h"
#include "bench/core/untDriver.h"
#include "fmuExpayments.h"
#include "fmuFNAgent.h"
#include "untUtil.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace {

namespace D = TarvinDispId;

// The subjects whose goods take an assigned status: "30. АТНМ" to "33. ТМ".
bool TakesGoodsStatus(int subject)
{
    // Tested on the combo's code, not its index: "31. АТМ" gives 31 and enables the status, while
    // "27. Выдача ДС" gives 27 and disables it.
    return subject >= 30 && subject <= 33;
}

} // namespace

TfmFNOperation::TfmFNOperation(QWidget *parent) : TReportPage({24, 40}, "memResult", parent)
{
    // The left column holds the item sent by FNOperation; the right one holds the close sent by
    // FNCloseCheckEx and the cash sum.
    QList<TControlColumn> columns = Panel().Columns(2);
    TControlColumn &item = columns[0];
    edtName = item.Edit({"edtName", "Наименов.:", "Товар", 4096});
    edtPrice = item.Edit({"edtPrice", "Цена:", "100", 16});
    edtQuantity = item.Edit({"edtQuantity", "Кол-во:", "1", 25});
    chkDivisionalQuantity = item.Check({"chkDivisionalQuantity", "Дробное кол-во (ФФД 1.2):"});
    edtNumerator = item.Edit({"edtNumerator", "Числитель:", "1", 25, true});
    edtDenominator = item.Edit({"edtDenominator", "Знаменатель:", "1", 25, true});
    // CheckEdit returns the edit and stores its enabling box through the pointer; that box goes to
    // Summ1Enabled.
    edtSumm1Position = item.CheckEdit({"chkSumm1EnabledPosition", "Сумма:"}, {"edtSumm1Position", "Сумма:", "0", 16},
                                      &chkSumm1EnabledPosition);
    edtTaxValue = item.CheckEdit({"chbTaxValue", "Налог:"}, {"edtTaxValue", "Налог:", "0", 16}, &chbTaxValue);
    // The item sends this combo's code through ReadCode, while opening a receipt maps its index
    // through GetCheckType instead.
    cbCheckType = item.Combo({"cbCheckType", "Тип:"}, {"Приход", "Возврат прихода", "Расход", "Возврат расхода"},
                             TComboCode::IndexPlusOne);
    cbTax1 = item.Combo({"cbTax1", "Налог:"},
                        {"1. НДС 20%", "2. НДС 10%", "3. НДС 0%", "4. БЕЗ НДС", "5. НДС 20/120", "6. НДС 10/110",
                         "7. НДС 5%", "8. НДС 7%", "9. НДС 5/105", "10.НДС 7/107"},
                        TComboCode::IndexPlusOne);
    cbPaymentTypeSign = item.Combo({"cbPaymentTypeSign", "Призн. способа расч.:"},
                                   {"1. Предоплата 100%", "2. Частичная предоплата", "3. Аванс", "4. Полный расчет",
                                    "5. Частичный расчет и кредит", "6. Передача в кредит", "7. Оплата кредита"},
                                   TComboCode::IndexPlusOne);
    // The code is the entry's leading number, so the codes jump from 27 to 30, and
    // TakesGoodsStatus depends on those numbers.
    cbPaymentItemSign = item.Combo(
        {"cbPaymentItemSign", "Призн. предм. расч.:"},
        {"1. Товар", "2. Подакцизный товар", "3. Работа", "4. Услуга", "5. Ставка азартной игры",
         "6. Выигрыш азартной игры", "7. Лотерейный билет", "8. Выигрыш лотереи", "9. Предоставление РИД",
         "10. Платеж", "11. Агентское вознаграждение", "12. Выплата", "13. Иной предмет расчета",
         "14. Имущественное право", "15. Внереализационный доход", "16. Страховые взносы", "17. Торговый сбор",
         "18. Туристический налог", "19. Залог", "20. Расход", "21. Взносы на ОПС ИП", "22. Взносы на ОПС",
         "23. Взносы на ОМС ИП", "24. Взносы на ОМС", "25. Взносы на ОСС", "26. Платеж казино", "27. Выдача ДС",
         "30. АТНМ", "31. АТМ", "32. ТНМ", "33. ТМ"},
        TComboCode::Leading);
    cbMeasureUnit = item.Combo({"cbMeasureUnit", "Мера кол-ва (ФФД 1.2):"}, MeasureUnits, TComboCode::Leading);
    cbProductAssignedStatus = item.Combo(
        {"cbProductAssignedStatus", "Присв. статус товара:"},
        {"0. Автоматический выбор", "1. Штучный товар реализован", "2. Мерный товар в стадии реализации",
         "3. Штучный товар возвращен", "4. Часть товара возвращена", "5. Штучный товар, в стадии реализации",
         "6. Мерный товар, реализован", "255. Статус товара не изменился"},
        TComboCode::Leading);
    // The codes are given outright, one bit per system, and reach the driver as TaxType on close.
    cbTaxSystem = item.Combo({"cbTaxSystem", "СНО:"},
                             {{1, N_("ОСН")}, {2, N_("УСНД")}, {4, N_("УСНДМР")}, {16, N_("ЕСХН")}, {32, N_("ПСН")}});
    // Coded by index, so "0 отдел" sends 0 and "16 отдел" sends 16.
    cbDepartment = item.Combo({"cbDepartment", "Отдел:"},
                              {"0 отдел", "1 отдел", "2 отдел", "3 отдел", "4 отдел", "5 отдел", "6 отдел",
                               "7 отдел", "8 отдел", "9 отдел", "10 отдел", "11 отдел", "12 отдел", "13 отдел",
                               "14 отдел", "15 отдел", "16 отдел"},
                              TComboCode::Index);

    TControlColumn &close = columns[1];
    edtStringForPrint = close.Edit({"edtStringForPrint", "Текст:", "Строка для печати", 4096});
    edtSumm1 = close.Edit({"edtSumm1", "Наличн.:", "0", 16});
    edtSumm2 = close.Edit({"edtSumm2", "Безнал.:", "0", 16});
    edtSumm14 = close.Edit({"edtSumm14", "Аванс:", "0", 16});
    edtSumm15 = close.Edit({"edtSumm15", "Кредит:", "0", 16});
    edtSumm16 = close.Edit({"edtSumm16", "ВП:", "0", 16});
    // Order matters here: row i fills edtTaxValues[i], which the close sends as TaxValue i+1, and
    // the loop below runs over the array's ten slots.
    const TEditRow taxValues[] = {
        {"edtTaxValue1", "НДС 20%, сумма:", "0", 16},    {"edtTaxValue2", "НДС 10%, сумма:", "0", 16},
        {"edtTaxValue3", "НДС 0%, сумма:", "0", 16},     {"edtTaxValue4", "БЕЗ НДС, сумма:", "0", 16},
        {"edtTaxValue5", "НДС 20/120, сумма:", "0", 16}, {"edtTaxValue6", "НДС 10/110, сумма:", "0", 16},
        {"edtTaxValue7", "НДС 5%, сумма:", "0", 16},     {"edtTaxValue8", "НДС 7%, сумма:", "0", 16},
        {"edtTaxValue9", "НДС 5/105, сумма:", "0", 16},  {"edtTaxValue10", "НДС 7/107, сумма:", "0", 16}};
    for (size_t i = 0; i < edtTaxValues.size(); ++i)
        edtTaxValues[i] = close.Edit(taxValues[i]);
    chkAddTaxes = close.Check({"chkAddTaxes", "Передавать НДС: 5%, 7%, 5/105, 7/107  "});
    edtRoundingSumm = close.Edit({"edtRoundingSumm", "Округление до рубля, коп.:", "0", 100});

    using P = TfmFNOperation;
    using T = TTarvin;
    // ContinuePrint and RepeatDocument only call the driver; the other rows run the handlers
    // below.
    Panel().Buttons<P>(this, {
        {"btnFNOperation", "Добавить позицию v2", "FNOperation", &P::btnFNOperationClick},
        {"btnFNOperationAgent", "Добавить позицию v2 + Агент*", "FNOperation", &P::btnFNOperationAgentClick},
        {"btnFNCloseCheckEx", "Закрытие чека расширенное v2", "FNCloseCheckEx", &P::btnFNCloseCheckExClick},
        {"btnOpenCheck", "Открыть чек", "OpenCheck", &P::btnOpenCheckClick},
        {"btnFNOpenCorrectionReceipt", "Открыть чек коррекции", "FNOpenCheckCorrection",
         &P::btnFNOpenCorrectionReceiptClick},
        {"btnCancelCheck", "Адм. отмена чека", "SysAdminCancelCheck", &P::btnCancelCheckClick},
        {"btnFNGetClearableSumm", "Запрос необнуляемых сумм", "FNGetNonClearableSumm", &P::btnFNGetClearableSummClick},
        {"btnSubtotal", "Подытог чека", "CheckSubTotal", &P::btnSubtotalClick},
        {"btnCashIncome", "Внесение", "CashIncome", &P::btnCashIncomeClick},
        {"btnCashOutcome", "Выплата", "CashOutcome", &P::btnCashOutcomeClick},
        {"btnContinuePrint", "Продолжить печать", "ContinuePrint", CallOnly(&T::ContinuePrint)},
        {"btnRepeatDocument", "Печать копии последнего документа", "RepeatDocument", CallOnly(&T::RepeatDocument)},
        {"btnSummEx", "Расширен. типы оплат...", "", &P::btnSummExClick},
    }, 2);
    Panel().Label("*Данные агента указываются на закладке \"Агент\"");

    // Toggling the fraction switches which quantity fields are enabled, and a new item sign
    // decides again whether the goods status applies.
    connect(chkDivisionalQuantity, &QCheckBox::toggled, this, &TfmFNOperation::UpdateForm);
    connect(cbPaymentItemSign, &QComboBox::currentIndexChanged, this, &TfmFNOperation::UpdateGoodsStatus);
    // Sets the enabled states once before the page is first shown.
    UpdateForm();
}

void TfmFNOperation::showEvent(QShowEvent *event)
{
    // Runs on each show so that the enabled states match the boxes before the page appears.
    UpdateForm();
    TReportPage::showEvent(event);
}

void TfmFNOperation::UpdateForm()
{
    const bool divisional = chkDivisionalQuantity->isChecked();
    edtQuantity->setEnabled(!divisional);
    edtNumerator->setEnabled(divisional);
    edtDenominator->setEnabled(divisional);
    UpdateGoodsStatus();
}

void TfmFNOperation::UpdateGoodsStatus()
{
    // When this combo is disabled, SetItemProperties sends a status of 0.
    cbProductAssignedStatus->setEnabled(TakesGoodsStatus(cbPaymentItemSign->currentData().toInt()));
}

int TfmFNOperation::GetCheckType() const
{
    // Maps the combo's index, not its code: index 1 "Возврат прихода" gives 2 and index 2 "Расход"
    // gives 1, while no selection (-1) or an index past 3 gives 0.
    static constexpr int openingCodes[] = {0, 2, 1, 3};
    const int index = cbCheckType->currentIndex();
    return index >= 0 && index < 4 ? openingCodes[index] : 0;
}

// The item as FNOperation takes it. A field the driver cannot take is reported before the method
// is called; what was set before it stays set, as the register does not see it.
void TfmFNOperation::SetItemProperties()
{
    TDriver &d = Driver();
    d.TaxValueEnabled = chbTaxValue->isChecked();
    d.Summ1Enabled = chkSumm1EnabledPosition->isChecked();
    d.CheckType = ReadCode(cbCheckType);
    // The raw quantity text is checked before any sum is read, after the first three properties
    // are already set.
    CheckIntStr(edtQuantity->text(), QStringLiteral("Количество"));
    d.TaxValue = ReadSumm(edtTaxValue, QStringLiteral("TaxValue"));
    d.Tax1 = ReadCode(cbTax1);
    d.Summ1 = ReadSumm(edtSumm1Position, QStringLiteral("Summ1"));
    d.PaymentTypeSign = ReadCode(cbPaymentTypeSign);
    d.PaymentItemSign = ReadCode(cbPaymentItemSign);
    // For example, with "1. Товар" as the item sign the combo is disabled, so 0 is sent whatever
    // status it shows.
    d.ProductAssignedStatus = cbProductAssignedStatus->isEnabled() ? ReadCode(cbProductAssignedStatus) : 0;
    d.Department = ReadCode(cbDepartment);
    d.Price = ReadSumm(edtPrice, QStringLiteral("Price"));
    // Converted even when the fraction is sent instead: the register takes both.
    d.Quantity = ReadFloat(edtQuantity, QStringLiteral("Количество"));
    d.StringForPrinting = edtName->text();
    d.MeasureUnit = ReadCode(cbMeasureUnit);
    // The fraction goes as the raw texts of the two fields and is not checked on this page.
    d.DivisionalQuantity = chkDivisionalQuantity->isChecked();
    d.Numerator = edtNumerator->text();
    d.Denominator = edtDenominator->text();
}

void TfmFNOperation::btnFNOperationClick()
{
    Report([&](TMemoLines &) {
        SetItemProperties();
        // The result is not passed to Check here, unlike the agent variant, where the agent tags
        // follow the item.
        Driver().FNOperation();
    });
}

void TfmFNOperation::btnFNOperationAgentClick()
{
    Report([&](TMemoLines &) {
        SetItemProperties();
        Check(Driver().FNOperation());
        // The agent page is found through the owner; when there is no owner or no agent page, the
        // report throws after the item was already added.
        TfmFNAgent *agent = Owner() ? Owner()->PageByClass<TfmFNAgent>() : nullptr;
        if (!agent)
            throw Exception(QStringLiteral("Cannot find Agent page"));
        // Bound to the item whichever way the agent page sends its own buttons' tags.
        agent->SendAgentSignPosition();
        // The agent tags go in this order: sign, agent data, supplier INN, then supplier data.
        agent->SendAgentDataPosition();
        agent->SendSupplierINN();
        agent->SendSupplierDataPosition();
    });
}

void TfmFNOperation::UpdateExPayments()
{
    // Only slots 3 to 13 are filled, so FSumm keeps its number-indexed layout and slots 0 to 2
    // stay zero.
    for (int n = 3; n <= 13; ++n)
        FSumm[n] = fmExPayments().Summ(n);
}

void TfmFNOperation::btnFNCloseCheckExClick()
{
    Report([&](TMemoLines &lines) {
        // Takes the dialog's sums as they stand now, whether or not the dialog was opened since
        // the last close.
        UpdateExPayments();
        TDriver &d = Driver();
        d.Summ1 = ReadSumm(edtSumm1, QStringLiteral("Summ1"));
        d.Summ2 = ReadSumm(edtSumm2, QStringLiteral("Summ2"));
        static constexpr TDispId dialogSums[] = {D::Summ3, D::Summ4,  D::Summ5,  D::Summ6, D::Summ7, D::Summ8,
                                                 D::Summ9, D::Summ10, D::Summ11, D::Summ12, D::Summ13};
        // dialogSums starts at Summ3, so n maps to slot n-3: n=3 sets Summ3 from FSumm[3], and
        // n=13 sets Summ13 from dialogSums[10].
        for (int n = 3; n <= 13; ++n)
            d.SetOleVariantProp(dialogSums[n - 3], OleVariant(FSumm[n]));
        d.Summ14 = ReadSumm(edtSumm14, QStringLiteral("Summ14"));
        d.Summ15 = ReadSumm(edtSumm15, QStringLiteral("Summ15"));
        d.Summ16 = ReadSumm(edtSumm16, QStringLiteral("Summ16"));
        static constexpr TDispId taxValues[] = {D::TaxValue1, D::TaxValue2, D::TaxValue3, D::TaxValue4, D::TaxValue5,
                                                D::TaxValue6, D::TaxValue7, D::TaxValue8, D::TaxValue9, D::TaxValue10};
        // Error names follow the field number, so i=0 reads edtTaxValue1 and names it TaxValue1.
        for (size_t i = 0; i < edtTaxValues.size(); ++i)
            d.SetOleVariantProp(taxValues[i], OleVariant(ReadSumm(edtTaxValues[i], QStringLiteral("TaxValue%1").arg(i + 1))));
        d.AddTaxesEnabled = chkAddTaxes->isChecked();
        // The rounding is an integer, in kopecks according to the field's caption.
        d.RoundingSumm = ReadInt(edtRoundingSumm);
        d.TaxType = ReadCode(cbTaxSystem);
        d.StringForPrinting = edtStringForPrint->text();
        // A nonzero result ends the report with no lines; the change, document number and fiscal
        // sign are read only after a zero result.
        if (d.FNCloseCheckEx() != 0)
            return;
        lines.Add(QStringLiteral("Сдача: ") + d.AmountToStr(d.Change()));
        lines.Add(QStringLiteral("№ ФД : ") + Unsigned(d.DocumentNumber()));
        lines.Add(QStringLiteral("ФП   : ") + Unsigned(d.FiscalSign()));
    });
}

void TfmFNOperation::btnOpenCheckClick()
{
    Report([&](TMemoLines &) {
        TDriver &d = Driver();
        // Uses GetCheckType, not the combo's code, because opening numbers the receipt types
        // differently from the item.
        d.CheckType = GetCheckType();
        d.OpenCheck();
    });
}

void TfmFNOperation::btnFNOpenCorrectionReceiptClick()
{
    Report([&](TMemoLines &) {
        TDriver &d = Driver();
        d.CheckType = GetCheckType();
        d.FNOpenCheckCorrection();
    });
}

void TfmFNOperation::btnCancelCheckClick()
{
    Report([&](TMemoLines &) {
        TDriver &d = Driver();
        d.SysAdminCancelCheck();
        // The result of the cancel is not checked, and OperationBlockFirstString is set back to 0
        // either way.
        d.OperationBlockFirstString = 0;
    });
}

// The four sums as the properties hold them, also when the request failed.
void TfmFNOperation::btnFNGetClearableSummClick()
{
    Report([&](TMemoLines &lines) {
        TDriver &d = Driver();
        d.FNGetNonClearableSumm();
        const Currency sums[] = {d.Summ1(), d.Summ2(), d.Summ3(), d.Summ4()};
        for (int i = 0; i < 4; ++i)
            lines.Add(QStringLiteral("Сумма %1: ").arg(i + 1) + SummText(sums[i]));
    });
}

void TfmFNOperation::btnSubtotalClick()
{
    Report([&](TMemoLines &lines) {
        TDriver &d = Driver();
        // The subtotal comes back in Summ1 and is shown through AmountToStr.
        Check(d.CheckSubTotal());
        lines.Add(QStringLiteral("Подытог чека: ") + d.AmountToStr(d.Summ1()));
    });
}

void TfmFNOperation::CashInOut(int (TTarvin::*method)())
{
    RunAction(this, [&] {
        TDriver &d = Driver();
        // The cash sum is the close column's cash payment field, so one field serves both; its
        // text is checked before it is read.
        CheckIntStr(edtSumm1->text(), QStringLiteral("Сумма 1"));
        d.Summ1 = ReadSumm(edtSumm1, QStringLiteral("Summ1"));
        (d.*method)();
    });
}

void TfmFNOperation::btnCashIncomeClick()
{
    // Cash in and cash out differ only in the driver method that CashInOut calls through the
    // member pointer.
    CashInOut(&TTarvin::CashIncome);
}

void TfmFNOperation::btnCashOutcomeClick()
{
    CashInOut(&TTarvin::CashOutcome);
}

void TfmFNOperation::btnSummExClick()
{
    // The dialog's sums are not read here; the close reads them through UpdateExPayments.
    RunHandler(this, [] { ExecModal(&fmExPayments()); });
}
