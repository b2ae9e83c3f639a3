#include "ExtendedRegisters.h"

#include "ShiftRegisters.h"
#include "TaxRates.h"

#include <QHash>
#include <QtNumeric>

#include <algorithm>
#include <iterator>

using namespace ExtendedRegister;

namespace {

constexpr int CountRegisters[] = {ShiftReceipts, ShiftDocuments, ShiftOperations, ShiftCorrections, TotalShifts,
                                  TotalReceipts, TotalCorrections, ShiftCashIn, ShiftCashOut, ShiftCancelled,
                                  ShiftNonFiscal};

QString PaymentName(int payment)
{
    static const char *const names[] = {"наличными", "электронными", "предоплатой", "постоплатой",
                                        "встречным предоставлением"};
    return payment <= int(std::size(names)) ? QString::fromUtf8(names[payment - 1])
                                            : QStringLiteral("оплатой %1").arg(payment);
}

// "Приход за смену" / "Приход всего".
QString Heading(int type, bool shift)
{
    return ReceiptTypeName(type) + (shift ? QStringLiteral(" за смену") : QStringLiteral(" всего"));
}

QString BlockName(int type, int offset, bool shift)
{
    const QString heading = Heading(type, shift);
    if (offset == 0)
        return heading + QStringLiteral(": сумма");
    if (offset <= 5)
        return heading + QStringLiteral(": ") + PaymentName(offset);
    if (offset < BlockCount)
        return heading + QStringLiteral(": налог ") + TaxRateName(offset - 5);
    return heading + QStringLiteral(": чеков");
}

// A register's place in a run of `count` blocks of `size` from `first`: the type (1..) and offset, or
// type 0 outside it.
std::pair<int, int> InBlocks(int number, int first, int size, int count)
{
    if (number < first || number >= first + size * count)
        return {0, 0};
    return {(number - first) / size + 1, (number - first) % size};
}

// A change of several registers, made whole or not at all.
class TChange
{
public:
    explicit TChange(QMap<int, Currency> &registers) : FRegisters(registers), FNew(registers) {}
    void Add(int number, qint64 value)
    {
        qint64 sum = 0;
        if (qAddOverflow(FNew.value(number).Value, value, &sum))
            FFits = false;
        else if (value != 0)
            FNew[number] = Currency{sum};
    }
    void Count(int number) { Add(number, Currency::Scale); }
    bool Commit()
    {
        if (FFits)
            FRegisters = FNew;
        return FFits;
    }

private:
    QMap<int, Currency> &FRegisters;
    QMap<int, Currency> FNew;
    bool FFits = true;
};

void MoveBlock(TChange &change, int first, const TReceiptMove &move)
{
    change.Add(first, move.Total.Value);
    for (int payment = 1; payment <= 5; ++payment)
        change.Add(first + payment, move.Payments[payment - 1].Value);
    for (int group = 1; group <= BlockTaxCodes; ++group)
        change.Add(first + 5 + group, move.Taxes[group].Value);
    change.Count(first + BlockCount);
}

bool IsShiftRegister(int number)
{
    return (number >= ShiftPayment(1, 1) && number <= ShiftPayment(4, PaymentCount))
           || (number >= ShiftReceipts && number <= ShiftCorrectionSum(4) + 1)
           || (number >= ShiftCashIn && number <= ShiftNonFiscal);
}

} // namespace

QString ExtendedRegisterName(int number)
{
    if (number >= ShiftPayment(1, 1) && number <= TotalPayment(4, PaymentCount)) {
        const bool shift = number < TotalPayment(1, 1);
        const int index = number - (shift ? ShiftPayment(1, 1) : TotalPayment(1, 1));
        return Heading(index / PaymentCount + 1, shift) + QStringLiteral(", ")
               + PaymentName(index % PaymentCount + 1);
    }
    if (number >= NonClearable(1) && number <= NonClearable(4))
        return QStringLiteral("Необнуляемая сумма: %1").arg(ReceiptTypeName(number - NonClearable(1) + 1).toLower());
    if (const auto [type, offset] = InBlocks(number, ShiftBlock(1), BlockSize, 4); type)
        return BlockName(type, offset, true);
    if (const auto [type, offset] = InBlocks(number, TotalBlock(1), BlockSize, 4); type)
        return BlockName(type, offset, false);
    for (const bool shift : {true, false}) {
        const int first = shift ? ShiftCorrectionSum(1) : TotalCorrectionSum(1);
        if (const auto [type, offset] = InBlocks(number, first, 2, 4); type)
            return QStringLiteral("Коррекция: %1 %2: %3")
                .arg(ReceiptTypeName(type).toLower(), shift ? QStringLiteral("за смену") : QStringLiteral("всего"),
                     offset == 0 ? QStringLiteral("сумма") : QStringLiteral("чеков"));
    }
    static const QHash<int, QString> names{
        {ShiftReceipts, QStringLiteral("Чеков за смену")},
        {ShiftDocuments, QStringLiteral("Документов за смену")},
        {ShiftOperations, QStringLiteral("Операций в чеках за смену")},
        {ShiftCorrections, QStringLiteral("Чеков коррекции за смену")},
        {TotalShifts, QStringLiteral("Закрытых смен всего")},
        {TotalReceipts, QStringLiteral("Чеков всего")},
        {TotalCorrections, QStringLiteral("Чеков коррекции всего")},
        {ShiftCashIn, QStringLiteral("Внесений за смену")},
        {ShiftCashIn + 1, QStringLiteral("Сумма внесений за смену")},
        {ShiftCashOut, QStringLiteral("Выплат за смену")},
        {ShiftCashOut + 1, QStringLiteral("Сумма выплат за смену")},
        {ShiftCancelled, QStringLiteral("Аннулированных чеков за смену")},
        {ShiftCancelled + 1, QStringLiteral("Сумма аннулированных чеков за смену")},
        {ShiftNonFiscal, QStringLiteral("Нефискальных документов за смену")}};
    if (const auto found = names.constFind(number); found != names.cend())
        return *found;
    return QStringLiteral("Резерв %1").arg(number);
}

