/*
 * Prints a receipt or a correction receipt on the register's tape as TPaperLine entries, mostly
 * through PrintLaidOut. A caller prints the title, then the body (lines, sums, payments, tax
 * totals), then the document end. The end adds the footer and, for an archived document, its
 * number, fiscal sign and QR code; it then cuts the tape and ends the held printout. Which tags
 * and requisites appear is decided by the TReceiptForm's print settings, through Prints and
 * FooterLines.
 */
#include "ReceiptPaper.h"

#include "ReceiptQrCode.h"
#include "ShiftRegisters.h"
#include "TaxRates.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

namespace {

// The way of settlement (1214, 1 to 7) as the format prints it; a full settlement (4) goes unprinted.
constexpr int FullSettlement = 4;
// Indexed by the way of settlement minus one, so way 1 is the first entry and way 7 the last.
const char *const SettlementWays[] = {"ПРЕДОПЛАТА 100%", "ПРЕДОПЛАТА", "АВАНС", "ПОЛНЫЙ РАСЧЕТ",
                                      "ЧАСТИЧНЫЙ РАСЧЕТ И КРЕДИТ", "ПЕРЕДАЧА В КРЕДИТ", "ОПЛАТА КРЕДИТА"};

// The measure of quantity (2108) as format 1.2 prints it after the quantity; another measure (255) has
// no sign of its own.
constexpr std::pair<int, const char *> Measures[] = {
    {0, "шт."},     {10, "г"},      {11, "кг"},      {12, "т"},      {20, "см"},     {21, "дм"},
    {22, "м"},      {30, "кв. см"}, {31, "кв. дм"},  {32, "кв. м"},  {40, "мл"},     {41, "л"},
    {42, "куб. м"}, {50, "кВт∙ч"},  {51, "Гкал"},    {70, "сутки"},  {71, "час"},    {72, "мин"},
    {73, "с"},      {80, "Кбайт"},  {81, "Мбайт"},   {82, "Гбайт"},  {83, "Тбайт"}};

// An unlisted measure, 255 included, gives an empty name, and nothing is appended to the quantity.
QString MeasureName(int measure)
{
    const auto found = std::find_if(std::cbegin(Measures), std::cend(Measures),
                                    [measure](const auto &entry) { return entry.first == measure; });
    return found != std::cend(Measures) ? QString::fromUtf8(found->second) : QString();
}

void PrintReceiptItem(TCommandContext &c, const TReceiptForm &form, const TReceiptItem &item, const QList<TFiscalTag> &sent)
{
    PrintLaidOut(c, item.Name);
    const TItemSigns signs = item.Signs.value_or(TItemSigns{});
    // A fractional line prints its fraction, such as "1/3", rather than the rounded quantity;
    // otherwise the quantity is given default number formatting.
    QString quantity = item.Denominator > 0 ? QStringLiteral("%1/%2").arg(item.Numerator).arg(item.Denominator)
                                            : QString::number(item.Quantity);
    // The measure follows the quantity only in format 1.2, when its print bit allows it and the
    // name is known; measure 11 turns "2.5" into "2.5 кг".
    if (const QString measure = MeasureName(signs.MeasureUnit); form.Format12() && form.Prints(2108) && !measure.isEmpty())
        quantity += QLatin1Char(' ') + measure;
    PrintLaidOut(c, QStringLiteral("%1 X %2 = %3").arg(quantity, Amount(item.Price), Amount(item.Summ)));
    // A full settlement and any value outside 1 to 7 print no settlement line.
    if (signs.PaymentType != FullSettlement && signs.PaymentType >= 1 && signs.PaymentType <= int(std::size(SettlementWays)))
        PrintLaidOut(c, QString::fromUtf8(SettlementWays[signs.PaymentType - 1]));
    if (item.Tax != 0 && form.Prints(1199))
        PrintLaidOut(c, TaxRateName(item.Tax));
    // The subject is printed as its raw number.
    if (form.Prints(1212))
        PrintLaidOut(c, QStringLiteral("ПРИЗНАК ПРЕДМЕТА РАСЧЕТА: %1").arg(signs.Subject));
    if (const std::optional<TExcise> &excise = item.Excise) {
        PrintLaidOut(c, QStringLiteral("АКЦИЗ: %1").arg(excise->Code));
        if (!excise->BarCode.isEmpty())
            PrintLaidOut(c, QStringLiteral("ШТРИХКОД: %1").arg(excise->BarCode));
    }
    // Sent tags are indented two spaces under the item, and each one is still filtered by
    // PrintTag.
    for (const TFiscalTag &tag : sent)
        PrintTag(c, form, tag, QStringLiteral("  "));
}

// A line as the receipt prints it: an item; a storno as the item it reverses, under its mark; a
// discount or a charge by its text and sum. A model whose stornos correct the receipt marks them so.
void PrintReceiptLine(TCommandContext &c, const TReceiptForm &form, const TReceiptItem &line, const QList<TFiscalTag> &sent)
{
    // The mark for a storno and for storno discounts or charges depends on the model's receipt
    // kind.
    const QString storno = c.Register.Profile().ReceiptKind() == TModelProfile::CorrectingReceipts
                               ? QStringLiteral("КОРРЕКЦИЯ")
                               : QStringLiteral("СТОРНО");
    QString label;
    switch (line.Kind) {
    case TLineKind::Item:
        PrintReceiptItem(c, form, line, sent);
        return;
    case TLineKind::Storno:
        PrintLaidOut(c, storno);
        PrintReceiptItem(c, form, line, sent);
        return;
    case TLineKind::Discount: label = QStringLiteral("СКИДКА"); break;
    case TLineKind::Charge: label = QStringLiteral("НАДБАВКА"); break;
    case TLineKind::StornoDiscount: label = storno + QStringLiteral(" СКИДКИ"); break;
    case TLineKind::StornoCharge: label = storno + QStringLiteral(" НАДБАВКИ"); break;
    }
    if (!line.Name.isEmpty())
        PrintLaidOut(c, line.Name);
    // The sum is printed without its sign, so a discount whose Value is -50000 prints the amount
    // of 50000.
    PrintLaidOut(c, QStringLiteral("%1 =%2").arg(label, Amount(Currency{std::abs(line.Summ.Value)})));
}

} // namespace

