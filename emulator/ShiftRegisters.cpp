/*
 * Names the register's cash and operation registers and receipt types as the reports print them,
 * packs 32-bit counters into pairs of 16-bit operation registers, formats sums, and builds what a
 * shift's reports and its closing take from the registers. Department and tax registers are found
 * by the ShiftRegister formulas; receipt sums and counts come through its per-type tables. A
 * closing has to call ShiftTotals and FiscalMemoryRecord before ClearShiftSums, because that call
 * removes the sums they read.
 */
#include "ShiftRegisters.h"

#include "ExtendedRegisters.h"

#include <QHash>

namespace SR = ShiftRegister;

QString ReceiptTypeName(int type)
{
    // Index 0 is a filler, so a type indexes the array directly; a type outside 1-4 gets the empty
    // name and never reads past the array.
    static const char *const names[] = {"", "Приход", "Возврат прихода", "Расход", "Возврат расхода"};
    return type >= 1 && type <= 4 ? QString::fromUtf8(names[type]) : QString();
}

QString CashRegisterName(int number)
{
    static const QHash<int, QString> names{{SR::CashInDrawer, QStringLiteral("Накопление наличности в кассе")},
                                           {242, QStringLiteral("Приход за смену")},
                                           {243, QStringLiteral("Возврат прихода за смену")},
                                           {244, QStringLiteral("Расход за смену")},
                                           {245, QStringLiteral("Возврат расхода за смену")}};
    // Departments are four blocks of 16, one per type. Register 17 is type 17/16+1 = 2 (Возврат
    // прихода) and department 17%16+1 = 2.
    if (number >= SR::DepartmentSum(1, 1) && number <= SR::DepartmentSum(4, SR::LastDepartment))
        return QStringLiteral("%1 по отделу %2")
            .arg(ReceiptTypeName(number / SR::LastDepartment + 1))
            .arg(number % SR::LastDepartment + 1);
    // Tax registers are found by trying every type and code against the layout's formulas, so any
    // TaxCodeCount decodes the same way.
    for (int type = 1; type <= 4; ++type)
        for (int code = 1; code <= TaxCodeCount; ++code) {
            if (number == SR::TaxTurnover(type, code))
                return QStringLiteral("%1: оборот по ставке %2").arg(ReceiptTypeName(type), TaxRateName(code));
            if (number == SR::TaxSum(type, code))
                return QStringLiteral("%1: налог по ставке %2").arg(ReceiptTypeName(type), TaxRateName(code));
        }
    return names.value(number, QStringLiteral("Денежный регистр %1").arg(number));
}

QString OperationRegisterName(int number)
{
    static const QHash<int, QString> names{{144, QStringLiteral("Количество чеков прихода")},
                                           {145, QStringLiteral("Количество чеков возврата прихода")},
                                           {146, QStringLiteral("Количество чеков расхода")},
                                           {147, QStringLiteral("Количество чеков возврата расхода")},
                                           {SR::ShiftCount, QStringLiteral("Количество закрытых смен")}};
    return names.value(number, QStringLiteral("Операционный регистр %1").arg(number));
}

QString CounterName(SR::TCounter counter)
{
    static const char *const names[] = {"Чеков всего", "Операций в чеках всего", "Внесений и выплат всего"};
    return QString::fromUtf8(names[counter]);
}

// Only the low 16 bits of each register count, and a missing register reads 0. A low of 0x1234 and
// a high of 0x0002 give 0x00021234.
quint32 CounterValue(const QMap<int, int> &registers, std::pair<int, int> pair)
{
    const auto [low, high] = pair;
    return (quint32(registers.value(high)) & 0xFFFF) << 16 | (quint32(registers.value(low)) & 0xFFFF);
}

void AddToCounter(QMap<int, int> &registers, std::pair<int, int> pair, qint64 value)
{
    const auto [low, high] = pair;
    // The sum is taken in quint32, so it wraps modulo 2^32 and a negative value subtracts. 0xFFFF
    // plus 1 leaves low 0 and high 1.
    const quint32 sum = CounterValue(registers, pair) + quint32(value);
    registers[low] = int(sum & 0xFFFF);
    registers[high] = int(sum >> 16);
}

QString Amount(Currency value)
{
    // Currency keeps four decimals, so dividing by 100 truncates to two. The sign is split off
    // before the second split by 100, so -50 prints as -0.50 and not 0.50. A Value of 12345000
    // gives 123450, which prints as 1234.50.
    const qint64 kopecks = value.Value / 100;
    const QString sign = kopecks < 0 ? QStringLiteral("-") : QString();
    const quint64 magnitude = kopecks < 0 ? quint64(-kopecks) : quint64(kopecks);
    return QStringLiteral("%1%2.%3").arg(sign).arg(magnitude / 100).arg(magnitude % 100, 2, 10, QLatin1Char('0'));
}

TPaperLine PrintedLine(const QString &text, int font)
{
    return {TPaperLine::Printed, text, font, 1};
}

TPaperLine ReceiptTypeLine(int type, int count, Currency summ)
{
    return PrintedLine(QStringLiteral("%1: ЧЕКОВ %2 =%3").arg(ReceiptTypeName(type).toUpper()).arg(count).arg(Amount(summ)));
}

QList<TPaperLine> ShiftTotals(const TRegisterState &state)
{
    QList<TPaperLine> lines;
    for (int type = 1; type <= 4; ++type)
        lines << PrintedLine(QStringLiteral("%1 =%2").arg(ReceiptTypeName(type).toUpper(),
                                                         Amount(state.CashRegisters.value(SR::ReceiptSum[type]))));
    lines << PrintedLine(QStringLiteral("НАЛИЧНОСТЬ В КАССЕ =%1").arg(Amount(state.CashRegisters.value(SR::CashInDrawer))));
    // The shift's own receipts, as its closing counts them (1118, 1194); the receipt counters (144 to
    // 147) run on past the shift, as the storage counts its receipts.
    for (int type = 1; type <= 4; ++type) {
        // The extended shift blocks keep counts as Currency, so dividing by Scale gives the whole
        // count.
        const Currency receipts = state.CashRegisters.value(ExtendedRegister::ShiftBlock(type) + ExtendedRegister::BlockCount);
        lines << PrintedLine(QStringLiteral("%1: %2").arg(OperationRegisterName(SR::ReceiptCount[type]))
                                 .arg(receipts.Value / Currency::Scale));
    }
    return lines;
}

void ClearShiftSums(TRegisterState &state)
{
    // Departments, tax turnovers and tax sums form one run from 0, and it is removed whole. A
    // removed register reads as zero. The cash in the drawer, 241, is not in it.
    for (int number = SR::DepartmentSum(1, 1); number <= SR::TaxSum(4, TaxCodeCount); ++number)
        state.CashRegisters.remove(number);
    for (int type = 1; type <= 4; ++type)
        state.CashRegisters.remove(SR::ReceiptSum[type]);
    ClearShiftExtended(state.CashRegisters);
    CloseWareShift(state.Wares);
}

TFMShift FiscalMemoryRecord(const TRegisterState &state, QDate date)
{
    TFMShift shift{state.SessionNumber, date, {}};
    // The storage's types 1, 3, 2, 4 fill the memory's slots 0-3 in its own order.
    const int types[4] = {1, 3, 2, 4};  // income, expense, return of income, return of expense
    for (int i = 0; i < 4; ++i)
        shift.Summ[i] = state.CashRegisters.value(SR::ReceiptSum[types[i]]);
    return shift;
}
