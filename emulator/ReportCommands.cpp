// The reports the register prints from what it keeps, beside the shift's own: the X report, those by
// department, tax rate, cashier, hour, ware and operation register, and the Z reports kept in its
// buffer.
#include "CommandContext.h"
#include "ResultCodes.h"
#include "ShiftRegisters.h"

#include <algorithm>

namespace {

using M = TTarvinMethod;
namespace SR = ShiftRegister;

using TLines = QList<TPaperLine>;

TLines XReport(TCommandContext &c)
{
    const TRegisterState &state = c.Register.State();
    return TLines{PrintedLine(QStringLiteral("ОТЧЕТ БЕЗ ГАШЕНИЯ"), 2),
                  PrintedLine(QStringLiteral("Смена: %1").arg(state.CurrentShift()))}
           + ShiftTotals(state);
}

// The sums under their heading, when there are any.
void AddSums(TLines &lines, const QString &heading, const TLines &sums)
{
    if (!sums.isEmpty())
        lines << PrintedLine(heading) << sums;
}

// A report that found nothing below its title says so.
TLines Finished(TLines lines, const QString &none)
{
    if (lines.size() == 1)
        lines << PrintedLine(none);
    return lines;
}

TLines DepartmentReport(TCommandContext &c)
{
    const QMap<int, Currency> &registers = c.Register.State().CashRegisters;
    TLines lines{PrintedLine(QStringLiteral("ОТЧЕТ ПО ОТДЕЛАМ"), 2)};
    for (int department = 1; department <= SR::LastDepartment; ++department) {
        TLines sums;
        for (int type = 1; type <= 4; ++type)
            if (const Currency summ = registers.value(SR::DepartmentSum(type, department)); summ.Value != 0)
                sums << PrintedLine(QStringLiteral("  %1 =%2").arg(ReceiptTypeName(type).toUpper(), Amount(summ)));
        AddSums(lines, QStringLiteral("ОТДЕЛ %1").arg(department), sums);
    }
    return Finished(lines, QStringLiteral("ОБОРОТОВ ПО ОТДЕЛАМ НЕТ"));
}

TLines TaxReport(TCommandContext &c)
{
    const QMap<int, Currency> &registers = c.Register.State().CashRegisters;
    TLines lines{PrintedLine(QStringLiteral("ОТЧЕТ ПО НАЛОГАМ"), 2)};
    for (int code = 1; code <= TaxCodeCount; ++code) {
        TLines sums;
        for (int type = 1; type <= 4; ++type) {
            const Currency turnover = registers.value(SR::TaxTurnover(type, code));
            if (turnover.Value != 0)
                sums << PrintedLine(QStringLiteral("  %1 =%2 НАЛОГ =%3")
                                        .arg(ReceiptTypeName(type).toUpper(), Amount(turnover),
                                             Amount(registers.value(SR::TaxSum(type, code)))));
        }
        AddSums(lines, TaxRateName(code), sums);
    }
    return Finished(lines, QStringLiteral("ОБОРОТОВ ПО НАЛОГАМ НЕТ"));
}

// The register keeps one operator's shift: every receipt of it is the operator's.
TLines CashierReport(TCommandContext &c)
{
    const TRegisterState &state = c.Register.State();
    OleVariant name;
    QString text;
    if (c.Register.Tables().Read(2, state.OperatorNumber, 2, name) == 0)
        name.ToWideString(text);
    return TLines{PrintedLine(QStringLiteral("ОТЧЕТ ПО КАССИРАМ"), 2),
                  PrintedLine(QStringLiteral("КАССИР %1 %2").arg(state.OperatorNumber).arg(text).trimmed())}
           + ShiftTotals(state);
}

// The shift's receipts by the hour they were closed in.
TLines HourlyReport(TCommandContext &c)
{
    const THourlyReceipts hours = ShiftHours(c.Register.State());
    TLines lines{PrintedLine(QStringLiteral("ПОЧАСОВОЙ ОТЧЕТ"), 2)};
    for (auto hour = hours.cbegin(); hour != hours.cend(); ++hour) {
        const QTime from(hour.key(), 0);
        lines << PrintedLine(from.toString(QStringLiteral("hh:mm-")) + from.addSecs(3600).toString(QStringLiteral("hh:mm")));
        for (int type = 1; type <= 4; ++type)
            if (const TReceiptTally &tally = hour.value()[type]; tally.Count > 0)
                lines << ReceiptTypeLine(type, tally.Count, tally.Summ);
    }
    return Finished(lines, QStringLiteral("ЧЕКОВ ЗА СМЕНУ НЕТ"));
}

// The emulated register keeps no ware base: its items come with their names.
TLines WareReport(TCommandContext &)
{
    return {PrintedLine(QStringLiteral("ОТЧЕТ ПО ТОВАРАМ"), 2), PrintedLine(QStringLiteral("ТОВАРОВ В БАЗЕ НЕТ"))};
}

// The counters every register has, then any other the register keeps; a paired counter once, whole.
TLines OperationRegisters(TCommandContext &c)
{
    QMap<int, int> registers = c.Register.State().OperationRegisters;
    for (int number : {144, 145, 146, 147, SR::ShiftCount})
        registers.insert(number, registers.value(number));
    const SR::TCounterPairs &pairs = SR::CounterPairs(c.Register.Profile().HasFiscalStorage());
    QList<std::pair<int, QString>> printed;  // by first register
    for (int counter = SR::ReceiptsCounter; counter <= SR::CashCounter; ++counter) {
        const auto [low, high] = pairs[counter];
        const quint32 value = (quint32(registers.take(high)) & 0xFFFF) << 16 | (quint32(registers.take(low)) & 0xFFFF);
        if (value != 0)
            printed.append({low, QStringLiteral("%1/%2. %3: %4").arg(low).arg(high).arg(CounterName(SR::TCounter(counter))).arg(value)});
    }
    for (auto it = registers.cbegin(); it != registers.cend(); ++it)
        printed.append(
            {it.key(), QStringLiteral("%1. %2: %3").arg(it.key()).arg(OperationRegisterName(it.key())).arg(it.value())});
    std::stable_sort(printed.begin(), printed.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    TLines lines{PrintedLine(QStringLiteral("ОПЕРАЦИОННЫЕ РЕГИСТРЫ"), 2)};
    for (const auto &[number, text] : printed)
        lines << PrintedLine(text);
    return lines;
}

// No report while a document is being made.
bool Busy(TCommandContext &c)
{
    return c.Register.DocumentOpen();
}

template <TLines (*Make)(TCommandContext &)> int Report(TCommandContext &c)
{
    if (Busy(c))
        return ResultCode::NotInThisMode;
    c.Register.PrintDocument(Make(c));
    return 0;
}

// The Z reports kept in the buffer, the first first, printed as one document; the buffer is then empty.
int PrintZReportFromBuffer(TCommandContext &c)
{
    QList<TLines> &buffer = c.Register.State().ZReportBuffer;
    if (Busy(c) || buffer.isEmpty())
        return ResultCode::NotInThisMode;
    TLines printout;
    for (const TLines &report : std::as_const(buffer))
        printout << report;
    buffer.clear();
    c.Register.PrintDocument(printout);
    c.Changed = true;
    return 0;
}

} // namespace

void AddReportCommands(TCommandTable &table)
{
    const std::pair<M, TCommandHandler> handlers[] = {
        {M::PrintReportWithoutCleaning, Report<XReport>},
        {M::PrintDepartmentReport, Report<DepartmentReport>},
        {M::PrintTaxReport, Report<TaxReport>},
        {M::PrintCashierReport, Report<CashierReport>},
        {M::PrintHourlyReport, Report<HourlyReport>},
        {M::PrintWareReport, Report<WareReport>},
        {M::PrintOperationReg, Report<OperationRegisters>},
        {M::PrintZReportFromBuffer, PrintZReportFromBuffer},
    };
    for (const auto &[method, handler] : handlers)
        table[int(method)] = handler;
}
