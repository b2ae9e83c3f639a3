#pragma once

#include "PaperTape.h"
#include "RegisterState.h"
#include "TaxRates.h"

#include <array>
#include <utility>

// The register's cash and operation registers by number, their names, and what the shift's reports
// print of them. Receipt types are the storage's: 1 income, 2 return of income, 3 expense, 4 return
// of expense.
namespace ShiftRegister {
inline constexpr int CashInDrawer = 241;
inline constexpr int LastRegister = 255;
inline constexpr int LastDepartment = 16;
// Per receipt type: its sum in the shift and its receipt counter.
inline constexpr int ReceiptSum[5] = {0, 242, 243, 244, 245};
inline constexpr int ReceiptCount[5] = {0, 144, 145, 146, 147};
inline constexpr int ShiftCount = 148;

// Three 32-bit counters, each in a pair of operation registers, the low 16 bits first: receipts closed
// (corrections too), receipt lines, cash in and out. A model with a fiscal storage keeps the last two
// one register further on than one with a fiscal memory.
enum TCounter { ReceiptsCounter, LinesCounter, CashCounter };
using TCounterPairs = std::array<std::pair<int, int>, 3>;
inline constexpr TCounterPairs StorageCounterPairs{{{185, 186}, {196, 197}, {198, 199}}};
inline constexpr TCounterPairs MemoryCounterPairs{{{185, 186}, {195, 196}, {197, 198}}};
constexpr const TCounterPairs &CounterPairs(bool fiscalStorage)
{
    return fiscalStorage ? StorageCounterPairs : MemoryCounterPairs;
}

// The shift's sums per department (1..16) in registers 0 to 63, per tax code (1..10) turnover in 64
// to 103 and tax in 104 to 143, each a block per receipt type.
constexpr int DepartmentSum(int type, int department)
{
    return (type - 1) * LastDepartment + department - 1;
}
constexpr int TaxTurnover(int type, int code)
{
    return 4 * LastDepartment + (type - 1) * TaxCodeCount + code - 1;
}
constexpr int TaxSum(int type, int code)
{
    return TaxTurnover(type, code) + 4 * TaxCodeCount;
}
} // namespace ShiftRegister

// "Приход" .. "Возврат расхода"; empty for another type.
QString ReceiptTypeName(int type);
QString CashRegisterName(int number);
QString OperationRegisterName(int number);
// "Чеков всего" ..., as the operation register report prints a pair's counter.
QString CounterName(ShiftRegister::TCounter counter);
// The counter a pair holds, and an addition to it; it wraps at 2^32, as the register's does.
quint32 CounterValue(const QMap<int, int> &registers, std::pair<int, int> pair);
void AddToCounter(QMap<int, int> &registers, std::pair<int, int> pair, qint64 value);
// A sum as the register prints it: "1234.50", "-0.50".
QString Amount(Currency value);
TPaperLine PrintedLine(const QString &text, int font = 1);
// A receipt type's line of a report: "ПРИХОД: ЧЕКОВ 2 =300.00".
TPaperLine ReceiptTypeLine(int type, int count, Currency summ);
// The shift's sums per receipt type, the cash in the drawer and the shift's receipts per type, as the
// shift's reports print them.
QList<TPaperLine> ShiftTotals(const TRegisterState &state);
// The Z report clears the shift's sums; the receipt counters, which follow the storage, and the cash
// in the drawer stay.
void ClearShiftSums(TRegisterState &state);
// The record a fiscal memory writes of the shift closing now (numbered SessionNumber), before its sums
// are cleared: sales, buys, returns of sales, returns of buys.
TFMShift FiscalMemoryRecord(const TRegisterState &state, QDate date);