void PrintLaidOut(TCommandContext &c, const QString &text, int font)
{
    c.Register.Tape().Append({TPaperLine::Printed, text, font, 1});
}

void PrintTitle(TCommandContext &c, const TReceiptForm &form, bool correction, int type)
{
    for (const QString &line : HeaderLines(form))
        PrintLaidOut(c, line);
    // The title and, in PrintReceiptBody, the total use font 2; every other line uses the default
    // font 1.
    PrintLaidOut(c, correction ? QStringLiteral("КАССОВЫЙ ЧЕК КОРРЕКЦИИ") : QStringLiteral("КАССОВЫЙ ЧЕК"), 2);
    PrintLaidOut(c, ReceiptTypeName(type).toUpper());
}

void PrintPayments(TCommandContext &c, const PaymentKind::TKindSums &given)
{
    // Kinds with zero or negative sums print nothing; the order follows the kind indices.
    for (int kind = 0; kind < PaymentKind::Count; ++kind)
        if (given[kind].Value > 0)
            PrintLaidOut(c, QStringLiteral("%1 =%2").arg(QString::fromUtf8(PaymentKind::Kinds[kind].Printed),
                                                  Amount(given[kind])));
}

void PrintTag(TCommandContext &c, const TReceiptForm &form, const TFiscalTag &tag, const QString &indent)
{
    // The check applies to the structure as well as to each member, so a structure kept off the
    // paper hides all of its members.
    if (!form.Prints(tag.Number))
        return;
    // A structure with no members prints as a plain line with its printed value.
    if (tag.Type != TFiscalTag::Structure || tag.Members.isEmpty()) {
        PrintLaidOut(c, QStringLiteral("%1%2: %3").arg(indent).arg(tag.Number).arg(tag.PrintedValue()));
        return;
    }
    PrintLaidOut(c, QStringLiteral("%1%2:").arg(indent).arg(tag.Number));
    for (const TFiscalTag &member : tag.Members)
        PrintTag(c, form, member, indent + QStringLiteral("  "));
}

void PrintTaxTotals(TCommandContext &c, const TReceiptForm &form, const QMap<int, Currency> &totals)
{
    // One check on 1102 gates every total, as the same print bit governs 1102 to 1107.
    if (!form.Prints(1102))
        return;
    for (auto total = totals.cbegin(); total != totals.cend(); ++total)
        PrintLaidOut(c, QStringLiteral("%1 =%2").arg(TaxTotalLabel(total.key()), Amount(total.value())));
}

void PrintReceiptBody(TCommandContext &c, const TReceiptForm &form, const QList<TReceiptItem> &lines,
                      const TReceiptSums &sums, const QMap<int, Currency> &taxes)
{
    // The tags sent for each line are found by that line's index in `lines`, the same index
    // SettledItems records.
    for (qsizetype i = 0; i < lines.size(); ++i)
        PrintReceiptLine(c, form, lines[i], c.Register.Document().ItemTags().value(i));
    if (!sums.Text.isEmpty())
        PrintLaidOut(c, sums.Text);
    // Rounding is held in kopecks and scaled by 100 into Currency: 37 kopecks become a Value of
    // 3700.
    if (sums.Rounding != 0)
        PrintLaidOut(c, QStringLiteral("ОКРУГЛЕНИЕ =%1").arg(Amount(Currency{sums.Rounding * 100LL})));
    PrintLaidOut(c, QStringLiteral("ИТОГ =%1").arg(Amount(sums.Total)), 2);
    PrintPayments(c, sums.Given);
    if (sums.Change.Value > 0)
        PrintLaidOut(c, QStringLiteral("СДАЧА =%1").arg(Amount(sums.Change)));
    PrintTaxTotals(c, form, taxes);
}

void PrintDocumentEnd(TCommandContext &c, const TReceiptForm &form, const TArchivedDocument *archived, int taxType)
{
    if (archived) {
        const TRegisterState &state = c.Register.State();
        // The footer's date and time are the archived document's, not the current clock.
        for (const QString &line : FooterLines(form, c.Register.Document(), taxType, state.SessionNumber + 1,
                                               state.ReceiptNumber, archived->DateTime))
            PrintLaidOut(c, line);
        PrintLaidOut(c, QStringLiteral("ФД:%1 ФП:%2").arg(archived->Number).arg(archived->FiscalSign));
        // The QR code is appended only when ReceiptQrCode produces one.
        if (const std::optional<TPaperLine> code = ReceiptQrCode(c, *archived))
            c.Register.Tape().Append(*code);
    }
    // The cut and the end of the printout come even when nothing was archived, so the held
    // printout is always released.
    c.Register.Tape().Append({TPaperLine::Cut, QStringLiteral("partial"), 1, 1});
    c.Register.EndPrintout();
}
