/*
 * Builds the receipt page. The left column holds payment sums, tax groups, discount and closing
 * fields and three read-only result boxes; the right column holds the item's fields and two type
 * lists; a grid of command buttons sits below. Each button copies the fields it needs into driver
 * properties and calls one TTarvin method inside RunAction. ItemCommand, CashInOut and
 * CancelCommand group the buttons that share inputs. The closing handlers fill the change,
 * subtotal or KPK box only when the call returned 0 and clear it otherwise. UpdatePage renames the
 * storno and cancel buttons when model parameter 31 reads 3, and sums 5 to 16 come from the
 * fmExPayments2 dialog.
 */
#include "fmuReceipt.h"

#include "BenchDialogs.h"
#include "FieldReaders.h"
#include "ModalDialogs.h"
#include "bench/core/untDriver.h"
#include "fmuExpayments2.h"
#include "gnugettext.h"
#include "untUtil.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include <limits>

namespace {

namespace D = TarvinDispId;

// Minimum design width of the page; the height given is 0.
constexpr int ReceiptPageWidth = 551;
// Model parameter 31: what the register's receipts are; 3 takes corrections in place of storno.
constexpr int ReceiptKindParam = 31;
// The only value of parameter 31 that switches the buttons to their correction names.
constexpr int CorrectionReceipts = 3;

// NoMin and NoMax leave the department, number, ware code and excise spins open to the full int
// range.
constexpr int NoMin = std::numeric_limits<int>::min();
constexpr int NoMax = std::numeric_limits<int>::max();

// Read by index, so "нет" gives tax group 0, "1 группа" gives 1, and so on up to 6.
const char *const TaxGroups[] = {"нет", "1 группа", "2 группа", "3 группа", "4 группа", "5 группа", "6 группа"};

// A list that opens as wide as its widest item, with nothing chosen until the user chooses.
void PrepareTypeList(QComboBox *combo)
{
    // An index of -1 shows an empty list until the user picks a type.
    combo->setCurrentIndex(-1);
    OpenAsWideAsItsItems(combo);
}

// Marks a result box as read-only and paints its base with the window colour, so it looks
// different from the editable boxes.
void MakeReadOnly(QLineEdit *edit)
{
    edit->setReadOnly(true);
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Window));
    edit->setPalette(palette);
}

} // namespace