bool IsExtendedCountRegister(int number)
{
    if (std::find(std::begin(CountRegisters), std::end(CountRegisters), number) != std::end(CountRegisters))
        return true;
    for (int type = 1; type <= 4; ++type)
        if (number == ShiftBlock(type) + BlockCount || number == TotalBlock(type) + BlockCount
            || number == ShiftCorrectionSum(type) + 1 || number == TotalCorrectionSum(type) + 1)
            return true;
    return false;
}

Currency ExtendedRegisterValue(const TRegisterState &state, int number)
{
    if (number >= NonClearable(1) && number <= NonClearable(4))
        return state.NonClearable[number - NonClearable(1)];
    return state.CashRegisters.value(number);
}

bool AddReceipt(QMap<int, Currency> &registers, const TReceiptMove &move)
{
    TChange change(registers);
    const int type = move.Type;
    change.Count(ShiftDocuments);
    if (move.Correction) {
        for (const int first : {ShiftCorrectionSum(type), TotalCorrectionSum(type)}) {
            change.Add(first, move.Total.Value);
            change.Count(first + 1);
        }
        change.Count(ShiftCorrections);
        change.Count(TotalCorrections);
    } else {
        MoveBlock(change, ShiftBlock(type), move);
        MoveBlock(change, TotalBlock(type), move);
        change.Count(ShiftReceipts);
        change.Count(TotalReceipts);
        change.Add(ShiftOperations, qint64(move.Lines) * Currency::Scale);
    }
    // The storage's totals per payment take corrections too, as its totals per type do.
    for (int payment = 1; payment <= PaymentCount; ++payment) {
        change.Add(ShiftPayment(type, payment), move.Payments[payment - 1].Value);
        change.Add(TotalPayment(type, payment), move.Payments[payment - 1].Value);
    }
    return change.Commit();
}

bool AddCashOperation(QMap<int, Currency> &registers, bool income, Currency summ)
{
    TChange change(registers);
    const int count = income ? ShiftCashIn : ShiftCashOut;
    change.Count(count);
    change.Add(count + 1, summ.Value);
    change.Count(ShiftDocuments);
    return change.Commit();
}

void AddCancelled(QMap<int, Currency> &registers, Currency summ)
{
    TChange change(registers);
    change.Count(ShiftCancelled);
    change.Add(ShiftCancelled + 1, summ.Value);
    change.Commit();  // past the largest sum the register stops counting them
}

void AddNonFiscalDocument(QMap<int, Currency> &registers)
{
    TChange change(registers);
    change.Count(ShiftNonFiscal);
    change.Commit();
}

void AddClosedShift(QMap<int, Currency> &registers)
{
    TChange change(registers);
    change.Count(TotalShifts);
    change.Commit();
}

void ClearShiftExtended(QMap<int, Currency> &registers)
{
    registers.removeIf([](const auto &entry) { return IsShiftRegister(entry.key()); });
}

void SyncStorageCounts(TRegisterState &state)
{
    qint64 receipts[5] = {}, corrections[5] = {}, shiftReceipts[5] = {}, shiftCorrections[5] = {};
    qint64 shifts = 0;
    for (const TArchivedDocument &document : state.Archive) {
        if (document.Type == 2) {
            std::fill(std::begin(shiftReceipts), std::end(shiftReceipts), 0);
            std::fill(std::begin(shiftCorrections), std::end(shiftCorrections), 0);
        }
        shifts += document.Type == 5;
        const int type = document.CheckType;
        if (type < 1 || type > 4)
            continue;
        if (document.Type == 3)
            ++receipts[type], ++shiftReceipts[type];
        else if (document.Type == 31)
            ++corrections[type], ++shiftCorrections[type];
    }
    if (!state.SessionOpen) {  // the Z report cleared the shift's
        std::fill(std::begin(shiftReceipts), std::end(shiftReceipts), 0);
        std::fill(std::begin(shiftCorrections), std::end(shiftCorrections), 0);
    }
    QMap<int, Currency> &registers = state.CashRegisters;
    const auto set = [&registers](int number, qint64 count) {
        if (count == 0)
            registers.remove(number);
        else
            registers[number] = Currency::FromInt(count);
    };
    qint64 all[4] = {};  // receipts, corrections; the shift's, then in all
    for (int type = 1; type <= 4; ++type) {
        set(ShiftBlock(type) + BlockCount, shiftReceipts[type]);
        set(TotalBlock(type) + BlockCount, receipts[type]);
        set(ShiftCorrectionSum(type) + 1, shiftCorrections[type]);
        set(TotalCorrectionSum(type) + 1, corrections[type]);
        all[0] += shiftReceipts[type];
        all[1] += shiftCorrections[type];
        all[2] += receipts[type];
        all[3] += corrections[type];
    }
    set(ShiftReceipts, all[0]);
    set(ShiftCorrections, all[1]);
    set(TotalReceipts, all[2]);
    set(TotalCorrections, all[3]);
    set(TotalShifts, shifts);
}
