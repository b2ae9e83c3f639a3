/*
 * Names, classifies and updates the extended cash registers kept in the state's register map. Each
 * Add function builds its changes in a TChange copy of the map and commits them only if no sum
 * overflowed, so an operation moves all of its registers or none. SyncStorageCounts then
 * overwrites the count registers from the archive, so those counts follow the storage rather than
 * the Add calls. ClearShiftExtended drops the shift's registers from the map.
 */
#include "ExtendedRegisters.h"

#include "PaymentKinds.h"
#include "ShiftRegisters.h"
#include "TaxRates.h"

#include <QHash>
#include <QtNumeric>

#include <algorithm>
#include <iterator>

namespace XR = ExtendedRegister;

namespace {

// These are the count registers that are not per type; IsExtendedCountRegister finds the per-type
// counts by their place in the blocks.
constexpr int CountRegisters[] = {XR::ShiftReceipts, XR::ShiftDocuments, XR::ShiftOperations, XR::ShiftCorrections, XR::TotalShifts,
                                  XR::TotalReceipts, XR::TotalCorrections, XR::ShiftCashIn, XR::ShiftCashOut, XR::ShiftCancelled,
                                  XR::ShiftNonFiscal};

// "Приход за смену" / "Приход всего".
QString Heading(int type, bool shift)
{
    return ReceiptTypeName(type) + (shift ? QStringLiteral(" за смену") : QStringLiteral(" всего"));
}

// Offset 0 is the block's sum. The next PaymentKind::Count offsets are the payment kinds, the
// offsets after them and below BlockCount are the tax groups from 1, and BlockCount itself is the
// receipt count.
QString BlockName(int type, int offset, bool shift)
{
    const QString heading = Heading(type, shift);
    if (offset == 0)
        return heading + QStringLiteral(": сумма");
    if (offset <= PaymentKind::Count)
        return heading + QStringLiteral(": ") + QString::fromUtf8(PaymentKind::Kinds[offset - 1].Register);
    if (offset < XR::BlockCount)
        return heading + QStringLiteral(": налог ") + TaxRateName(offset - PaymentKind::Count);
    return heading + QStringLiteral(": чеков");
}

// A register's place in a run of `count` blocks of `size` from `first`: the type (1..) and offset, or
// type 0 outside it.
std::pair<int, int> InBlocks(int number, int first, int size, int count)
{
    // Example: number 4246 in blocks of 13 starting at 4231 gives (15 / 13 + 1, 15 % 13), which is
    // type 2, offset 2.
    if (number < first || number >= first + size * count)
        return {0, 0};
    return {(number - first) / size + 1, (number - first) % size};
}

// A change of several registers, made whole or not at all.
class TChange
{
public:
    // FNew starts as a copy of the registers and every Add works on the copy. The caller's map is
    // replaced only on a successful Commit.
    explicit TChange(QMap<int, Currency> &registers) : FRegisters(registers), FNew(registers) {}
    void Add(int number, qint64 value)
    {
        qint64 sum = 0;
        // An overflow marks the whole change as failed, while later Adds still run on the copy. A
        // zero value adds no entry, so untouched registers stay absent.
        if (qAddOverflow(FNew.value(number).Value, value, &sum))
            FFits = false;
        else if (value != 0)
            FNew[number] = Currency{sum};
    }
    // One count is one whole unit, which is Currency::Scale in raw value.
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

// Adds a receipt to a type's block: the total at the block's first register, the sums by payment
// kind after it, the six groups' tax after those, and one more receipt at the block's end.
void MoveBlock(TChange &change, int first, const TReceiptMove &move)
{
    change.Add(first, move.Total.Value);
    const PaymentKind::TKindSums kinds = PaymentKind::SumByKind(move.Payments);
    for (int kind = 0; kind < PaymentKind::Count; ++kind)
        change.Add(first + 1 + kind, kinds[kind].Value);
    for (int group = 1; group <= XR::BlockTaxCodes; ++group)
        change.Add(first + PaymentKind::Count + group, move.Taxes[group].Value);
    change.Count(first + XR::BlockCount);
}

bool IsShiftRegister(int number)
{
    // Shift registers are the shift's per-payment sums, the run from ShiftReceipts through type
    // 4's shift correction count (receipts, documents, operations, shift blocks and corrections),
    // and the cash in, cash out, cancelled and non-fiscal registers up to ShiftNonFiscal.
    return (number >= XR::ShiftPayment(1, 1) && number <= XR::ShiftPayment(4, XR::PaymentCount))
           || (number >= XR::ShiftReceipts && number <= XR::ShiftCorrectionSum(4) + 1)
           || (number >= XR::ShiftCashIn && number <= XR::ShiftNonFiscal);
}

} // namespace

QString ExtendedRegisterName(int number)
{
    // The shift's per-payment registers start at 4096 and all time's at TotalPayment(1, 1), with
    // PaymentCount registers per type. The index divided by PaymentCount picks the type, and the
    // remainder picks the payment.
    if (number >= XR::ShiftPayment(1, 1) && number <= XR::TotalPayment(4, XR::PaymentCount)) {
        const bool shift = number < XR::TotalPayment(1, 1);
        const int index = number - (shift ? XR::ShiftPayment(1, 1) : XR::TotalPayment(1, 1));
        return Heading(index / XR::PaymentCount + 1, shift) + QStringLiteral(", ")
               + PaymentKind::PaymentName(index % XR::PaymentCount + 1);
    }
    if (number >= XR::NonClearable(1) && number <= XR::NonClearable(4))
        return QStringLiteral("Необнуляемая сумма: %1").arg(ReceiptTypeName(number - XR::NonClearable(1) + 1).toLower());
    if (const auto [type, offset] = InBlocks(number, XR::ShiftBlock(1), XR::BlockSize, 4); type)
        return BlockName(type, offset, true);
    if (const auto [type, offset] = InBlocks(number, XR::TotalBlock(1), XR::BlockSize, 4); type)
        return BlockName(type, offset, false);
    // Correction registers come in pairs per type, the sum and then the count, so offset 0 names
    // the sum.
    for (const bool shift : {true, false}) {
        const int first = shift ? XR::ShiftCorrectionSum(1) : XR::TotalCorrectionSum(1);
        if (const auto [type, offset] = InBlocks(number, first, 2, 4); type)
            return QStringLiteral("Коррекция: %1 %2: %3")
                .arg(ReceiptTypeName(type).toLower(), shift ? QStringLiteral("за смену") : QStringLiteral("всего"),
                     offset == 0 ? QStringLiteral("сумма") : QStringLiteral("чеков"));
    }
    static const QHash<int, QString> names{
        {XR::ShiftReceipts, QStringLiteral("Чеков за смену")},
        {XR::ShiftDocuments, QStringLiteral("Документов за смену")},
        {XR::ShiftOperations, QStringLiteral("Операций в чеках за смену")},
        {XR::ShiftCorrections, QStringLiteral("Чеков коррекции за смену")},
        {XR::TotalShifts, QStringLiteral("Закрытых смен всего")},
        {XR::TotalReceipts, QStringLiteral("Чеков всего")},
        {XR::TotalCorrections, QStringLiteral("Чеков коррекции всего")},
        {XR::ShiftCashIn, QStringLiteral("Внесений за смену")},
        {XR::ShiftCashIn + 1, QStringLiteral("Сумма внесений за смену")},
        {XR::ShiftCashOut, QStringLiteral("Выплат за смену")},
        {XR::ShiftCashOut + 1, QStringLiteral("Сумма выплат за смену")},
        {XR::ShiftCancelled, QStringLiteral("Аннулированных чеков за смену")},
        {XR::ShiftCancelled + 1, QStringLiteral("Сумма аннулированных чеков за смену")},
        {XR::ShiftNonFiscal, QStringLiteral("Нефискальных документов за смену")}};
    if (const auto found = names.constFind(number); found != names.cend())
        return *found;
    // Any number that no rule above matches is named as a reserve.
    return QStringLiteral("Резерв %1").arg(number);
}

bool IsExtendedCountRegister(int number)
{
    if (std::find(std::begin(CountRegisters), std::end(CountRegisters), number) != std::end(CountRegisters))
        return true;
    // The per-type counts are each block's last register and each correction pair's second
    // register.
    for (int type = 1; type <= 4; ++type)
        if (number == XR::ShiftBlock(type) + XR::BlockCount || number == XR::TotalBlock(type) + XR::BlockCount
            || number == XR::ShiftCorrectionSum(type) + 1 || number == XR::TotalCorrectionSum(type) + 1)
            return true;
    return false;
}

Currency ExtendedRegisterValue(const TRegisterState &state, int number)
{
    // The non-clearable sums are read from the state's own array, not from the register map.
    if (number >= XR::NonClearable(1) && number <= XR::NonClearable(4))
        return state.NonClearable[number - XR::NonClearable(1)];
    return state.CashRegisters.value(number);
}

bool AddReceipt(QMap<int, Currency> &registers, const TReceiptMove &move)
{
    TChange change(registers);
    const int type = move.Type;
    // Every receipt counts as a shift document, whether it is a correction or not.
    change.Count(XR::ShiftDocuments);
    // A correction moves only its type's correction sum and count pairs, for the shift and for all
    // time. It leaves the type's blocks, the receipt counts and the operations alone.
    if (move.Correction) {
        for (const int first : {XR::ShiftCorrectionSum(type), XR::TotalCorrectionSum(type)}) {
            change.Add(first, move.Total.Value);
            change.Count(first + 1);
        }
        change.Count(XR::ShiftCorrections);
        change.Count(XR::TotalCorrections);
    } else {
        MoveBlock(change, XR::ShiftBlock(type), move);
        MoveBlock(change, XR::TotalBlock(type), move);
        change.Count(XR::ShiftReceipts);
        change.Count(XR::TotalReceipts);
        // Operations grow by the receipt's line count in whole units: 3 lines add 3 *
        // Currency::Scale.
        change.Add(XR::ShiftOperations, qint64(move.Lines) * Currency::Scale);
    }
    // The storage's totals per payment take corrections too, as its totals per type do.
    for (int payment = 1; payment <= XR::PaymentCount; ++payment) {
        change.Add(XR::ShiftPayment(type, payment), move.Payments[payment - 1].Value);
        change.Add(XR::TotalPayment(type, payment), move.Payments[payment - 1].Value);
    }
    return change.Commit();
}

bool AddCashOperation(QMap<int, Currency> &registers, bool income, Currency summ)
{
    TChange change(registers);
    const int count = income ? XR::ShiftCashIn : XR::ShiftCashOut;
    change.Count(count);
    change.Add(count + 1, summ.Value);
    change.Count(XR::ShiftDocuments);
    return change.Commit();
}

void AddCancelled(QMap<int, Currency> &registers, Currency summ)
{
    TChange change(registers);
    change.Count(XR::ShiftCancelled);
    change.Add(XR::ShiftCancelled + 1, summ.Value);
    change.Commit();  // past the largest sum the register stops counting them
}

void AddNonFiscalDocument(QMap<int, Currency> &registers)
{
    TChange change(registers);
    change.Count(XR::ShiftNonFiscal);
    change.Commit();
}

void AddClosedShift(QMap<int, Currency> &registers)
{
    TChange change(registers);
    change.Count(XR::TotalShifts);
    change.Commit();
}

void ClearShiftExtended(QMap<int, Currency> &registers)
{
    // The shift registers are removed outright rather than set to zero.
    registers.removeIf([](const auto &entry) { return IsShiftRegister(entry.key()); });
}

void SyncStorageCounts(TRegisterState &state)
{
    // The shift's count from its opening report on; the Z report cleared them.
    const TKindCounts kept = state.Archive.Kinds();
    // The latest kind-2 document is the shift's opening report. While the shift is open, the
    // counts are taken from its index in the archive, which is its number less the first number,
    // or from 0 if there is none.
    const std::optional<TArchivedDocument> opened = state.Archive.LastOf({2});
    const TKindCounts shift =
        state.SessionOpen ? state.Archive.Kinds(opened ? opened->Number - state.Archive.FirstNumber() : 0) : TKindCounts();
    // These arrays are indexed by type 1..4; index 0 is unused.
    qint64 receipts[5] = {}, corrections[5] = {}, shiftReceipts[5] = {}, shiftCorrections[5] = {};
    qint64 shifts = 0;
    for (auto it = kept.cbegin(); it != kept.cend(); ++it)
        if (it.key().first == 5)
            shifts += it.value();
    for (int type = 1; type <= 4; ++type) {
        receipts[type] = kept.value({3, type});
        corrections[type] = kept.value({31, type});
        shiftReceipts[type] = shift.value({3, type});
        shiftCorrections[type] = shift.value({31, type});
    }
    QMap<int, Currency> &registers = state.CashRegisters;
    // A zero count removes the register instead of storing a zero entry.
    const auto set = [&registers](int number, qint64 count) {
        if (count == 0)
            registers.remove(number);
        else
            registers[number] = Currency::FromInt(count);
    };
    qint64 all[4] = {};  // receipts, corrections; the shift's, then in all
    for (int type = 1; type <= 4; ++type) {
        set(XR::ShiftBlock(type) + XR::BlockCount, shiftReceipts[type]);
        set(XR::TotalBlock(type) + XR::BlockCount, receipts[type]);
        set(XR::ShiftCorrectionSum(type) + 1, shiftCorrections[type]);
        set(XR::TotalCorrectionSum(type) + 1, corrections[type]);
        all[0] += shiftReceipts[type];
        all[1] += shiftCorrections[type];
        all[2] += receipts[type];
        all[3] += corrections[type];
    }
    set(XR::ShiftReceipts, all[0]);
    set(XR::ShiftCorrections, all[1]);
    set(XR::TotalReceipts, all[2]);
    set(XR::TotalCorrections, all[3]);
    set(XR::TotalShifts, shifts);
}