TfmReceipt::TfmReceipt(QWidget *parent) : TPage(parent), FLayout(this)
{
    SetDesignMinimumSize({ReceiptPageWidth, 0});
    QList<TControlColumn> columns = FLayout.Panel().Columns(2);
    TControlColumn &close = columns[0];
    const TEditRow summs[] = {{"edtSumm1", "Сумма1:", "0", 16}, {"edtSumm2", "Сумма2:", "0", 16},
                              {"edtSumm3", "Сумма3:", "0", 16}, {"edtSumm4", "Сумма4:", "0", 16}};
    const TComboRow taxes[] = {{"cbTax1", "Налог1:"}, {"cbTax2", "Налог2:"}, {"cbTax3", "Налог3:"}, {"cbTax4", "Налог4:"}};
    // Both row arrays hold four entries and are indexed by the sizes of edtSumms and cbTaxes, so
    // those member arrays must not grow beyond four.
    for (size_t i = 0; i < edtSumms.size(); ++i)
        edtSumms[i] = close.Edit(summs[i]);
    for (size_t i = 0; i < cbTaxes.size(); ++i)
        cbTaxes[i] = close.Combo(taxes[i], std::span<const char *const>(TaxGroups), TComboCode::Index);
    edtDiscountOnCheck = close.Edit({"edtDiscountOnCheck", "Скидка на чек,%", "0", 100});
    edtStringForPrint = close.Edit({"edtStringForPrint", "Строка:", "Строка для печати", 4096});
    edtDiscountValue = close.Edit({"edtDiscountValue", "Абс. скидка (Бел.):", "0", 25});
    edtChargeValue = close.Edit({"edtChargeValue", "Абс. надбавка (Бел.):", "0", 25});
    // Index 0, "без номера", means unnumbered; UpdateNumber enables the number spin only for
    // indexes 1 and 2.
    cbNumber = close.Combo({"cbNumber", "Номер:"}, {"без номера", "№ ТРК", "№ счета"}, TComboCode::Index);
    seNumber = close.Spin({"seNumber", "Исп. номер:", NoMin, NoMax, 0});
    edtCheckSubTotal = close.Edit({"edtCheckSubTotal", "Подытог:"});
    edtChange = close.Edit({"edtChange", "Сдача"});
    edtKPKStr = close.Edit({"edtKPKStr", "КПК:"});
    // Only the handlers write to these three boxes, after a successful subtotal or close.
    for (QLineEdit *result : {edtCheckSubTotal, edtChange, edtKPKStr})
        MakeReadOnly(result);

    TControlColumn &item = columns[1];
    edtName = item.Edit({"edtName", "Название:", "Булка", 4096});
    edtPrice = item.Edit({"edtPrice", "Цена:", "100", 16});
    edtQuantity = item.Edit({"edtQuantity", "Кол-во:", "1", 25});
    seDepartment = item.Spin({"seDepartment", "Отдел:", NoMin, NoMax, 1});
    cbUseWareCode = item.Check({"cbUseWareCode", "Исп. код товара"});
    edtWareCode = item.Spin({"edtWareCode", "Код товара:", NoMin, NoMax, 1});
    // Each item carries an explicit code, 0 to 3, and ReadCode returns that code, not the
    // position.
    cbCheckType = item.Combo({"cbCheckType", "Тип:"}, {{0, N_("Продажа")}, {1, N_("Покупка")},
                                                       {2, N_("Возврат продажи")}, {3, N_("Возврат покупки")}});
    // The codes are not contiguous, 0–3 for plain operations and 16–19 for their storno forms,
    // which is why each item carries its code.
    cbOperationType = item.Combo({"cbOperationType", "Операция:"},
                                 {{0, N_("Продажа")}, {1, N_("Покупка")}, {2, N_("Возврат продажи")},
                                  {3, N_("Возврат покупки")}, {16, N_("Сторно продажи")}, {17, N_("Сторно покупки")},
                                  {18, N_("Сторно возврата продажи")}, {19, N_("Сторно возврата покупки")}});
    seExciseCode = item.Spin({"seExciseCode", "Акциз:", NoMin, NoMax, 1});
    edtBarcode = item.Edit({"edtBarcode", "Штрихкод:", "0"});
    PrepareTypeList(cbCheckType);
    PrepareTypeList(cbOperationType);

    using P = TfmReceipt;
    using T = TTarvin;
    using TMethod = int (T::*)();
    // Each helper turns a driver method into a button handler that goes through the matching
    // member: item fields, cash sum, cancel reset, or a plain call.
    const auto itemCommand = [](TMethod method) { return [method](P &page) { page.ItemCommand(method); }; };
    const auto cash = [](TMethod method) { return [method](P &page) { page.CashInOut(method); }; };
    const auto cancel = [](TMethod method) { return [method](P &page) { page.CancelCommand(method); }; };
    const auto call = [](TMethod method) {
        return [method](P &page) { RunAction(&page, [method] { (Driver().*method)(); }); };
    };
    FLayout.Panel().Buttons<P>(this, {
        {"btnSale", "Продажа", "Sale", itemCommand(&T::Sale)},
        {"btnBuy", "Покупка", "Buy", itemCommand(&T::Buy)},
        {"btnReturnSale", "Возврат продажи", "ReturnSale", itemCommand(&T::ReturnSale)},
        {"btnReturnBuy", "Возврат покупки", "ReturnBuy", itemCommand(&T::ReturnBuy)},
        {"btnStorno", "Сторно", "Storno", itemCommand(&T::Storno)},
        {"btnSaleEx", "Продажа (Точно)", "SaleEx", itemCommand(&T::SaleEx)},
        {"btnCharge", "Надбавка", "Charge", itemCommand(&T::Charge)},
        {"btnStornoCharge", "Сторно надбавки", "StornoCharge", itemCommand(&T::StornoCharge)},
        {"btnDiscount", "Скидка", "Discount", itemCommand(&T::Discount)},
        {"btnStornoDiscount", "Сторно скидки", "StornoDiscount", itemCommand(&T::StornoDiscount)},
        {"btnCashInCome", "Внесение", "CashIncome", cash(&T::CashIncome)},
        {"btnCashOutCome", "Выплата", "CashOutcome", cash(&T::CashOutcome)},
        {"btnCheckSubTotal", "Подытог чека", "CheckSubTotal", &P::btnCheckSubTotalClick},
        {"btnOpenCheck", "Открыть чек", "OpenCheck", &P::btnOpenCheckClick},
        {"btnCloseCheck", "Закрыть чек", "CloseCheck", &P::btnCloseCheckClick},
        {"btnCloseCheckKPK", "Закр. чека c КПК", "CloseCheckWithKPK", &P::btnCloseCheckKPKClick},
        {"btnCloseCheckEx", "Закрыть чек расш.", "CloseCheckEx", &P::btnCloseCheckExClick},
        {"btnCloseCheckBel", "Закрыть чек Бел.", "CloseCheckBel", &P::btnCloseCheckBelClick},
        {"btnExciseOperation", "Подакцизн. операция", "ExcisableOperation", &P::btnExciseOperationClick},
        {"btnSysAdminCancelCheck", "Адм. отмена чека", "SysAdminCancelCheck", cancel(&T::SysAdminCancelCheck)},
        {"btnCancelCheck", "Аннулировать", "CancelCheck", cancel(&T::CancelCheck)},
        {"btnRepeatDocument", "Печать копии чека", "RepeatDocument", call(&T::RepeatDocument)},
        {"btnContinuePrint", "Продолжить печать", "ContinuePrint", call(&T::ContinuePrint)},
        {"btnBeep", "Гудок", "Beep", call(&T::Beep)},
        {"btnSummEx", "Сумма5 – Сумма16...", "", &P::btnSummExClick},
    }, 3);
    // These four buttons are kept because UpdatePage changes their texts.
    btnStorno = findChild<QPushButton *>(QStringLiteral("btnStorno"));
    btnStornoCharge = findChild<QPushButton *>(QStringLiteral("btnStornoCharge"));
    btnStornoDiscount = findChild<QPushButton *>(QStringLiteral("btnStornoDiscount"));
    btnCancelCheck = findChild<QPushButton *>(QStringLiteral("btnCancelCheck"));

    // setCurrentIndex(0) emits no signal if the index is already 0, so UpdateNumber is also called
    // directly to set the spin's starting state.
    connect(cbNumber, &QComboBox::currentIndexChanged, this, &TfmReceipt::UpdateNumber);
    cbNumber->setCurrentIndex(0);
    UpdateNumber();
}

