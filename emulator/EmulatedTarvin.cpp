#include "EmulatedTarvin.h"

#include "Clock.h"
#include "ComPort.h"
#include "CommandCodes.h"
#include "CommandContext.h"
#include "CommandPasswords.h"
#include "DriverContext.h"
#include "Emulator.h"
#include "RegisterTables.h"
#include "ResultCodes.h"
#include "ServiceAccess.h"
#include "fmEmulatorTables.h"

#include <algorithm>

namespace {

using M = TTarvinMethod;
namespace D = TarvinDispId;

constexpr int NoLink = ResultCode::NoLink;
// A byte on a serial line: a start bit, eight data bits and a stop bit.
constexpr int BitsPerByte = 10;
// The least an exchange takes: the register's own answer time, and all a TCP link's bytes take.
constexpr int MinExchangeMs = 1;

bool IsConnectionProperty(TDispId id)
{
    switch (id) {
    case D::ConnectionType:
    case D::ComNumber:
    case D::BaudRate:
    case D::IPAddress:
    case D::TCPPort:
    case D::ComputerName:
    case D::UseIPAddress:
        return true;
    default:
        return false;
    }
}

TOleStatus MemberNotFound()
{
    return {OleStatus::DISP_E_MEMBERNOTFOUND, QStringLiteral("Член группы не найден")};
}

// What the control showed before a call (when `taken`): put back when the call's answer is refused, so
// it answers nothing the call made meanwhile (a document's number, sign, date and time among them).
class TShownProperties
{
public:
    TShownProperties(TPropertyStore &props, bool taken) : FProps(props), FMarked(taken)
    {
        if (taken)
            FProps.Mark();
    }
    ~TShownProperties()
    {
        if (FMarked)
            FProps.Keep();
    }
    TShownProperties(const TShownProperties &) = delete;
    TShownProperties &operator=(const TShownProperties &) = delete;
    void PutBack()
    {
        if (FMarked)
            FProps.Undo();
        FMarked = false;
    }

private:
    TPropertyStore &FProps;
    bool FMarked;
};

} // namespace

TEmulatedTarvin::TEmulatedTarvin(TEmulator &emulator, int number) : FEmulator(emulator), FNumber(number)
{
    const auto [major, minor, release, build] = emulator.DriverVersion();
    FProps.SetValue(D::DriverMajorVersion, major);
    FProps.SetValue(D::DriverMinorVersion, minor);
    FProps.SetValue(D::DriverRelease, release);
    FProps.SetValue(D::DriverBuild, build);
    FProps.SetValue(D::DriverVersion, QStringLiteral("%1.%2.%3.%4").arg(major).arg(minor).arg(release).arg(build));
    // The driver's settings as SaveParams left them.
    FProps.SetValue(D::KasvelCashRegisterCode, emulator.World().Kasvel.SavedCashRegisterCode());
}

TEmulatedTarvin::~TEmulatedTarvin()
{
    FEmulator.World().ReleasePorts(FNumber);
}

TOleStatus TEmulatedTarvin::GetProperty(TDispId id, OleVariant &value)
{
    TCallRecorder &recorder = FEmulator.Recorder();
    if (const auto failure = FEmulator.Script().TakePropertyFailure(id)) {
        recorder.RecordRead(FNumber, id, {}, *failure);
        return *failure;
    }
    if (TarvinTable::PropertyIndex(id) < 0) {
        recorder.RecordRead(FNumber, id, {}, MemberNotFound());
        return MemberNotFound();
    }
    std::lock_guard lock(FLock);
    if (const TDriverProperty *driven = DriverProperty(id)) {
        TDriverContext context{FProps, FMemory, FEmulator.World(), FNumber, {}};
        value = driven->Read(context);
    } else {
        value = FProps.Value(id);
    }
    recorder.RecordRead(FNumber, id, value);
    return {};
}

