/*
 * Runs a receipt stress test. The page's settings are read into TTestReceiptParams. For each
 * shift, a number of receipts are opened, filled with FNOperation items, subtotalled and closed
 * with FNCloseCheckEx, and the shift is then optionally closed with a report. Each listed value
 * has an apply type: the exact value, a random draw from a fixed range, or a value cycled by
 * receipt number through GetCycleValue. FState holds the shift and receipt counts and the start
 * time, and UpdatePage shows them. FLoop is set only during a run, and StopFlag checks it between
 * steps. The port stays locked for the whole run, and a receipt left open by a stopped run is
 * cancelled by the next start.
 */
#include "fmuTestMultiReceipt.h"

#include "BusyRepeat.h"
#include "Clock.h"
#include "DateTimeText.h"
#include "Exceptions.h"
#include "FieldReaders.h"
#include "PageLoop.h"
#include "PortLock.h"
#include "TestReceiptPages.h"
#include "bench/core/untDriver.h"
#include "gnugettext.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSpinBox>

#include <array>
#include <bit>
#include <cmath>

namespace {

namespace D = TarvinDispId;

// Item names are cut to this length before printing, and the name edit is limited to it too.
constexpr int NameLength = 128;
// The ranges of the random values.
constexpr int RandomReceipts = 100;
// ApplyValue draws random values from 1 to the bound, so three receipt types give types 1 to 3.
constexpr int RandomItems = 20;
constexpr int RandomReceiptTypes = 3;  // a return of expense is never drawn
// Random departments are drawn separately, from 0 to 15.
constexpr int Departments = 16;
constexpr int Taxes = 6;
constexpr int ItemTypes = 7;
// Random payment types reach Summ1 to Summ16 only, out of the twenty sums.
constexpr int PaymentTypes = 16;
// Random barcodes run from 0 to this value inclusive.
constexpr int LastBarCode = 1234567889;
// "ОСН", "УСН доход", "УСН доход - расход", "ЕНВД", or none.
constexpr std::array<int, 5> RandomSNO = {0, 1, 2, 4, 8};

// The index of each entry is its code, and those codes are compared with atExact, atRandom and
// atCyclic.
const char *const ApplyTypes[] = {"Точное значение", "Случайное значение", "Перебирать до"};

// SetPaymentType clears all twenty sums before it pays into one of them.
constexpr TDispId PaymentSums[] = {D::Summ1,  D::Summ2,  D::Summ3,  D::Summ4,  D::Summ5,  D::Summ6,  D::Summ7,
                                   D::Summ8,  D::Summ9,  D::Summ10, D::Summ11, D::Summ12, D::Summ13, D::Summ14,
                                   D::Summ15, D::Summ16, D::Summ17, D::Summ18, D::Summ19, D::Summ20};
// All ten tax values are cleared before each receipt is closed.
constexpr TDispId TaxValues[] = {D::TaxValue1, D::TaxValue2, D::TaxValue3, D::TaxValue4, D::TaxValue5,
                                 D::TaxValue6, D::TaxValue7, D::TaxValue8, D::TaxValue9, D::TaxValue10};

// A read-only field for the run's progress, filled by UpdatePage.
QLineEdit *ProgressField(TControlColumn &column, const char *name, const char *label)
{
    QLineEdit *edit = column.Edit({name, label});
    edit->setReadOnly(true);
    return edit;
}

// The position of the subject's code in the list, from 1.
int ItemSignPosition(int code)
{
    const auto signs = ItemSigns();
    for (size_t i = 0; i < signs.size(); ++i)
        if (signs[i].Code == code)
            return int(i) + 1;
    // A code missing from the list counts as the first position, so a cycle then covers just the
    // top entry.
    return 1;
}

} // namespace