// The number only goes with a numbered receipt; the driver is never told either.
void TfmReceipt::UpdateNumber()
{
    // The spin is enabled for "№ ТРК" and "№ счета" and disabled for "без номера".
    seNumber->setEnabled(cbNumber->currentIndex() > 0);
}

void TfmReceipt::UpdatePage()
{
    // Returns silently, leaving the current button texts, when no driver exists, when the model
    // index is 0, or when reading the parameter fails.
    if (!DriverExists())
        return;
    TDriver &d = Driver();
    if (d.ModelIndex() == 0)
        return;
    // The parameter number must be set before ReadModelParamValue, which reads the parameter it
    // names.
    d.ModelParamNumber = ReceiptKindParam;
    if (d.ReadModelParamValue() != 0)
        return;
    qint32 kind = 0;
    d.ModelParamValue().ToInteger(kind);
    // Only the value 3 switches the names; any other value, including one that reads as 0,
    // restores the storno names.
    const bool corrections = kind == CorrectionReceipts;
    btnStorno->setText(corrections ? GetRes("Коррекция") : GetRes("Сторно"));
    btnStornoCharge->setText(corrections ? GetRes("Коррекция надбавки") : GetRes("Сторно надбавки"));
    btnStornoDiscount->setText(corrections ? GetRes("Коррекция скидки") : GetRes("Сторно скидки"));
    btnCancelCheck->setText(corrections ? GetRes("Отменить чек") : GetRes("Аннулировать"));
}

void TfmReceipt::SetTaxes()
{
    TDriver &d = Driver();
    // Each tax is the chosen index, from 0 to 6, of its TaxGroups list.
    d.Tax1 = ReadCode(cbTaxes[0]);
    d.Tax2 = ReadCode(cbTaxes[1]);
    d.Tax3 = ReadCode(cbTaxes[2]);
    d.Tax4 = ReadCode(cbTaxes[3]);
}

