// The register's status, identity and clock.
#include "FiscalStorage.h"
#include "ResultCodes.h"
#include "StatusFlags.h"

#include <algorithm>

namespace {

namespace D = TarvinDispId;
using M = TTarvinMethod;
namespace SF = StatusFlags;

// Fills the mode and status properties that both status commands answer. Each boolean is one bit
// of CurrentFlags, so ECRFlags and the separate properties always agree; PointPosition and
// QuantityPointPosition share one bit. The advanced mode, voltages and head temperature are fixed
// values, and PreviousECRMode repeats the current mode.
void FillMode(TCommandContext &c)
{
    QString description;
    const int mode = RegisterMode(c.Register, &description);
    c.Props.SetValue(D::ECRMode, mode);
    c.Props.SetValue(D::ECRModeDescription, description);
    c.Props.SetValue(D::ECRAdvancedMode, 0);
    c.Props.SetValue(D::ECRAdvancedModeDescription, QStringLiteral("Бумага есть"));
    c.Props.SetValue(D::ECRModeStatus, 0);
    // The operation count is the number of lines in the receipt that is open now.
    c.Props.SetValue(D::QuantityOfOperations, int(c.Register.Receipt().Items.size()));
    const std::pair<TDispId, int> flags[] = {
        {D::JournalRibbonIsPresent, SF::JournalRollPresent}, {D::ReceiptRibbonIsPresent, SF::ReceiptRollPresent},
        {D::SlipDocumentIsPresent, SF::SlipPresent},         {D::SlipDocumentIsMoving, SF::SlipMoving},
        {D::PointPosition, SF::PointPositionFlag},           {D::QuantityPointPosition, SF::PointPositionFlag},
        {D::JournalRibbonOpticalSensor, SF::JournalOpticalSensor},
        {D::ReceiptRibbonOpticalSensor, SF::ReceiptOpticalSensor},
        {D::JournalRibbonLever, SF::JournalLever},           {D::ReceiptRibbonLever, SF::ReceiptLever},
        {D::LidPositionSensor, SF::LidClosed},               {D::IsDrawerOpen, SF::DrawerOpen},
        {D::PresenterIn, SF::PresenterInFlag},               {D::PresenterOut, SF::PresenterOutFlag},
    };
    const int ecrFlags = SF::CurrentFlags(c.Register);
    c.Props.SetValue(D::ECRFlags, ecrFlags);
    for (const auto &[id, bit] : flags)
        c.Props.SetValue(id, bool(ecrFlags & bit));
    c.Props.SetValue(D::BatteryVoltage, 3.05);
    c.Props.SetValue(D::PowerSourceVoltage, 24.1);
    c.Props.SetValue(D::PrinterHeadTemperature, 28);
    c.Props.SetValue(D::PreviousECRMode, mode);
    c.Props.SetValue(D::UpdateKeysResultCode, c.Register.KeyUpdate().ResultCode);
    c.Props.SetValue(D::UpdateKeysStatus, c.Register.KeyUpdate().Status);
    c.Props.SetValue(D::LastPrintResult, 0);
}

int GetShortECRStatus(TCommandContext &c)
{
    FillMode(c);
    return 0;
}

int GetECRStatus(TCommandContext &c)
{
    FillMode(c);
    const TRegisterState &state = c.Register.State();
    const QDateTime now = c.Register.Now();
    c.Props.SetValue(D::ECRSoftVersion, c.Register.SoftVersion());
    c.Props.SetValue(D::ECRBuild, 22145);
    c.Props.SetValue(D::ECRSoftDate, TDateTime::FromDate(c.Register.SoftDate()));
    c.Props.SetValue(D::LogicalNumber, 1);
    // The open document's number is one past the last document's.
    c.Props.SetValue(D::OpenDocumentNumber, state.LastDocumentNumber() + 1);
    // The port reported is the interface for the kind of link that is open.
    c.Props.SetValue(D::PortNumber, c.Register.LinkInterface(c.Memory.Link.Opened().Kind));
    c.Props.SetValue(D::SessionNumber, state.SessionNumber);
    c.Props.SetValue(D::Date, TDateTime::FromDate(now.date()));
    c.Props.SetValue(D::Time, TDateTime::FromTime(now.time()));
    c.Props.SetValue(D::SerialNumber, state.SerialNumber);
    c.Props.SetValue(D::INN, state.INN);
    // The fiscal-memory properties are filled only for a model without a fiscal storage. Its free
    // counts are fixed totals less what is used: 3 registrations leave 16 - 3 = 13 free.
    if (!c.Register.Profile().HasFiscalStorage()) {
        // The fiscal memory: two chips, its own firmware, a record per closed shift.
        c.Props.SetValue(D::FMSoftVersion, QStringLiteral("2.1"));
        c.Props.SetValue(D::FMBuild, 310);
        c.Props.SetValue(D::FMSoftDate, TDateTime::FromDate(QDate(2019, 3, 1)));
        c.Props.SetValue(D::RegistrationNumber, state.Registrations);
        c.Props.SetValue(D::FreeRegistration, 16 - state.Registrations);
        c.Props.SetValue(D::FreeRecordInFM, 2100 - state.SessionNumber);
        c.Props.SetValue(D::FMFlags, 0x03);
        c.Props.SetValue(D::FM1IsPresent, true);
        c.Props.SetValue(D::FM2IsPresent, true);
        c.Props.SetValue(D::IsFMSessionOpen, state.SessionOpen);
        c.Props.SetValue(D::IsFM24HoursOver, RegisterMode(c.Register) == 3);
        c.Props.SetValue(D::IsBlockedByWrongTaxPassword, state.FiscalMemory.Blocked);
    }
    return 0;
}

void FillMetrics(TCommandContext &c)
{
    // Type and protocol version 1.2 are fixed; model and description come from the profile, so
    // each model reports its own.
    c.Props.SetValue(D::UMajorType, 0);
    c.Props.SetValue(D::UMinorType, 0);
    c.Props.SetValue(D::UMajorProtocolVersion, 1);
    c.Props.SetValue(D::UMinorProtocolVersion, 2);
    c.Props.SetValue(D::UModel, c.Register.Profile().Model);
    c.Props.SetValue(D::UCodePage, 0);
    c.Props.SetValue(D::UCodePageText, QStringLiteral("Русский"));
    c.Props.SetValue(D::UDescription, c.Register.Profile().Description);
}

int ReadSerialNumber(TCommandContext &c)
{
    c.Props.SetValue(D::SerialNumber, c.Register.State().SerialNumber);
    return 0;
}

// The factory number is programmed once; all zeros stand for none. The storage's table shows it at once.
int SetSerialNumber(TCommandContext &c)
{
    // The number must be 1 to 16 digits after trimming, else BadParameters. Once a number is
    // stored, any further number is refused.
    const QString serial = c.Props.Str(D::SerialNumber).trimmed();
    bool digits = !serial.isEmpty() && serial.size() <= 16;
    for (const QChar ch : serial)
        digits = digits && ch.isDigit();
    if (!digits)
        return ResultCode::BadParameters;
    if (!c.Register.State().SerialNumber.isEmpty())
        return ResultCode::SerialAlreadySet;
    // All zeros is accepted but stores nothing, so a real number can still be written later.
    // Either way the factory number is shown and the state is marked changed.
    if (serial.count(QLatin1Char('0')) != serial.size())
        c.Register.State().SerialNumber = serial;
    c.Register.ShowFactoryNumber();
    c.Changed = true;
    return 0;
}

// A date takes effect when confirmed: the register asks twice before moving its clock.
int SetDate(TCommandContext &c)
{
    TDateTime date;
    c.Props.Value(D::Date).ToDateTime(date);
    // The date is held before it is checked. An invalid date leaves PendingDate invalid, so the
    // ConfirmDate that follows fails.
    c.Memory.PendingDate = date.Date();
    return date.Date().isValid() ? 0 : ResultCode::BadParameters;
}

int ConfirmDate(TCommandContext &c)
{
    TDateTime date;
    c.Props.Value(D::Date).ToDateTime(date);
    // The confirmation must carry the same date as the pending one.
    if (!c.Memory.PendingDate.isValid() || c.Memory.PendingDate != date.Date())
        return ResultCode::BadParameters;
    const QDateTime now = c.Register.Now();
    // The clock moves by whole days between the midnights, so the time of day is kept. Confirming
    // the 7th at 10:00 on the 5th adds 2 days, 172800000 ms.
    c.Register.State().ClockOffsetMs += QDateTime(now.date(), QTime(0, 0)).msecsTo(QDateTime(date.Date(), QTime(0, 0)));
    // Clearing the pending date means another ConfirmDate fails until SetDate is called again.
    c.Memory.PendingDate = QDate();
    c.Changed = true;
    return 0;
}

int SetTime(TCommandContext &c)
{
    TDateTime time;
    c.Props.Value(D::Time).ToDateTime(time);
    const QDateTime now = c.Register.Now();
    // Only the time of day moves: the offset changes by the step from now to today at the new
    // time. Setting 09:30 at 10:00 adds -1800000 ms.
    c.Register.State().ClockOffsetMs += now.msecsTo(QDateTime(now.date(), time.Time()));
    c.Changed = true;
    return 0;
}

// The model's parameters by position: number, description and value.
int ReadModelParam(TCommandContext &c)
{
    QList<int> numbers = c.Register.Profile().Params.keys();
    // Sorting makes an index a position in ascending order: for parameters 9, 1 and 5, index 1 is
    // number 5. An index outside them is BadParameters.
    std::sort(numbers.begin(), numbers.end());
    const int index = c.Props.Int(D::ModelParamIndex);
    if (index < 0 || index >= numbers.size())
        return ResultCode::BadParameters;
    const int number = numbers[index];
    c.Props.SetValue(D::ModelParamNumber, number);
    c.Props.SetValue(D::ModelParamDescription, ModelParamDescription(number));
    c.Props.SetValue(D::ModelParamValue, c.Register.Profile().Params.value(number));
    return 0;
}

int ReadErrorDescription(TCommandContext &c)
{
    const int code = c.Props.Int(D::ErrorCode);
    // Only codes 0-255 get a description.
    if (code < 0 || code > 255)
        return ResultCode::BadParameters;
    c.Props.SetValue(D::ErrorDescription, ResultCodeText(code));
    return 0;
}

// A negative code is the driver's own (no answer, or one it cannot read): nothing is filled in. A
// positive one is the register's refusal after its answer was read.
int GetDeviceMetricsWithParams(TCommandContext &c)
{
    const int code = c.Register.MetricsResult();
    if (code < 0)
        return code;
    // The parameter count and the metrics are filled both for 0 and for a positive refusal, and
    // that code is returned as the result.
    c.Props.SetValue(D::ModelParamCount, int(c.Register.Profile().Params.size()));
    FillMetrics(c);
    return code;
}

} // namespace

void AddStatusCommands(TCommandTable &table)
{
    table[int(M::GetECRStatus)] = GetECRStatus;
    table[int(M::GetShortECRStatus)] = GetShortECRStatus;
    // GetDeviceMetrics is answered by the handler that also reports the parameter count.
    table[int(M::GetDeviceMetrics)] = GetDeviceMetricsWithParams;
    table[int(M::ReadModelParam)] = ReadModelParam;
    table[int(M::ReadErrorDescription)] = ReadErrorDescription;
    table[int(M::ReadSerialNumber)] = ReadSerialNumber;
    table[int(M::SetSerialNumber)] = SetSerialNumber;
    table[int(M::SetDate)] = SetDate;
    table[int(M::ConfirmDate)] = ConfirmDate;
    table[int(M::SetTime)] = SetTime;
}