TfmTestMultiReceipt::TfmTestMultiReceipt(QWidget *parent) : TPage(parent), FLayout(this)
{
    TControlColumn &panel = FLayout.Panel();
    TControlColumn params = panel.Group("gbParams", "Параметры");
    // Each list of values with its apply type under it; the apply type's errors name the values' field.
    auto applyType = [&](const char *name, QComboBox *values) {
        QComboBox *combo = params.Combo({name}, std::span<const char *const>(ApplyTypes), TComboCode::Index);
        SetFieldName(combo, FieldName(values));
        return combo;
    };
    // The codes are 1 to 4, which is the index plus one.
    cbReceiptType = params.Combo({"cbReceiptType", "Тип чека:"},
                                 {"приход", "возврат прихода", "расход", "возврат расхода"}, TComboCode::IndexPlusOne);
    cbReceipTypeApplyType = applyType("cbReceipTypeApplyType", cbReceiptType);
    // The code equals the index, so departments run from 0 to 15.
    cbDepartment = params.Combo({"cbDepartment", "Отдел:"},
                                {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15"},
                                TComboCode::Index);
    cbDepartmentApplyType = applyType("cbDepartmentApplyType", cbDepartment);
    edtQuantity = params.Edit({"edtQuantity", "Количество:", "1"});
    chbRandomQuantity = params.Check({"chbRandomQuantity", "Случайное количество"});
    edtPrice = params.Edit({"edtPrice", "Цена:", "100"});
    chbRandomPrice = params.Check({"chbRandomPrice", "Случайная цена"});
    seOperationCount = params.Spin({"seOperationCount", "Операций в чеке:", 1, MaxTestCount, 1});
    chbRandomOperationCount = params.Check({"chbRandomOperationCount", "Случайное количество операций"});
    seReceiptCount = params.Spin({"seReceiptCount", "Количество чеков:", 1, MaxTestCount, 1});
    chbRandomReceiptCount = params.Check({"chbRandomReceiptCount", "Случайное количество чеков"});
    chbCloseDay = params.Check({"chbCloseDay", "Закрывать смену"});
    seDayCount = params.Spin({"seDayCount", "Количество смен:", 1, MaxTestCount, 1});
    chbUnlimitedDayCount = params.Check({"chbUnlimitedDayCount", "Бесконечное количество смен"});
    // The index is stored as a code; ReadParams adds one before passing it to SetSNO.
    cbSNO = params.Combo({"cbSNO", "СНО:"}, {"ОСН", "УСН доход", "УСН доход - расход", "ЕНВД", "ЕСХН", "Патент"},
                         TComboCode::Index);
    cbSNOApplyType = applyType("cbSNOApplyType", cbSNO);
    cbPaymentType = params.Combo({"cbPaymentType", "Тип оплаты:"},
                                 {"1 - наличные", "2 - безналичные", "3 - иной тип оплаты", "4 - иной тип оплаты",
                                  "5 - иной тип оплаты", "6 - иной тип оплаты", "7 - иной тип оплаты",
                                  "8 - иной тип оплаты", "9 - иной тип оплаты", "10 - иной тип оплаты",
                                  "11 - иной тип оплаты", "12 - иной тип оплаты", "13 - иной тип оплаты",
                                  "14 - аванс", "15 - кредит", "16 - встречн. предост."},
                                 TComboCode::IndexPlusOne);
    cbPaymentApplyType = applyType("cbPaymentApplyType", cbPaymentType);
    edtPositionName = params.Edit({"edtPositionName", "Наименов. позиции:", "Товар", NameLength});
    chkPositionAddNumber = params.Check({"chkPositionAddNumber", "Добавить номер", true});
    cbTax = params.Combo({"cbTax", "НДС:"}, {"НДС 20%", "НДС 10%", "НДС 0%", "БЕЗ НДС", "НДС 20/120", "НДС 10/110"},
                         TComboCode::IndexPlusOne);
    cbTaxApplyType = applyType("cbTaxApplyType", cbTax);
    cbItemType = params.Combo({"cbItemType", "Способ. расч.:"},
                              {"1. Предоплата 100%", "2. Частичная предоплата", "3. Аванс", "4. Полный расчет",
                               "5. Частичный расчет и кредит", "6. Передача в кредит", "7. Оплата кредита"},
                              TComboCode::IndexPlusOne);
    cbItemTypeApplyType = applyType("cbItemTypeApplyType", cbItemType);
    // Filled from ItemSigns, with each entry's data set to its subject code, which ReadCode
    // returns.
    cbItemSign = params.Combo({"cbItemSign", "Предм. расч.:"}, std::initializer_list<TComboItem>{});
    for (const TComboItem &sign : ItemSigns())
        cbItemSign->addItem(QString::fromUtf8(sign.Text), sign.Code);
    cbItemSignApplyType = applyType("cbItemSignApplyType", cbItemSign);
    chkGetExchangeStatus = panel.Check({"chkGetExchangeStatus", "Запрашивать док. и статус обмена"});

    using P = TfmTestMultiReceipt;
    panel.Buttons<P>(this, {
        {"btnStart", "Начать", "FNOperation", &P::btnStartClick},
        {"btnStop", "Прервать", "", nullptr},
    }, 2);
    btnStop = findChild<QPushButton *>(QStringLiteral("btnStop"));
    edtDayCount = ProgressField(panel, "edtDayCount", "Количество смен:");
    edtRecCount = ProgressField(panel, "edtRecCount", "Количество чеков:");
    edtTimeLeft = ProgressField(panel, "edtTimeLeft", "Прошло:");

    // Every toggle and apply-type change refreshes which fields can be edited.
    for (QCheckBox *box : {chbRandomQuantity, chbRandomPrice, chbRandomOperationCount, chbRandomReceiptCount,
                           chbCloseDay, chbUnlimitedDayCount})
        connect(box, &QCheckBox::toggled, this, &P::OnUpdatePage);
    for (QComboBox *combo : {cbReceipTypeApplyType, cbDepartmentApplyType, cbSNOApplyType, cbPaymentApplyType,
                             cbTaxApplyType, cbItemTypeApplyType, cbItemSignApplyType})
        connect(combo, &QComboBox::currentIndexChanged, this, &P::OnUpdatePage);
    OnUpdatePage();
}

// The enabled state is refreshed each time the page is shown.
void TfmTestMultiReceipt::showEvent(QShowEvent *event)
{
    OnUpdatePage();
    TPage::showEvent(event);
}

void TfmTestMultiReceipt::OnUpdatePage()
{
    const std::pair<QComboBox *, QComboBox *> lists[] = {
        {cbReceiptType, cbReceipTypeApplyType}, {cbDepartment, cbDepartmentApplyType}, {cbSNO, cbSNOApplyType},
        {cbTax, cbTaxApplyType},                {cbItemType, cbItemTypeApplyType},     {cbItemSign, cbItemSignApplyType},
        {cbPaymentType, cbPaymentApplyType}};
    // A value list is disabled only when its values are drawn at random.
    for (const auto &[values, apply] : lists)
        values->setEnabled(apply->currentIndex() != atRandom);
    const std::pair<QWidget *, QCheckBox *> fields[] = {{edtQuantity, chbRandomQuantity},
                                                        {edtPrice, chbRandomPrice},
                                                        {seOperationCount, chbRandomOperationCount},
                                                        {seReceiptCount, chbRandomReceiptCount}};
    for (const auto &[field, random] : fields)
        field->setEnabled(!random->isChecked());
    // A day count applies only when shifts are closed and their number is limited.
    seDayCount->setEnabled(chbCloseDay->isChecked() && !chbUnlimitedDayCount->isChecked());
    chbUnlimitedDayCount->setEnabled(chbCloseDay->isChecked());
}

void TfmTestMultiReceipt::UpdatePage()
{
    // Elapsed time advances only during a run; afterwards the last figure stays.
    if (FLoop)
        FElapsed = GetTickCount() - FState.StartTime;
    if (FElapsed < 0)
        return;  // no run yet: the fields stay empty
    // The elapsed milliseconds are added to midnight, so 90000 ms becomes the time 00:01:30 before
    // formatting.
    edtTimeLeft->setText(TimeToStr(QTime(0, 0).addMSecs(int(FElapsed))));
    edtDayCount->setText(QString::number(FState.DayCount));
    edtRecCount->setText(QString::number(FState.RecCount));
}

TTestReceiptParams TfmTestMultiReceipt::ReadParams() const
{
    TTestReceiptParams p;
    p.ReceiptType = ReadCode(cbReceiptType);
    p.Department = ReadCode(cbDepartment);
    p.DepartmentApplyType = ReadCode(cbDepartmentApplyType);
    p.Quantity = ReadFloat(edtQuantity);
    p.RandomQuantity = chbRandomQuantity->isChecked();
    p.Price = ReadSumm(edtPrice);
    p.RandomPrice = chbRandomPrice->isChecked();
    p.OperationCount = seOperationCount->value();
    p.RandomOperationCount = chbRandomOperationCount->isChecked();
    p.ReceiptCount = seReceiptCount->value();
    p.RandomReceiptCount = chbRandomReceiptCount->isChecked();
    p.CloseDay = chbCloseDay->isChecked();
    p.DayCount = seDayCount->value();
    p.UnlimitedDayCount = chbUnlimitedDayCount->isChecked();
    p.PaymentApplyType = ReadCode(cbPaymentApplyType);
    p.PaymentType = ReadCode(cbPaymentType);
    // The "ОСН" entry, index 0, becomes SetSNO(1); the result is what the SNO code stores.
    p.SNO = quint8(SetSNO(ReadCode(cbSNO) + 1));
    p.SNOApplyType = ReadCode(cbSNOApplyType);
    p.PositionName = edtPositionName->text();
    p.PositionAddNumber = chkPositionAddNumber->isChecked();
    p.Tax = ReadCode(cbTax);
    p.TaxApplyType = ReadCode(cbTaxApplyType);
    p.ReceiptTypeApplyType = ReadCode(cbReceipTypeApplyType);
    p.ItemType = ReadCode(cbItemType);
    p.ItemSign = ReadCode(cbItemSign);
    p.ItemTypeApplyType = ReadCode(cbItemTypeApplyType);
    p.ItemSignApplyType = ReadCode(cbItemSignApplyType);
    // Department "0" is the only value a cycle cannot count up to.
    if (p.DepartmentApplyType == atCyclic && p.Department == 0)
        throw Exception(GetRes("Нет значений для перебора в поле \"%1\"").arg(FieldName(cbDepartment)));
    return p;
}

void TfmTestMultiReceipt::btnStartClick()
{
    // The port lock object lives across the whole loop, and the run takes the lock once its
    // settings are read.
    TPortLock port(this);
    RunLoop(this, btnStop, [&](TPageLoop &loop) { Run(loop, port); }, TPageLoop::THold::Shared);
    port.Unlock();
}

void TfmTestMultiReceipt::Run(TPageLoop &loop, TPortLock &port)
{
    // Both counters restart at zero, and the start time is taken now.
    FState = {0, 0, GetTickCount()};
    // A set FSeed makes runs repeatable; without one, the current time seeds the generator.
    FRandom.seed(FSeed ? *FSeed : quint32(Now().toMSecsSinceEpoch()));
    // Bad settings are reported before the register is touched.
    FParams = ReadParams();
    // Without shift closing, one pass of receipts is printed: CloseDay off with DayCount 5 still
    // gives one pass.
    const bool unlimited = FParams.CloseDay && FParams.UnlimitedDayCount;
    const int days = FParams.CloseDay ? FParams.DayCount : 1;
    TDriver &d = Driver();
    // While FLoop is set, UpdatePage measures elapsed time and StopFlag can see a stop request.
    FLoop = &loop;
    // The run's last figures shown however it ends.
    const auto shown = qScopeGuard([this] {
        UpdatePage();
        FLoop = nullptr;
    });
    Check(port.Lock());
    Check(d.GetECRStatus());
    // A receipt a stopped or failed run left open.
    if (d.ECRMode() == ReceiptOpenMode)
        Check(d.SysAdminCancelCheck());
    Check(d.WaitForPrinting());
    // The starting document number is advanced once per receipt and once per shift report, so that
    // each receipt can be found afterwards.
    if (chkGetExchangeStatus->isChecked()) {
        Check(d.FNGetStatus());
        FCurrentDocumentNumber = d.DocumentNumber();
    }
    FState.DayCount = 0;
    for (;;) {
        // A stop is checked before every shift.
        if (StopFlag())
            throw EAbort();
        if (!unlimited && FState.DayCount >= days)
            break;
        PrintDay();
        ++FState.DayCount;
    }
}

bool TfmTestMultiReceipt::StopFlag() const
{
    return FLoop && FLoop->Stopped();
}

int TfmTestMultiReceipt::ApplyValue(int applyType, int exact, int randomMax, int receipt)
{
    switch (applyType) {
    case atRandom:
        // Draws from 1 to randomMax inclusive; a bound of 3 gives 1, 2 or 3.
        return FRandom.bounded(1, randomMax + 1);
    case atCyclic:
        return GetCycleValue(receipt, exact);
    default:
        return exact;
    }
}

void TfmTestMultiReceipt::PrintDay()
{
    if (StopFlag())
        throw EAbort();
    TDriver &d = Driver();
    // A random receipt count runs from 1 to RandomReceipts.
    const int count = FParams.RandomReceiptCount ? FRandom.bounded(1, RandomReceipts + 1) : FParams.ReceiptCount;
    for (int i = 1; i <= count; ++i) {
        PrintReceipt(i, ApplyValue(FParams.ReceiptTypeApplyType, FParams.ReceiptType, RandomReceiptTypes, i));
        ++FState.RecCount;
        UpdatePage();
        // The loop advances once after each receipt, as well as after each item.
        FLoop->Step();
    }
    if (FParams.CloseDay) {
        Check(RepeatWhileBusy([&] { return d.PrintReportWithCleaning(); }));
        // The shift report counts as a document too, so the number kept for lookups moves past it.
        ++FCurrentDocumentNumber;
    }
    Check(d.WaitForPrinting());
}

void TfmTestMultiReceipt::PrintReceipt(int receipt, int receiptType)
{
    TDriver &d = Driver();
    // Opening the receipt uses the converted type, while each item gets the type itself.
    d.CheckType = CheckTypeToOldType(receiptType);
    Check(d.OpenCheck());
    const int count = FParams.RandomOperationCount ? FRandom.bounded(1, RandomItems + 1) : FParams.OperationCount;
    for (int j = 1; j <= count; ++j) {
        // A stop leaves the receipt open: the next start cancels it.
        if (StopFlag())
            throw EAbort();
        PrintReceiptItem(j, receipt, receiptType);
    }
    // "Чек #n " is the text sent with the subtotal command.
    d.StringForPrinting = QStringLiteral("%1 #%2 ").arg(GetRes("Чек")).arg(receipt);
    Check(RepeatWhileBusy([&] { return d.CheckSubTotal(); }));
    // Summ1, read after the subtotal, is the receipt's total, and all of it is paid in one payment
    // type.
    SetPaymentType(d.Summ1(), receipt);
    d.Tax1 = 0;
    d.Tax2 = 0;
    d.Tax3 = 0;
    d.Tax4 = 0;
    d.RoundingSumm = 0;
    for (TDispId id : TaxValues)
        d.SetCurrencyProp(id, Currency());
    d.DiscountOnCheck = 0;
    switch (FParams.SNOApplyType) {
    case atRandom:
        d.TaxType = RandomSNO[FRandom.bounded(int(RandomSNO.size()))];
        break;
    case atCyclic:
        // The flag is turned into its position before cycling: a flag of 4 gives countr_zero 2,
        // plus one is position 3. The cycled position is then turned back into a flag through
        // SetSNO.
        d.TaxType = SetSNO(GetCycleValue(receipt, std::countr_zero(unsigned(FParams.SNO)) + 1));
        break;
    default:
        d.TaxType = FParams.SNO;
        break;
    }
    // Repeated on 80 like every other command here: the register's busy answer.
    Check(RepeatWhileBusy([&] { return d.FNCloseCheckEx(); }));
    if (chkGetExchangeStatus->isChecked()) {
        // Each closed receipt takes the next document number, which is then located and its
        // exchange status requested.
        d.DocumentNumber = ++FCurrentDocumentNumber;
        Check(d.FNFindDocument());
        Check(d.FNGetInfoExchangeStatus());
    }
    Check(d.WaitForPrinting());
}

void TfmTestMultiReceipt::PrintReceiptItem(int item, int receipt, int receiptType)
{
    TDriver &d = Driver();
    if (FParams.RandomPrice)
        d.Price = Currency::FromRaw(std::llround((FRandom.generateDouble() * 1000 + 1) * Currency::Scale));
    else
        d.Price = FParams.Price;
    // A random quantity runs from 1 up to just under 11.
    d.Quantity = FParams.RandomQuantity ? FRandom.generateDouble() * 10 + 1 : FParams.Quantity;
    // Random departments are drawn from 0 to 15, not from ApplyValue's 1 to 16, so department 0
    // can be drawn.
    d.Department = FParams.DepartmentApplyType == atRandom
                       ? FRandom.bounded(Departments)
                       : ApplyValue(FParams.DepartmentApplyType, FParams.Department, Departments, receipt);
    d.Tax1 = ApplyValue(FParams.TaxApplyType, FParams.Tax, Taxes, receipt);
    d.PaymentTypeSign = ApplyValue(FParams.ItemTypeApplyType, FParams.ItemType, ItemTypes, receipt);
    const auto signs = ItemSigns();
    switch (FParams.ItemSignApplyType) {
    case atRandom:
        // A random subject can be any entry in the list.
        d.PaymentItemSign = signs[FRandom.bounded(quint32(signs.size()))].Code;
        break;
    case atCyclic:
        // From the top of the list down to the chosen subject.
        d.PaymentItemSign = signs[GetCycleValue(receipt, ItemSignPosition(FParams.ItemSign)) - 1].Code;
        break;
    default:
        d.PaymentItemSign = FParams.ItemSign;
        break;
    }
    d.Tax2 = 0;
    d.Tax3 = 0;
    d.Tax4 = 0;
    d.Summ1 = Currency();
    d.Summ2 = Currency();
    d.BarCode = QString::number(FRandom.bounded(LastBarCode + 1));
    d.Summ1Enabled = false;
    d.TaxValueEnabled = false;
    d.CheckType = receiptType;
    const QString name = FParams.PositionAddNumber
                             ? QString::number(item) + QLatin1Char(' ') + FParams.PositionName
                             : FParams.PositionName;
    // The number prefix counts toward the length limit, so a long name loses its tail.
    d.StringForPrinting = name.left(NameLength);
    Check(RepeatWhileBusy([&] { return d.FNOperation(); }));
    // The loop advances once after each item.
    FLoop->Step();
}

void TfmTestMultiReceipt::SetPaymentType(Currency total, int receipt)
{
    TDriver &d = Driver();
    // All twenty sums are cleared, so a sum from the previous receipt cannot carry over.
    for (TDispId id : PaymentSums)
        d.SetCurrencyProp(id, Currency());
    // The exact type is the one the list shows at this receipt, not at the start: the page stays usable
    // while it runs, and a type chosen meanwhile pays the next receipts.
    const int exact = FParams.PaymentApplyType == atExact ? ReadCode(cbPaymentType) : FParams.PaymentType;
    const int k = ApplyValue(FParams.PaymentApplyType, exact, PaymentTypes, receipt);
    // The type is from 1 to 16 and picks the sum: type 2 puts the whole total in Summ2.
    d.SetCurrencyProp(PaymentSums[k - 1], total);
}