// The item's fields in the order the driver is given them: a field it cannot take stops the press,
// what was set before it staying set.
void TfmReceipt::SetParams()
{
    TDriver &d = Driver();
    CheckIntStr(edtQuantity->text(), QStringLiteral("Количество"));
    // Item commands also send Summ1, taken from the first sum box.
    d.Summ1 = ReadSumm(edtSumms[0], QStringLiteral("Summ1"));
    d.Price = ReadSumm(edtPrice, QStringLiteral("Price"));
    d.Quantity = ReadFloat(edtQuantity, QStringLiteral("Количество"));
    d.Department = seDepartment->value();
    SetTaxes();
    d.UseWareCode = cbUseWareCode->isChecked();
    d.WareCode = edtWareCode->value();
    // Its result is the item command's to report.
    d.Connect();
    d.StringForPrinting = edtName->text();
}

void TfmReceipt::SetPayments()
{
    TDriver &d = Driver();
    // Each sum passes through ReadSumm, which is given the property's name along with the box.
    d.Summ1 = ReadSumm(edtSumms[0], QStringLiteral("Summ1"));
    d.Summ2 = ReadSumm(edtSumms[1], QStringLiteral("Summ2"));
    d.Summ3 = ReadSumm(edtSumms[2], QStringLiteral("Summ3"));
    d.Summ4 = ReadSumm(edtSumms[3], QStringLiteral("Summ4"));
}

// The fields of "Закрыть чек" and "Закр. чека c КПК".
void TfmReceipt::SetCloseFields()
{
    TDriver &d = Driver();
    // The discount text is checked before any payment or tax is written, so a refused discount
    // stops the close before the driver is changed.
    CheckIntStr(edtDiscountOnCheck->text(), QStringLiteral("Скидка на чек"));
    SetPayments();
    SetTaxes();
    d.DiscountOnCheck = ReadFloat(edtDiscountOnCheck, QStringLiteral("Скидка на чек"));
    d.StringForPrinting = edtStringForPrint->text();
}

// The length checks the extended and the "Бел." closes make first.
void TfmReceipt::CheckExtendedFields()
{
    // The checks are labelled "Сумма 1" to "Сумма 4" by i + 1.
    for (size_t i = 0; i < edtSumms.size(); ++i)
        CheckIntStr(edtSumms[i]->text(), QStringLiteral("Сумма %1").arg(i + 1));
    CheckIntStr(edtDiscountOnCheck->text(), QStringLiteral("Скидка на чек"));
}

void TfmReceipt::UpdateExPayments()
{
    // Copies the dialog's sums 5 to 16 into FSumm at the same indexes; indexes below 5 are not
    // used.
    for (int n = 5; n <= 16; ++n)
        FSumm[n] = fmExPayments2().Summ(n);
}

void TfmReceipt::ItemCommand(int (TTarvin::*method)())
{
    // SetParams writes the price, quantity, department, taxes, ware code and name, then the chosen
    // item method runs on them.
    RunAction(this, [&] {
        SetParams();
        (Driver().*method)();
    });
}

void TfmReceipt::CashInOut(int (TTarvin::*method)())
{
    RunAction(this, [&] {
        TDriver &d = Driver();
        // Cash in and cash out use only the first sum box.
        CheckIntStr(edtSumms[0]->text(), QStringLiteral("Сумма 1"));
        d.Summ1 = ReadSumm(edtSumms[0], QStringLiteral("Summ1"));
        (d.*method)();
    });
}

// The first line of the next operation block starts afresh whatever the cancel answered.
void TfmReceipt::CancelCommand(int (TTarvin::*method)())
{
    RunAction(this, [&] {
        TDriver &d = Driver();
        (d.*method)();
        d.OperationBlockFirstString = 0;
    });
}

void TfmReceipt::ShowChange(int resultCode)
{
    // Formats the driver's Change only on a result of 0; any other code clears the box, so no old
    // change stays on show.
    edtChange->setText(resultCode == 0 ? Driver().AmountToStr(Driver().Change()) : QString());
}