TOleStatus TEmulatedTarvin::SetProperty(TDispId id, const OleVariant &value)
{
    TCallRecorder &recorder = FEmulator.Recorder();
    std::optional<TOleStatus> failure = FEmulator.Script().TakePropertyFailure(id);
    const TPropertyInfo *info = TarvinTable::FindProperty(id);
    if (!failure && !info)
        failure = MemberNotFound();
    if (!failure && info->Access == TPropertyAccess::r)
        failure = TOleStatus{OleStatus::CTL_E_SETNOTSUPPORTED, QStringLiteral("Свойство доступно только для чтения")};
    if (failure) {
        recorder.RecordWrite(FNumber, id, value, *failure);
        return *failure;
    }
    std::lock_guard lock(FLock);
    if (const TDriverProperty *driven = DriverProperty(id)) {
        OleVariant coerced;
        const TOleStatus status = CoerceToKind(info->Kind, value, coerced);
        if (!status.Failed()) {
            TDriverContext context{FProps, FMemory, FEmulator.World(), FNumber, {}};
            const int code = driven->Write(context, coerced);
            FProps.SetValue(D::ResultCode, code);
            FProps.SetValue(D::ResultCodeDescription,
                            context.Description.isEmpty() ? ResultCodeText(code) : context.Description);
        }
        recorder.RecordWrite(FNumber, id, status.Failed() ? value : coerced, status);
        return status;
    }
    // A changed link setting takes effect at the next call, as the driver reopens its port; a setting
    // of another kind of link (a bit rate beside a TCP link) leaves the link as it is.
    if (IsConnectionProperty(id)) {
        const TOleStatus status = FProps.SetValue(id, value);
        if (!FMemory.Link.Follows(FProps))
            FMemory.Link.Close();
        recorder.RecordWrite(FNumber, id, status.Failed() ? value : FProps.Value(id), status);
        return status;
    }
    const TOleStatus status = FProps.SetValue(id, value);
    recorder.RecordWrite(FNumber, id, status.Failed() ? value : FProps.Value(id), status);
    return status;
}

std::shared_ptr<ITarvin50> TEmulatedTarvin::QueryTarvin50()
{
    ++FInterfaceQueries;
    return shared_from_this();
}

TOleStatus TEmulatedTarvin::Invoke(TTarvinMethod method, qint32 &resultCode)
{
    if (const auto failure = FEmulator.Script().TakeMethodFailure(method)) {
        FEmulator.Recorder().RecordCall(FNumber, method, 0, *failure);
        return *failure;
    }
    // The dialog runs without the control's lock: a modal loop must not hold other threads off. So it
    // stays out of the driver's table, whose handlers run under the lock.
    resultCode = method == M::ShowProperties  ? ShowProperties()
                 : method == M::ShowTablesDlg ? ShowTablesDlg()
                                              : Execute(method);
    return {};
}

TOleStatus TEmulatedTarvin::InvokeWithArgument(TTarvinMethod method, const OleVariant &argument)
{
    std::optional<TOleStatus> failure = FEmulator.Script().TakeMethodFailure(method);
    if (!failure && !TarvinTable::Method(method).TakesArgument)
        failure = TOleStatus{OleStatus::DISP_E_TYPEMISMATCH, QStringLiteral("Неверное число параметров")};
    std::lock_guard lock(FLock);
    FEmulator.Recorder().RecordCall(FNumber, method, 0, failure.value_or(TOleStatus{}), argument);
    return failure.value_or(TOleStatus{});
}

