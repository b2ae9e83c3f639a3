// The tax inspector's operations of a register with a fiscal memory and a control tape ("ЭКЛЗ"): its
// fiscalization, the fiscal memory's reports and the control tape's short reports, each under the
// inspector's password (the control's Password). A wrong password blocks the register's fiscal work
// until the right one comes; the driver remembers the last one taken (EnteredTaxPassword).
#include "Clock.h"
#include "CommandContext.h"
#include "ResultCodes.h"
#include "ShiftRegisters.h"

#include <array>
#include <optional>

namespace {

namespace D = TarvinDispId;
using M = TTarvinMethod;

// A long report prints this long per shift; InterruptFullReport can cut it meanwhile.
constexpr qint64 FullReportMsPerShift = 2000;

TFiscalMemory &Memory(TCommandContext &c)
{
    return c.Register.State().FiscalMemory;
}

bool Fiscalized(TCommandContext &c)
{
    return !Memory(c).Fiscalizations.isEmpty();
}

// Every operation first enters the password; the register says whether it is the inspector's.
int EnterTaxPassword(TCommandContext &c)
{
    TFiscalMemory &memory = Memory(c);
    const int password = c.Props.Int(D::Password);
    const bool right = password == memory.TaxPassword;
    if (memory.Blocked == right) {
        memory.Blocked = !right;
        c.Changed = true;
    }
    if (!right)
        return ResultCode::WrongPassword;
    c.Props.SetValue(D::EnteredTaxPassword, password);
    return 0;
}

// A model with a fiscal storage has none of these; a document being made or a full report printing
// takes none either.
template <int (*Handler)(TCommandContext &)> int InspectorCommand(TCommandContext &c)
{
    if (c.Register.Profile().HasFiscalStorage())
        return ResultCode::NotSupported;
    if (const int code = EnterTaxPassword(c))
        return code;
    if (c.Register.DocumentOpen()
        || (c.Register.FullReportEnd() && GetTickCount() < *c.Register.FullReportEnd()))
        return ResultCode::NotInThisMode;
    return Handler(c);
}

using TLines = QList<TPaperLine>;

bool DigitsUpTo(const QString &text, int most)
{
    bool digits = !text.isEmpty() && text.size() <= most;
    for (const QChar ch : text)
        digits = digits && ch.isDigit();
    return digits;
}

// The number of the control tape activated with a fiscalization: the register's serial number and the
// fiscalization's, ten digits.
QString EKLZNumber(const TRegisterState &state, int fiscalization)
{
    return QStringLiteral("%1%2").arg(state.SerialNumber.right(8), 8, QLatin1Char('0')).arg(fiscalization, 2, 10, QLatin1Char('0'));
}

void ShowFiscalization(TCommandContext &c, int number)
{
    const TFMFiscalization &f = Memory(c).Fiscalizations[number - 1];
    c.Props.SetValue(D::RegistrationNumber, number);
    c.Props.SetValue(D::FreeRegistration, TFiscalMemory::MostFiscalizations - int(Memory(c).Fiscalizations.size()));
    c.Props.SetValue(D::SessionNumber, f.SessionNumber);
    c.Props.SetValue(D::Date, TDateTime::FromDate(f.Date));
}

// Between shifts only; each one takes the inspector's new password and a new control tape.
int Fiscalization(TCommandContext &c)
{
    TRegisterState &state = c.Register.State();
    TFiscalMemory &memory = state.FiscalMemory;
    const int password = c.Props.Int(D::NewPasswordTI);
    const QString rnm = c.Props.Str(D::RNM).trimmed();
    const QString inn = c.Props.Str(D::INN).trimmed();
    if (password < 0 || password > TFiscalMemory::LargestPassword || !DigitsUpTo(rnm, 10) || !DigitsUpTo(inn, 12))
        return ResultCode::BadParameters;
    if (state.SessionOpen || memory.Fiscalizations.size() >= TFiscalMemory::MostFiscalizations)
        return ResultCode::NotInThisMode;
    const int number = int(memory.Fiscalizations.size()) + 1;
    const QDate today = c.Register.Now().date();
    memory.Fiscalizations.append({password, rnm, inn, state.SessionNumber, today, EKLZNumber(state, number)});
    memory.TaxPassword = password;
    state.Registrations = number;
    state.RegistrationNumber = rnm;
    state.INN = inn;
    c.Changed = true;
    ShowFiscalization(c, number);
    c.Register.PrintDocument(
        {PrintedLine(QStringLiteral("ФИСКАЛИЗАЦИЯ"), 2), PrintedLine(QStringLiteral("РНМ: %1").arg(rnm)),
         PrintedLine(QStringLiteral("ИНН: %1").arg(inn)),
         PrintedLine(QStringLiteral("ФИСКАЛИЗАЦИЯ %1 ИЗ %2").arg(number).arg(TFiscalMemory::MostFiscalizations)),
         PrintedLine(QStringLiteral("ЭКЛЗ %1 АКТИВИЗИРОВАНА").arg(memory.Fiscalizations.last().EKLZNumber))});
    return 0;
}

// The fiscalization of that number, or BadParameters.
int FiscalizationNumber(TCommandContext &c)
{
    const int number = c.Props.Int(D::RegistrationNumber);
    return number >= 1 && number <= Memory(c).Fiscalizations.size() ? number : 0;
}

int GetFiscalizationParameters(TCommandContext &c)
{
    const int number = FiscalizationNumber(c);
    if (number == 0)
        return ResultCode::BadParameters;
    const TFMFiscalization &f = Memory(c).Fiscalizations[number - 1];
    ShowFiscalization(c, number);
    c.Props.SetValue(D::NewPasswordTI, f.TaxPassword);
    c.Props.SetValue(D::RNM, f.RNM);
    c.Props.SetValue(D::INN, f.INN);
    return 0;
}

int ReadEKLZActivizationParams(TCommandContext &c)
{
    const int number = FiscalizationNumber(c);
    if (number == 0)
        return ResultCode::BadParameters;
    const TFMFiscalization &f = Memory(c).Fiscalizations[number - 1];
    c.Props.SetValue(D::Date, TDateTime::FromDate(f.Date));
    c.Props.SetValue(D::SessionNumber, f.SessionNumber);
    c.Props.SetValue(D::EKLZNumber, f.EKLZNumber);
    return 0;
}

void ShowRange(TCommandContext &c, const QList<TFMShift> &shifts)
{
    c.Props.SetValue(D::FirstSessionNumber, shifts.first().Number);
    c.Props.SetValue(D::LastSessionNumber, shifts.last().Number);
    c.Props.SetValue(D::FirstSessionDate, TDateTime::FromDate(shifts.first().Date));
    c.Props.SetValue(D::LastSessionDate, TDateTime::FromDate(shifts.last().Date));
}

// The memory's whole range; nothing to tell before its first shift record.
int GetRangeDatesAndSessions(TCommandContext &c)
{
    if (Memory(c).Shifts.isEmpty())
        return ResultCode::NotInThisMode;
    ShowRange(c, Memory(c).Shifts);
    return 0;
}

QDate DateProperty(TCommandContext &c, TDispId id)
{
    TDateTime date;
    c.Props.Value(id).ToDateTime(date);
    return date.Date();
}

QList<TFMShift> SessionRange(TCommandContext &c)
{
    return Memory(c).ShiftsIn(c.Props.Int(D::FirstSessionNumber), c.Props.Int(D::LastSessionNumber));
}

QList<TFMShift> DatesRange(TCommandContext &c)
{
    return Memory(c).ShiftsIn(DateProperty(c, D::FirstSessionDate), DateProperty(c, D::LastSessionDate));
}

// The four totals of the shifts.
std::array<Currency, 4> Totals(const QList<TFMShift> &shifts)
{
    std::array<Currency, 4> totals{};
    for (const TFMShift &shift : shifts)
        for (int i = 0; i < 4; ++i)
            totals[i].Value += shift.Summ[i].Value;
    return totals;
}

const char *const SummNames[4] = {"ПРОДАЖИ", "ПОКУПКИ", "ВОЗВРАТЫ ПРОДАЖ", "ВОЗВРАТЫ ПОКУПОК"};

TLines TotalLines(const std::array<Currency, 4> &totals)
{
    TLines lines;
    for (int i = 0; i < 4; ++i)
        lines << PrintedLine(QStringLiteral("%1 =%2").arg(QString::fromUtf8(SummNames[i]), Amount(totals[i])));
    return lines;
}

QString ShortDate(QDate date)
{
    return date.toString(QStringLiteral("dd.MM.yy"));
}

// ReportType true: the long report, a block per shift, which prints for a while (FullReportMsPerShift
// a shift) and can be interrupted meanwhile; false: the short one, the totals alone.
template <QList<TFMShift> (*Range)(TCommandContext &)> int FiscalReport(TCommandContext &c)
{
    if (!Fiscalized(c))
        return ResultCode::NotInThisMode;
    const QList<TFMShift> shifts = Range(c);
    if (shifts.isEmpty())
        return ResultCode::BadParameters;
    const bool full = c.Props.Bool(D::ReportType);
    TLines lines{
        PrintedLine(full ? QStringLiteral("ПОЛНЫЙ ФИСКАЛЬНЫЙ ОТЧЕТ") : QStringLiteral("СОКРАЩЕННЫЙ ФИСКАЛЬНЫЙ ОТЧЕТ"), 2),
        PrintedLine(QStringLiteral("СМЕНЫ %1-%2").arg(shifts.first().Number).arg(shifts.last().Number)),
        PrintedLine(QStringLiteral("%1-%2").arg(ShortDate(shifts.first().Date), ShortDate(shifts.last().Date)))};
    if (full) {
        for (const TFMShift &shift : shifts)
            lines << PrintedLine(QStringLiteral("СМЕНА %1 %2").arg(shift.Number).arg(ShortDate(shift.Date)))
                  << TotalLines({shift.Summ[0], shift.Summ[1], shift.Summ[2], shift.Summ[3]});
        c.Register.FullReportEnd() = GetTickCount() + FullReportMsPerShift * shifts.size();
    }
    c.Register.PrintDocument(lines << PrintedLine(QStringLiteral("ИТОГО")) << TotalLines(Totals(shifts)));
    ShowRange(c, shifts);
    return 0;
}

// Not through InspectorCommand: it is what runs while the report prints.
int InterruptFullReport(TCommandContext &c)
{
    if (c.Register.Profile().HasFiscalStorage())
        return ResultCode::NotSupported;
    if (const int code = EnterTaxPassword(c))
        return code;
    std::optional<qint64> &end = c.Register.FullReportEnd();
    const bool printing = end && GetTickCount() < *end;
    end.reset();
    if (!printing)
        return ResultCode::NotInThisMode;
    c.Register.PrintDocument({PrintedLine(QStringLiteral("ОТЧЕТ ПРЕРВАН"))});
    return 0;
}

// The shift as it stands, under the inspector's password.
int PrintOperationalTaxReport(TCommandContext &c)
{
    const TRegisterState &state = c.Register.State();
    c.Register.PrintDocument(TLines{PrintedLine(QStringLiteral("ОПЕРАТИВНЫЙ ОТЧЕТ НИ"), 2),
                                               PrintedLine(QStringLiteral("Смена: %1").arg(state.SessionNumber + 1))}
                             + ShiftTotals(state));
    return 0;
}

// The control tape's answer: the totals of the shifts, nothing printed.
template <QList<TFMShift> (*Range)(TCommandContext &)> int ShortReport(TCommandContext &c)
{
    if (!Fiscalized(c))
        return ResultCode::NotInThisMode;
    const QList<TFMShift> shifts = Range(c);
    if (shifts.isEmpty())
        return ResultCode::BadParameters;
    const std::array<Currency, 4> totals = Totals(shifts);
    const TDispId sums[4] = {D::Summ1, D::Summ2, D::Summ3, D::Summ4};
    for (int i = 0; i < 4; ++i)
        c.Props.SetValue(sums[i], totals[i]);
    ShowRange(c, shifts);
    return 0;
}

} // namespace

void AddTaxInspectorCommands(TCommandTable &table)
{
    const std::pair<M, TCommandHandler> handlers[] = {
        {M::Fiscalization, InspectorCommand<Fiscalization>},
        {M::GetFiscalizationParameters, InspectorCommand<GetFiscalizationParameters>},
        {M::GetRangeDatesAndSessions, InspectorCommand<GetRangeDatesAndSessions>},
        {M::FiscalReportForDatesRange, InspectorCommand<FiscalReport<DatesRange>>},
        {M::FiscalReportForSessionRange, InspectorCommand<FiscalReport<SessionRange>>},
        {M::InterruptFullReport, InterruptFullReport},
        {M::PrintOperationalTaxReport, InspectorCommand<PrintOperationalTaxReport>},
        {M::ReadEKLZActivizationParams, InspectorCommand<ReadEKLZActivizationParams>},
        {M::GetShortReportInSessionRange, InspectorCommand<ShortReport<SessionRange>>},
        {M::GetShortReportInDatesRange, InspectorCommand<ShortReport<DatesRange>>},
    };
    for (const auto &[method, handler] : handlers)
        table[int(method)] = handler;
}