void TfmReceipt::btnCheckSubTotalClick()
{
    RunAction(this, [&] {
        TDriver &d = Driver();
        // On success the subtotal is read back from Summ1, which overwrites the value any earlier
        // command put there.
        const int code = d.CheckSubTotal();
        edtCheckSubTotal->setText(code == 0 ? d.AmountToStr(d.Summ1()) : QString());
    });
}

void TfmReceipt::btnOpenCheckClick()
{
    RunAction(this, [&] {
        TDriver &d = Driver();
        // Sends the chosen type's code, 0 to 3.
        d.CheckType = ReadCode(cbCheckType);
        d.OpenCheck();
    });
}

void TfmReceipt::btnCloseCheckClick()
{
    RunAction(this, [&] {
        SetCloseFields();
        ShowChange(Driver().CloseCheck());
    });
}

void TfmReceipt::btnCloseCheckKPKClick()
{
    RunAction(this, [&] {
        SetCloseFields();
        TDriver &d = Driver();
        const int code = d.CloseCheckWithKPK();
        ShowChange(code);
        // The KPK string is shown only when the close returned 0, just like the change.
        edtKPKStr->setText(code == 0 ? d.KPKStr() : QString());
    });
}

void TfmReceipt::btnCloseCheckExClick()
{
    RunAction(this, [&] {
        // FSumm is refreshed from the dialog first, so the close uses the sums as they stand at
        // the moment of the click.
        UpdateExPayments();
        CheckExtendedFields();
        TDriver &d = Driver();
        SetPayments();
        // dialogSums[n - 5] matches sum n to its dispatch id; for example, n = 9 reads
        // dialogSums[4], which is D::Summ9, and n = 16 reads the last entry.
        static constexpr TDispId dialogSums[] = {D::Summ5,  D::Summ6,  D::Summ7,  D::Summ8,  D::Summ9,  D::Summ10,
                                                 D::Summ11, D::Summ12, D::Summ13, D::Summ14, D::Summ15, D::Summ16};
        for (int n = 5; n <= 16; ++n)
            d.SetOleVariantProp(dialogSums[n - 5], OleVariant(FSumm[n]));
        SetTaxes();
        d.DiscountOnCheck = ReadFloat(edtDiscountOnCheck, QStringLiteral("Скидка на чек"));
        d.StringForPrinting = edtStringForPrint->text();
        ShowChange(d.CloseCheckEx());
    });
}

// The taxes and the printed string stay as earlier actions set them.
void TfmReceipt::btnCloseCheckBelClick()
{
    RunAction(this, [&] {
        // All four sums and the discount are checked before anything is written, just as in the
        // extended close.
        CheckExtendedFields();
        TDriver &d = Driver();
        SetPayments();
        // The absolute discount and charge are read as sums, not percentages, and only this close
        // sends them.
        d.DiscountValue = ReadSumm(edtDiscountValue, QStringLiteral("DiscountValue"));
        d.ChargeValue = ReadSumm(edtChargeValue, QStringLiteral("ChargeValue"));
        d.DiscountOnCheck = ReadFloat(edtDiscountOnCheck, QStringLiteral("Скидка на чек"));
        ShowChange(d.CloseCheckBel());
    });
}

void TfmReceipt::btnExciseOperationClick()
{
    RunAction(this, [&] {
        TDriver &d = Driver();
        // Only the price text is checked as a string before the fields are written.
        CheckIntStr(edtPrice->text(), QStringLiteral("Цена"));
        // OperationType receives the chosen code, 0–3 or 16–19.
        d.OperationType = ReadCode(cbOperationType);
        d.ExciseCode = seExciseCode->value();
        d.Department = seDepartment->value();
        d.Price = ReadSumm(edtPrice, QStringLiteral("Price"));
        SetTaxes();
        // The excise operation prints the close column's string, not the item name.
        d.StringForPrinting = edtStringForPrint->text();
        d.BarCode = edtBarcode->text();
        d.ExcisableOperation();
    });
}

void TfmReceipt::btnSummExClick()
{
    // Only opens the dialog. Sums entered there reach the driver on the next extended close, when
    // UpdateExPayments reads them.
    RunHandler(this, [] { ExecModal(&fmExPayments2()); });
}
