/*
 * Reads, writes and deletes an entry of the ware base by its code, and lists the eight cash sums
 * the register keeps per ware. Each handler sets the driver's inputs from the fields and sends one
 * command inside RunAction. The register list goes through Report into the page's memo:
 * AddWareCashRegs builds it from a record read after the command answers zero.
 */
#include "fmuWares.h"

#include "FieldReaders.h"
#include "MemoText.h"
#include "bench/core/untDriver.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>

namespace {

// Divides Currency's raw value by its scale, as a double for FixedStr2.
QString SumText(Currency value)
{
    return FixedStr2(double(value.Value) / Currency::Scale);
}

} // namespace

void AddWareCashRegs(TMemoLines &lines, const TWareCashRegsRecord &regs)
{
    // Pairs the texts and sums in the order the memo lists them: the four receipt sums, then the
    // four sums of the shift.
    const std::pair<const char *, Currency> sums[] = {
        {"Регистр продаж по данному товару в чеке", regs.RegSaleRec()},
        {"Регистр покупок по данному товару в чеке", regs.RegBuyRec()},
        {"Регистр возврата продаж по данному товару в чеке", regs.RegSaleReturnRec()},
        {"Регистр возврата покупок по данному товару в чеке", regs.RegBuyReturnRec()},
        {"Регистр продаж по данному товару за смену", regs.RegSaleSession()},
        {"Регистр покупок по данному товару за смену", regs.RegBuySession()},
        {"Регистр возврата продаж по данному товару за смену", regs.RegSaleReturnSession()},
        {"Регистр возврата покупок по данному товару за смену", regs.RegBuyReturnSession()},
    };
    // The code is the one read into the record, that is, the one the register answered with.
    lines.Add(QStringLiteral("Запрос денежных регистров по коду товара: %1").arg(regs.WareCode()));
    lines.Add(QString());
    for (const auto &[text, value] : sums)
        lines.Add(QString::fromUtf8(text) + QStringLiteral(": ") + SumText(value));
}

TfmWares::TfmWares(QWidget *parent) : TReportPage({24, 24}, "memOut", parent)
{
    // Index i of the list is tax group i, and TComboCode::Index gives that index back as the code.
    static const char *const taxes[] = {"нет", "1 группа", "2 группа", "3 группа", "4 группа"};
    static const TComboRow taxRows[] = {{"cbTax1", "Налог 1:"}, {"cbTax2", "Налог 2:"}, {"cbTax3", "Налог 3:"},
                                        {"cbTax4", "Налог 4:"}};
    // Code and department take any int the spin allows; the register judges them.
    edtWareCode = Panel().Spin({"edtWareCode", "Код товара:", SpinIntMin, SpinIntMax, 0});
    // The price is kept as text and is parsed as currency only when the ware is updated.
    edtPrice = Panel().Edit({"edtPrice", "Цена:", "0", 100});
    edtDepartment = Panel().Spin({"edtDepartment", "Отдел:", SpinIntMin, SpinIntMax, 0});
    // cbTax and taxRows both hold four entries, one per tax.
    for (std::size_t i = 0; i < cbTax.size(); ++i)
        cbTax[i] = Panel().Combo(taxRows[i], taxes, TComboCode::Index);
    edtStringForPrinting = Panel().Edit({"edtStringForPrinting", "Текст:"});
    using P = TfmWares;
    Panel().Buttons<P>(this, {
        {"btnReadWare", "Считать товар из базы товаров", "ReadWare", &P::btnReadWareClick},
        {"btnUpdateWare", "Обновить товар в базе товаров", "UpdateWare", &P::btnUpdateWareClick},
        {"btnDeleteWare", "Удалить товар", "RemoveWare", &P::btnDeleteWareClick},
        {"btnGetWareBaseCashRegs", "Прочитать регистры", "GetWareBaseCashRegs", &P::btnGetWareBaseCashRegsClick},
    });
}

// No Check: a refusal leaves the fields as they are and its code in the info panel.
void TfmWares::btnReadWareClick()
{
    RunAction(this, [&] {
        TDriver &d = Driver();
        d.WareCode = edtWareCode->value();
        if (d.ReadWare() != 0)
            return;
        // Only reached after a zero answer, so every field shows the register's entry for this
        // code.
        edtDepartment->setValue(d.Department());
        edtPrice->setText(d.AmountToStr(d.Price()));
        edtStringForPrinting->setText(d.StringForPrinting());
        // A group the list does not have leaves it unselected (-1): the update then refuses it.
        const int taxes[] = {d.Tax1(), d.Tax2(), d.Tax3(), d.Tax4()};
        for (std::size_t i = 0; i < cbTax.size(); ++i)
            cbTax[i]->setCurrentIndex(taxes[i] >= 0 && taxes[i] < cbTax[i]->count() ? taxes[i] : -1);
    });
}

// Every field read before the first property is set: a bad price or an unselected tax calls nothing.
void TfmWares::btnUpdateWareClick()
{
    RunAction(this, [&] {
        const Currency price = ReadCurrency(edtPrice);
        std::array<int, 4> taxes;
        for (std::size_t i = 0; i < cbTax.size(); ++i)
            taxes[i] = ReadCode(cbTax[i]);
        TDriver &d = Driver();
        d.WareCode = edtWareCode->value();
        d.Department = edtDepartment->value();
        d.Price = price;
        d.StringForPrinting = edtStringForPrinting->text();
        d.Tax1 = taxes[0];
        d.Tax2 = taxes[1];
        d.Tax3 = taxes[2];
        d.Tax4 = taxes[3];
        // Its answer is not passed to Check, and neither is RemoveWare's below.
        d.UpdateWare();
    });
}

void TfmWares::btnDeleteWareClick()
{
    RunAction(this, [&] {
        TDriver &d = Driver();
        d.WareCode = edtWareCode->value();
        d.RemoveWare();
    });
}

void TfmWares::btnGetWareBaseCashRegsClick()
{
    // The memo gets lines from this step only on a zero answer.
    Report([&](TMemoLines &lines) {
        TDriver &d = Driver();
        d.WareCode = edtWareCode->value();
        // The record is read only after a zero answer, so its fields belong to the code asked for.
        if (d.GetWareBaseCashRegs() == 0)
            AddWareCashRegs(lines, TWareCashRegsRecord::Read(d));
    });
}
