/*
 * Reads the fiscal storage's non-clearable sums through the driver into the memo. The plain
 * request shows four sums. The extended request takes a check type, reads all sixteen sums by
 * their dispatch ids and formats them with AddNonClearableSummsEx. For type 5 that shows four
 * correction sums; for other types it shows the sixteen with their total. The read-all button
 * repeats the extended read for types 1 to 4. Amounts are formatted from the Currency fixed-point
 * value, not through doubles.
 */
#include "fmuNonClearableSumm.h"

#include "FieldReaders.h"
#include "bench/core/untDriver.h"
#include "gnugettext.h"

#include <QComboBox>
#include <QLocale>

namespace {

namespace D = TarvinDispId;

// The fifth check type: the fifth name in CheckTypeToStr, and the fifth combo row under
// IndexPlusOne.
constexpr int CorrectionType = 5;
constexpr TDispId SummIds[] = {D::Summ1, D::Summ2,  D::Summ3,  D::Summ4,  D::Summ5,  D::Summ6,  D::Summ7,  D::Summ8,
                               D::Summ9, D::Summ10, D::Summ11, D::Summ12, D::Summ13, D::Summ14, D::Summ15, D::Summ16};
// Ties the id table to TNonClearableSumms, so the loops over either size stay in bounds.
static_assert(std::size(SummIds) == std::tuple_size_v<TNonClearableSumms>);

QString Rule()
{
    return QString(25, u'-');
}

// "%.2f" of a sum: rounded from the fixed-point value itself, half away from zero, with the language's
// decimal separator.
QString Summ2(Currency value)
{
    // Negated in unsigned arithmetic, which also holds for the most negative qint64.
    const quint64 magnitude = value.Value < 0 ? quint64(0) - quint64(value.Value) : quint64(value.Value);
    // Value counts ten-thousandths, so this rounds to hundredths. For example, 12345 gives
    // (12345+50)/100 = 123, shown as "1.23", and 12350 gives 124, shown as "1.24".
    const quint64 cents = (magnitude + 50) / 100;
    // A negative sum that rounds to zero, such as -49, shows as "0.00" without a minus sign.
    const QString sign = value.Value < 0 && cents != 0 ? QStringLiteral("-") : QString();
    return sign + QString::number(cents / 100) + QLocale().decimalPoint() + QString::number(cents % 100).rightJustified(2, u'0');
}

QString SummLine(const QString &label, Currency value)
{
    return label + QStringLiteral(": ") + Summ2(value);
}

void ReadNonClearableSummEx(TMemoLines &lines, TDriver &d, int checkType)
{
    // CheckType is set before the request. The label then uses the type the driver holds after the
    // call.
    d.CheckType = checkType;
    TPage::Check(d.FNGetNonClearableSummEx());
    TNonClearableSumms summs;
    for (std::size_t index = 0; index < summs.size(); ++index)
        summs[index] = d.GetCurrencyProp(SummIds[index]);
    AddNonClearableSummsEx(lines, d.CheckType(), summs);
}

} // namespace

void AddNonClearableSummsEx(TMemoLines &lines, int checkType, const TNonClearableSumms &summs)
{
    static constexpr TResText correctionLabels[] = {N_("Коррекция прихода         "), N_("Коррекция возврата прихода"),
                                                    N_("Коррекция расхода         "), N_("Коррекция возврата расхода")};
    lines.Add(GetRes("Необн. суммы") + QLatin1Char(' ') + CheckTypeToStr(checkType) + QLatin1Char(':'));
    // For corrections only the first four sums are shown, with no rule and no total.
    if (checkType == CorrectionType) {
        for (std::size_t index = 0; index < std::size(correctionLabels); ++index)
            lines.Add(SummLine(GetRes(correctionLabels[index]), summs[index]));
        return;
    }
    // Added in fixed point: sixteen sums added as doubles can end a kopeck off.
    Currency total;
    for (std::size_t index = 0; index < summs.size(); ++index) {
        lines.Add(SummLine(QStringLiteral("Summ%1").arg(index + 1).leftJustified(6), summs[index]));
        // Sums the raw fixed-point values, and Summ2 rounds the total only for display.
        total.Value += summs[index].Value;
    }
    lines.Add(Rule());
    lines.Add(SummLine(QStringLiteral("Total "), total));
}

QString CheckTypeToStr(int checkType)
{
    static constexpr TResText names[] = {N_("прихода"), N_("возврата прихода"), N_("расхода"),
                                         N_("возврата расхода"), N_("коррекции")};
    // Types 1..5 map to names; any other type gives an empty string.
    return checkType >= 1 && checkType <= int(std::size(names)) ? GetRes(names[checkType - 1]) : QString();
}

TfmNonClearableSumm::TfmNonClearableSumm(QWidget *parent) : TReportPage({24, 24}, "Memo", parent)
{
    // IndexPlusOne makes "Приход" code 1 through "Коррекция" code 5, the same numbers
    // CheckTypeToStr and CorrectionType use.
    cbCheckType = Panel().Combo({"cbCheckType", "Тип:"},
                                {"Приход", "Возврат прихода", "Расход", "Возврат расхода", "Коррекция"},
                                TComboCode::IndexPlusOne);
    using P = TfmNonClearableSumm;
    Panel().Buttons<P>(this, {
        {"btnFNGetNonClearableSumm", "Запрос необнуляемых сумм", "FNGetNonClearableSumm",
         &P::btnFNGetNonClearableSummClick},
        {"btnFNGetNonClearableSummEx", "Запрос необнуляемых сумм (расш.)", "FNGetNonClearableSummEx",
         &P::btnFNGetNonClearableSummExClick},
        {"btnReadAllNonClearableSumm", "Запрос всех необн. сумм (расш.)", "FNGetNonClearableSummEx",
         &P::btnReadAllNonClearableSummClick},
    });
}

void TfmNonClearableSumm::btnFNGetNonClearableSummClick()
{
    Report([](TMemoLines &lines) {
        static constexpr TResText labels[] = {N_("Приход"), N_("Возврат прихода"), N_("Расход"), N_("Возврат расхода")};
        TDriver &d = Driver();
        // Only the first four dispatch ids are read after this request.
        Check(d.FNGetNonClearableSumm());
        for (std::size_t index = 0; index < std::size(labels); ++index)
            lines.Add(SummLine(GetRes(labels[index]), d.GetCurrencyProp(SummIds[index])));
    });
}

void TfmNonClearableSumm::btnFNGetNonClearableSummExClick()
{
    Report([&](TMemoLines &lines) { ReadNonClearableSummEx(lines, Driver(), ReadCode(cbCheckType)); });
}

void TfmNonClearableSumm::btnReadAllNonClearableSummClick()
{
    // The correction type is no part of it.
    Report([](TMemoLines &lines) {
        // Each type's block, including its own total, is followed by a rule.
        for (int checkType = 1; checkType <= 4; ++checkType) {
            ReadNonClearableSummEx(lines, Driver(), checkType);
            lines.Add(Rule());
        }
    });
}
