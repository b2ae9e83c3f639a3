/*
 * Writes a receipt's settlement tags into the document the register has begun. AddReceiptTags adds
 * each item's structure, the settlement type, the taxation system when nonzero, the total and
 * every payment kind. The tax totals come in as a map like the one TaxTotals returns and are added
 * only when the form has a storage. The register's requisites are added last.
 */
#include "ReceiptTags.h"

#include "TaxRates.h"

void AddPaymentTags(TFiscalDocument &document, const PaymentKind::TKindSums &paid)
{
    // Each kind gets its tag, including the kinds nothing was paid in.
    for (int kind = 0; kind < PaymentKind::Count; ++kind)
        document.AddTag(Vln(PaymentKind::Kinds[kind].Tag, paid[kind]));
}

QMap<int, Currency> TaxTotals(const TSettledItems &items, const TTaxSums &given)
{
    QMap<int, Currency> atRate;
    // Items with a tax code outside 1..TaxCodeCount count toward no total. The sums at one code
    // are added up first, so the tax is computed once on the rate's whole sum.
    for (const auto &[index, item] : items)
        if (item.Tax >= 1 && item.Tax <= TaxCodeCount)
            atRate[item.Tax].Value += item.Summ.Value;
    QMap<int, Currency> totals;
    for (auto rate = atRate.cbegin(); rate != atRate.cend(); ++rate) {
        const int code = rate.key();
        const Currency own = IsTaxed(code) ? IncludedTax(rate.value(), code) : rate.value();
        // A nonzero given sum stands in place of the computed one: given[code] of 0 keeps `own`,
        // and given[code] of 15.00 puts 15.00 in.
        totals.insert(code, given[code].Value != 0 ? given[code] : own);
    }
    return totals;
}

void AddTaxTotalTags(TFiscalDocument &document, const QMap<int, Currency> &totals)
{
    // Code k becomes tag 1101 + k, so code 1 gives 1102. Codes above LegacyTaxGroupCount get no
    // tag.
    for (auto total = totals.cbegin(); total != totals.cend(); ++total)
        if (total.key() <= LegacyTaxGroupCount)
            document.AddTag(Vln(1101 + total.key(), total.value()));
}

void AddReceiptTags(TCommandContext &c, const TReceiptForm &form, const TSettledItems &items, Currency total,
                    const PaymentKind::TKindSums &paid, int taxType, const QMap<int, Currency> &taxes)
{
    TFiscalDocument &document = c.Register.Document();
    for (const auto &[index, item] : items)
        document.AddTag(ItemStructure(item, document.ItemTags().value(index), form));
    document.AddTag(TFiscalTag::OfByte(1054, c.Register.Receipt().CheckType));
    if (taxType != 0)
        document.AddTag(TFiscalTag::OfByte(1055, taxType));
    document.AddTag(Vln(1020, total));
    AddPaymentTags(document, paid);
    if (form.Storage)
        AddTaxTotalTags(document, taxes);
    const TRegisterState &state = c.Register.State();
    // The shift is counted as SessionNumber + 1, the same count the shift opening report prints.
    AddRegisterTags(document, form, state.SessionNumber + 1, state.ReceiptNumber);
}
