/*
 * Prints a correction receipt's head and builds a whole correction document from its sums.
 * CorrectionHead gathers the basis into its structure, adds the correction type only when none was
 * sent, and then prints the sent tags; BuildCorrectionDocument calls it after the title, then puts
 * the settlement type, taxation, total, payments and tax totals both into tags and on paper,
 * ending with the register's requisites.
 */
#include "CorrectionReceipt.h"

#include "DocumentText.h"
#include "ReceiptPaper.h"
#include "ShiftRegisters.h"

namespace {

// The tags sent to it (its basis among them) by their names, as the document's text shows them.
void PrintCorrection(TCommandContext &c, const TReceiptForm &form)
{
    const TFiscalDocument &document = c.Register.Document();
    for (const TFiscalTag &tag : document.Tags())
        if (tag.Number != 1173 && !PrintedInFooter(tag.Number) && form.Prints(tag.Number))
            for (const QString &line : TagLines(tag.ToTLV(), false))
                PrintLaidOut(c, line);
    PrintLaidOut(c, CorrectionTypeText(document));
}

} // namespace

void CorrectionHead(TCommandContext &c, const TReceiptForm &form, int correctionType)
{
    TFiscalDocument &document = c.Register.Document();
    GatherCorrectionBasis(document);
    if (!document.HasTag(1173))
        document.AddTag(TFiscalTag::OfByte(1173, correctionType));
    PrintCorrection(c, form);
}

void BuildCorrectionDocument(TCommandContext &c, const TReceiptForm &form, const TCorrection &correction)
{
    TFiscalDocument &document = c.Register.Document();
    c.Register.BeginPrintout();
    PrintTitle(c, form, true, correction.Type);
    CorrectionHead(c, form, correction.CorrectionType);
    document.AddTag(TFiscalTag::OfByte(1054, correction.Type));
    if (correction.TaxType != 0)
        document.AddTag(TFiscalTag::OfByte(1055, correction.TaxType));
    document.AddTag(Vln(1020, correction.Total));
    PrintLaidOut(c, QStringLiteral("ИТОГ =%1").arg(Amount(correction.Total)), 2);
    AddPaymentTags(document, correction.Payments);
    PrintPayments(c, correction.Payments);
    QMap<int, Currency> taxes;
    // Codes 1 to 6 always get a tag, even at zero; later codes get one only with a positive sum.
    for (int code = 1; code <= TaxCodeCount; ++code)
        if (code <= LegacyTaxGroupCount || correction.Taxes[code].Value > 0)
            taxes.insert(code, correction.Taxes[code]);
    AddTaxTotalTags(document, taxes);
    // Zero totals are dropped only after their tags were added, so they stay in the document but
    // not on paper.
    taxes.removeIf([](const auto &total) { return total.value().Value == 0; });
    PrintTaxTotals(c, form, taxes);
    const TRegisterState &state = c.Register.State();
    AddRegisterTags(document, form, state.SessionNumber + 1, state.ReceiptNumber);
}