int TEmulatedTarvin::Execute(TTarvinMethod method)
{
    std::lock_guard lock(FLock);
    if (const auto scripted = FEmulator.Script().TakeResult(method); scripted && scripted->Code != 0) {
        const QString description =
            scripted->Description.isEmpty() ? ResultCodeText(scripted->Code) : scripted->Description;
        Finish(method, scripted->Code, description, TraceOf(method, scripted->Code));
        return scripted->Code;
    }
    int code = 0;
    TExchangeTrace trace;
    QString description;
    if (const TDriverHandler handler = DriverHandler(method)) {
        TDriverContext context{FProps, FMemory, FEmulator.World(), FNumber, {}};
        // Marked for every handler: one may read the documents of any register (the receipt database).
        TShownProperties shown(FProps, true);
        const TDocumentReads reads;
        code = handler(context);
        description = context.Description;
        // What the driver made of fewer documents than its register's storage holds is no answer.
        if (reads.Failed()) {
            shown.PutBack();
            code = ResultCode::StorageFailure;
            description = reads.Problem();
        }
    } else {
        code = RunCommand(method, trace, description);
        if (FEmulator.TimedExchanges() && !trace.Output.isEmpty())
            Sleep(ExchangeTimeMs(trace));
    }
    Finish(method, code, description.isEmpty() ? ResultCodeText(code) : description, trace);
    return code;
}

int TEmulatedTarvin::ExchangeTimeMs(const TExchangeTrace &trace) const
{
    // Each byte in hex takes two digits and a blank, the last no blank.
    const qint64 bytes = (trace.Input.size() + 1) / 3 + (trace.Output.size() + 1) / 3;
    const TConnectionAddress &address = FMemory.Link.Opened();
    if (address.Kind != TConnectionAddress::TKind::Serial)
        return MinExchangeMs;
    const qint64 bitsPerSecond = IntToBaudRate(address.BaudRate);
    return int(std::max<qint64>(MinExchangeMs, (bytes * BitsPerByte * 1000 + bitsPerSecond - 1) / bitsPerSecond));
}

int TEmulatedTarvin::RunCommand(TTarvinMethod method, TExchangeTrace &trace, QString &description)
{
    // The driver cannot open a port another control holds: nothing goes out.
    if (TRegisterLink::HeldElsewhere(FProps, FEmulator.World(), FNumber))
        return ResultCode::PortBusy;
    TEmulatedRegister *device = FMemory.Link.Open(FProps, FEmulator.World());
    if (!device) {
        // A port that would not open sends nothing.
        if (FMemory.Link.Refusal() == NoLink)
            trace = TraceOf(method, NoLink);
        return FMemory.Link.Refusal();
    }
    // Refused as the register refuses a command it does not know: the code and nothing else.
    const TCommandHandler handler = CommandHandler(method);
    if (!handler) {
        trace = TraceOf(method, ResultCode::NotModelled);
        return ResultCode::NotModelled;
    }
    QMutexLocker deviceLock(&device->Lock());
    const auto before = device->Before();
    // Taken with the register's state: a command the register refuses answers nothing it made meanwhile.
    TShownProperties shown(FProps, before.has_value());
    const THeldPaper paper(device->Tape(), before.has_value());
    const TDocumentReads reads;
    // The operator's tickets that came while no command ran are there before the command looks.
    bool confirmed = device->CatchUpOperatorExchange();
    TCommandContext context{FProps, FMemory, *device, {}, {}, {}, {}};
    // Whom the password names; a password nobody has is refused before the command does anything.
    const std::optional<int> operatorNumber = CommandOperator(method, *device);
    int code = operatorNumber != 0 ? handler(context) : ResultCode::WrongPassword;
    // A document the command made starts on its way to the operator at once.
    confirmed = device->CatchUpOperatorExchange() || confirmed;
    bool refused = true;
    if (reads.Failed()) {
        // What the command made of fewer documents than the storage holds is undone, as its storage fails.
        if (before)
            device->Undo(*before);
        code = ResultCode::StorageFailure;
        description = reads.Problem();
    } else if ((context.Changed || confirmed) && !device->Keep(before, description)) {
        // A change the register could not keep is no change it confirms.
        code = ResultCode::StateNotKept;
    } else {
        refused = false;
    }
    if (refused)
        shown.PutBack();
    // The register's answer to an operator's command names the operator.
    if (operatorNumber.value_or(0) != 0)
        FProps.SetValue(D::OperatorNumber, *operatorNumber);
    if (!refused && !context.Description.isEmpty())
        description = context.Description;
    // A raw exchange with nothing to send (its text did not convert) shows no bytes, nor does a call
    // the driver refused itself.
    if (context.NothingSent)
        trace = {};
    else if (context.RawRequest)
        trace = context.RawRequest->isEmpty()
                    ? TExchangeTrace{}
                    : TExchangeTrace::OfRaw(*context.RawRequest, context.RawAnswer.value_or(QByteArray()));
    else
        trace = TraceOf(method, code, context.Request, code == 0 ? context.Answer : QByteArray());
    return code;
}

