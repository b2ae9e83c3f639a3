/*
 * Builds correction receipts of format 1.05 from a table of sum fields, a correction type, a
 * calculation sign, a tax system and a basis document. SummFields drives both the layout and the
 * sending: each row makes one edit and later fills its driver property, so the table and edtSumms
 * must stay in the same order. The buttons combine three steps (begin, send the basis tags,
 * build), and after a build AddResult lists the receipt number, document number and fiscal sign.
 */
#include "fmuFNOperation2.h"

#include "CorrectionTypes.h"
#include "FieldReaders.h"
#include "MemoText.h"
#include "bench/core/untDriver.h"
#include "gnugettext.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>

namespace {

namespace D = TarvinDispId;

// A sum field, the driver property it fills and the name its error gives.
struct TSummField
{
    TEditRow Row;
    TDispId Property;
    const char *Name;
};

// The receipt's sum and payments (the left column), then its tax sums.
const TSummField SummFields[] = {
    {{"edtSumm1", "Сумма расчета:", "0", 16}, D::Summ1, "Summ1"},
    {{"edtSumm2", "Сумма по чеку нал:", "0", 16}, D::Summ2, "Summ2"},
    {{"edtSumm3", "Сумма по чеку безналичн.:", "0", 16}, D::Summ3, "Summ3"},
    {{"edtSumm4", "Сумма по чеку предопл:", "0", 16}, D::Summ4, "Summ4"},
    {{"edtSumm5", "Сумма по чеку постопл.:", "0", 16}, D::Summ5, "Summ5"},
    {{"edtSumm6", "Сумма по чеку встречн. предост.:", "0", 16}, D::Summ6, "Summ6"},
    {{"edtSumm7", "Сумма НДС 20%:", "0", 16}, D::Summ7, "Summ7"},
    {{"edtSumm8", "Сумма НДС 10%:", "0", 16}, D::Summ8, "Summ8"},
    {{"edtSumm9", "Сумма расч. по ставке 0%:", "0", 16}, D::Summ9, "Summ9"},
    {{"edtSumm10", "Сумма расч. по чеку без НДС:", "0", 16}, D::Summ10, "Summ10"},
    {{"edtSumm11", "Сумма расч. по расч. ст.20/120:", "0", 16}, D::Summ11, "Summ11"},
    {{"edtSumm12", "Сумма расч. по расч. ст.10/110:", "0", 16}, D::Summ12, "Summ12"},
    {{"edtSumm17", "Сумма НДС 5%", "0"}, D::Summ17, "Summ17"},
    {{"edtSumm18", "Сумма НДС 7%", "0"}, D::Summ18, "Summ18"},
    {{"edtSumm19", "Сумма  рас. рпл расч. ст. 5/105", "0"}, D::Summ19, "Summ19"},
    {{"edtSumm20", "Сумма  рас. рпл расч. ст. 7/107", "0"}, D::Summ20, "Summ20"},
};
// The first six rows, Summ1 to Summ6, are the payments in the left column; the rest go to the
// right one.
constexpr size_t PaymentFields = 6;

} // namespace

TfmFNOperation2::TfmFNOperation2(QWidget *parent) : TReportPage({24, 40}, "Memo", parent)
{
    // Fails the build if a row is added to SummFields without a matching edit slot, or the
    // reverse.
    static_assert(std::size(SummFields) == std::tuple_size_v<decltype(edtSumms)>);
    QList<TControlColumn> columns = Panel().Columns(2);
    TControlColumn &receipt = columns[0];
    cbCorrectionType = receipt.Combo({"cbCorrectionType", "Тип коррекции:"}, CorrectionTypes, TComboCode::Index);
    // Codes 1 and 3 come from the leading numbers, and the v1 build sends this code as CheckType.
    cbCalculationSign = receipt.Combo({"cbCalculationSign", "Признак расчета:"},
                                      {"1. Коррекция прихода", "3. Коррекция расхода"}, TComboCode::Leading);
    // Each taxation system is its own bit of TaxType.
    cbTaxSystem = receipt.Combo({"cbTaxSystem", "Сист. налогообл.:"}, {{1, "Общая"},
                                                                        {2, "УСН доход"},
                                                                        {4, "УСН доход - расход"},
                                                                        {8, "ЕНВД"},
                                                                        {16, "ЕСН"},
                                                                        {32, "ПСН"}});
    for (size_t i = 0; i < edtSumms.size(); ++i)
        edtSumms[i] = columns[i < PaymentFields ? 0 : 1].Edit(SummFields[i].Row);
    chkAddTaxes = columns[1].Check({"chkAddTaxes", "Передавать суммы НДС: 5%, 7%, 5/105, 7/107  "});
    // The basis number and date sit on the panel outside the columns and are read only by
    // SendTags.
    edtDocNumber = Panel().Edit({"edtDocNumber", "Номер док-та основания:", "0", 32});
    dtpDate = Panel().Date("dtpDate", "Дата док-та основания корр.:");

    using P = TfmFNOperation2;
    Panel().Buttons<P>(this, {
        {"btnFNBeginCorrectionReceipt", "Начать форм. чека коррекции (ФФД 1.05)", "FNBeginCorrectionReceipt",
         &P::btnFNBeginCorrectionReceiptClick},
        {"btnCorrectionReceiptWithTags", "Сформировать чек коррекции с основанием (ФФД 1.05)",
         "FNBuildCorrectionReceipt2", &P::btnCorrectionReceiptWithTagsClick},
        {"btnFNBuildCorrectionReceipt2", "Сформировать чек коррекции v2 (ФФД 1.05)", "FNBuildCorrectionReceipt2",
         &P::btnFNBuildCorrectionReceipt2Click},
        {"btnFNBuildCorrectionReceipt", "Сформировать чек коррекции v1 (устаревш.)", "FNBuildCorrectionReceipt",
         &P::btnFNBuildCorrectionReceiptClick},
    });
}