std::optional<int> TEmulatedTarvin::CommandOperator(TTarvinMethod method, TEmulatedRegister &device) const
{
    const TCommandPassword kind = CommandPassword(method);
    const quint32 password = quint32(FProps.Int(D::Password));
    if (kind == TCommandPassword::None || kind == TCommandPassword::TaxInspector
        || (kind == TCommandPassword::OperatorOrService && password == quint32(ServiceAccess::TablePassword)))
        return std::nullopt;
    return device.OperatorOf(password);
}

int TEmulatedTarvin::ShowProperties()
{
    TEmulatorConnectionSettings settings;
    {
        std::lock_guard lock(FLock);
        settings.ConnectionType = FProps.Int(D::ConnectionType);
        settings.ComNumber = FProps.Int(D::ComNumber);
        settings.BaudRate = FProps.Int(D::BaudRate);
        settings.IPAddress = FProps.Str(D::IPAddress);
        settings.TCPPort = FProps.Int(D::TCPPort);
        settings.Password = FProps.Int(D::Password);
    }
    const bool accepted = FEmulator.PropertiesDialog()(settings);
    std::lock_guard lock(FLock);
    if (accepted) {
        FProps.SetValue(D::ConnectionType, settings.ConnectionType);
        FProps.SetValue(D::ComNumber, settings.ComNumber);
        FProps.SetValue(D::BaudRate, settings.BaudRate);
        FProps.SetValue(D::IPAddress, settings.IPAddress);
        FProps.SetValue(D::TCPPort, settings.TCPPort);
        FProps.SetValue(D::Password, settings.Password);
        FMemory.Link.Close();
    }
    Finish(M::ShowProperties, 0, ResultCodeText(0), {});
    return 0;
}

// The register's tables are copied for the editor and the changes written back, each step under the
// locks; the editor itself runs without them.
int TEmulatedTarvin::ShowTablesDlg()
{
    std::optional<TDeviceTables> tables;
    WId parent = 0;
    {
        std::lock_guard lock(FLock);
        TDriverContext context{FProps, FMemory, FEmulator.World(), FNumber, {}};
        if (const int code = ReadRegisterTables(context, tables)) {
            Finish(M::ShowTablesDlg, code, ResultCodeText(code), {});
            return code;
        }
        parent = WId(quint32(FProps.Int(D::ParentWnd)));
    }
    QList<TablesFile::TCell> changed;
    const int shown = ShowEmulatorTables(parent, *tables, changed);
    std::lock_guard lock(FLock);
    TDriverContext context{FProps, FMemory, FEmulator.World(), FNumber, {}};
    const int code = shown == NoDialog ? ResultCode::NotSupported : WriteRegisterCells(context, changed);
    Finish(M::ShowTablesDlg, code, ResultCodeText(code), {});
    return code;
}

TExchangeTrace TEmulatedTarvin::TraceOf(TTarvinMethod method, int code, const QByteArray &request,
                                        const QByteArray &answer) const
{
    if (DriverHandler(method))
        return {};
    return TExchangeTrace::Of(CommandCode(method), quint32(FProps.Int(D::Password)), request, code, answer);
}

void TEmulatedTarvin::Finish(TTarvinMethod method, int code, const QString &description, const TExchangeTrace &trace)
{
    FProps.SetValue(D::ResultCode, code);
    FProps.SetValue(D::ResultCodeDescription, description);
    FProps.SetValue(D::ECRInput, trace.Input);
    FProps.SetValue(D::ECROutput, trace.Output);
    FEmulator.Recorder().RecordCall(FNumber, method, code);
}