void TfmFNOperation2::BeginCorrection()
{
    Check(Driver().FNBeginCorrectionReceipt());
}

// The basis document: its number goes whatever the correction type, its date at midnight.
void TfmFNOperation2::SendTags()
{
    TDriver &d = Driver();
    d.SendTagStr(1179, edtDocNumber->text());
    d.SendTagUnixTime(1178, TDateTime::FromDate(dtpDate->date()));
}

void TfmFNOperation2::BuildCorrection2(TMemoLines &lines)
{
    TDriver &d = Driver();
    // Each row fills its own property and names its own errors: row 12 reads edtSumm17 into Summ17
    // and reports errors as Summ17.
    for (size_t i = 0; i < edtSumms.size(); ++i)
        d.SetOleVariantProp(SummFields[i].Property,
                            OleVariant(ReadSumm(edtSumms[i], QLatin1String(SummFields[i].Name))));
    d.AddTaxesEnabled = chkAddTaxes->isChecked();
    // CorrectionType is the combo's index in CorrectionTypes.
    d.CorrectionType = ReadCode(cbCorrectionType);
    d.CalculationSign = ReadCode(cbCalculationSign);
    d.TaxType = ReadCode(cbTaxSystem);
    Check(d.FNBuildCorrectionReceipt2());
    AddResult(lines);
}

void TfmFNOperation2::AddResult(TMemoLines &lines)
{
    TDriver &d = Driver();
    // The three values are read from the driver after the build, as unsigned numbers.
    lines.AddLine(GetRes("Номер чека"), Unsigned(d.ReceiptNumber()));
    lines.AddLine(GetRes("Номер ФД"), Unsigned(d.DocumentNumber()));
    lines.AddLine(GetRes("Фискальный признак"), Unsigned(d.FiscalSign()));
}

void TfmFNOperation2::btnFNBeginCorrectionReceiptClick()
{
    // Begins the correction receipt only and writes nothing to the memo.
    Report([&](TMemoLines &) { BeginCorrection(); });
}

// A failing start or tag leaves what was done so far and skips the build.
void TfmFNOperation2::btnCorrectionReceiptWithTagsClick()
{
    Report([&](TMemoLines &lines) {
        // Runs begin, the basis tags and the build in that order, so the tags go between the start
        // and the build.
        BeginCorrection();
        SendTags();
        BuildCorrection2(lines);
    });
}

void TfmFNOperation2::btnFNBuildCorrectionReceipt2Click()
{
    // Does not call BeginCorrection or SendTags; only the sums and codes are set before the build.
    Report([&](TMemoLines &lines) { BuildCorrection2(lines); });
}

// The older build reads the sum and the calculation sign alone.
void TfmFNOperation2::btnFNBuildCorrectionReceiptClick()
{
    Report([&](TMemoLines &lines) {
        TDriver &d = Driver();
        // edtSumms[0] is the edtSumm1 field, "Сумма расчета", and the sign's code of 1 or 3 goes
        // as CheckType.
        d.Summ1 = ReadSumm(edtSumms[0], QStringLiteral("Summ1"));
        d.CheckType = ReadCode(cbCalculationSign);
        Check(d.FNBuildCorrectionReceipt());
        AddResult(lines);
    });
}
