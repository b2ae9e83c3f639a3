// Raw commands: bytes sent to the register as they are, a command (one byte, or two for the FE and FF
// groups), the password (four bytes), then the command's data; the service group FE takes its four
// bytes as its data instead, and the device type takes none. A register answers the commands its model
// knows, each from what it holds: the command echoed, an error byte, then its data. A command its
// model lacks is echoed with 55, as a register refuses any command it does not know; one too short for
// its password gets 51, and a password no operator has in the passwords table (table 2) gets 79.
#include "BinUtils.h"
#include "CodePage.h"
#include "CommandCodes.h"
#include "FiscalStorage.h"
#include "ResultCodes.h"
#include "ServiceAccess.h"
#include "StatusFlags.h"

#include <QDateTime>
#include <initializer_list>

namespace {

namespace D = TarvinDispId;
using M = TTarvinMethod;

constexpr int HexText = 1;       // BinaryConversion: the bytes travel as hex text
constexpr int PasswordSize = 4;  // after the command, before its data
constexpr quint8 LongCommand = 0xFF;
constexpr quint8 ServiceCommand = 0xFE;

// A raw command on its way: the register (locked), the operator its password names, the request's data
// after the password, and the answer's data after the error byte; whether the register's lasting state
// changed.
struct TRawExchange
{
    TEmulatedRegister &Register;
    int Operator;
    QByteArray Data;
    QByteArray Answer;
    bool Changed = false;
};

QByteArray Bytes(std::initializer_list<int> values)
{
    QByteArray bytes;
    for (const int value : values)
        bytes.append(char(value));
    return bytes;
}

QByteArray Date(QDate date)
{
    return Bytes({date.day(), date.month(), date.year() % 100});
}

QByteArray Time(QTime time)
{
    return Bytes({time.hour(), time.minute(), time.second()});
}

// A number kept as decimal digits, in `count` bytes; 0 when it is none.
QByteArray Digits(const QString &text, int count)
{
    return IntToBin(text.toLongLong(), count);
}

// Operator, flags, mode, submode, the lines of the open receipt; three bytes reserved.
int ShortStatus(TRawExchange &x)
{
    x.Answer = QByteArray(1, char(x.Operator)) + IntToBin(StatusFlags::CurrentFlags(x.Register), 2)
               + char(RegisterMode(x.Register)) + char(0) + char(x.Register.Receipt().Items.size() & 0xFF)
               + QByteArray(3, 0);
    return 0;
}

// Operator, firmware version (two characters), build, firmware date, number in the hall, the next
// document's number, flags, mode, submode, port, date, time, factory number, last closed shift, INN.
int LongStatus(TRawExchange &x)
{
    const TRegisterState &state = x.Register.State();
    const QDateTime now = x.Register.Now();
    const QByteArray version = StringToAnsi(x.Register.SoftVersion()).replace('.', QByteArray()).leftJustified(2, ' ', true);
    x.Answer = QByteArray(1, char(x.Operator)) + version + IntToBin(22145, 2) + Date(x.Register.SoftDate())
               + char(1) + IntToBin(state.LastDocumentNumber() + 1, 2) + IntToBin(StatusFlags::CurrentFlags(x.Register), 2)
               + char(RegisterMode(x.Register)) + char(0) + char(0) + Date(now.date()) + Time(now.time())
               + Digits(state.SerialNumber, 4) + IntToBin(state.SessionNumber, 2) + Digits(state.INN, 6);
    return 0;
}

int Beep(TRawExchange &x)
{
    x.Answer = QByteArray(1, char(x.Operator));
    return 0;
}

// Type, subtype, protocol version and subversion, model, language, name.
int DeviceType(TRawExchange &x)
{
    const TModelProfile &profile = x.Register.Profile();
    x.Answer = QByteArray::fromHex("0000") + char(1) + char(2) + char(profile.Model) + char(0)
               + StringToAnsi(profile.Description);
    return 0;
}

// Data: the link's code. Its bit-rate index, timeout (ms) and TCP port.
int ExchangeParams(TRawExchange &x)
{
    const std::optional<TExchangeParams> params =
        x.Data.isEmpty() ? std::nullopt : x.Register.ExchangeParams(quint8(x.Data[0]));
    if (!params)
        return ResultCode::BadParameters;
    x.Answer = QByteArray(1, char(params->BaudRate)) + IntToBin(params->Timeout, 2) + IntToBin(params->TcpPort, 2);
    return 0;
}

// Data: table, row (two bytes), field. The value: a number in its field's bytes, a text in the
// register's code page.
int ReadTable(TRawExchange &x)
{
    if (x.Data.size() < 4)
        return ResultCode::BadParameters;
    const int table = quint8(x.Data[0]);
    const int row = int(BinToInt(x.Data, 2, 2));
    const int field = quint8(x.Data[3]);
    const TFieldDef *def = nullptr;
    OleVariant value;
    if (const int code = x.Register.Tables().Field(table, field, def))
        return code;
    if (const int code = x.Register.ReadField(table, row, field, value))
        return code;
    if (def->IsString) {
        QString text;
        value.ToWideString(text);
        x.Answer = StringToAnsi(text);
    } else {
        double number = 0;
        value.ToDouble(number);
        x.Answer = IntToBin(qint64(number), def->Size);
    }
    return 0;
}

// Data: the font. Its print width in dots, character width and height, and how many fonts there are.
int FontMetrics(TRawExchange &x)
{
    const TFontMetrics *font = x.Data.isEmpty() ? nullptr : x.Register.Profile().Font(quint8(x.Data[0]));
    if (!font)
        return ResultCode::BadParameters;
    x.Answer = IntToBin(font->PrintWidth, 2) + char(font->CharWidth) + char(font->CharHeight)
               + char(x.Register.Profile().Fonts.size());
    return 0;
}

// Life phase, open document, its data, shift open, warnings, date and time (year first, to the
// minute), the storage's number, the last document's number.
int StorageStatus(TRawExchange &x)
{
    const TRegisterState &state = x.Register.State();
    const QDateTime now = x.Register.Now();
    x.Answer = QByteArray(1, char(state.FNLifeState)) + char(OpenDocumentCode(x.Register)) + char(0)
               + char(state.SessionOpen ? 1 : 0) + char(0)
               + Bytes({now.date().year() % 100, now.date().month(), now.date().day(), now.time().hour(), now.time().minute()})
               + state.FNSerial.toLatin1().leftJustified(16, ' ', true) + IntToBin(state.LastDocumentNumber(), 4);
    return 0;
}

int StorageSerial(TRawExchange &x)
{
    x.Answer = x.Register.State().FNSerial.toLatin1().leftJustified(16, ' ', true);
    return 0;
}

// The storage's last day, year first.
int StorageExpiry(TRawExchange &x)
{
    const QDate expiry = x.Register.State().FNExpiry;
    x.Answer = Bytes({expiry.year() % 100, expiry.month(), expiry.day()});
    return 0;
}

// The marking service's verification keys brought up to date.
int KeyUpdate(TRawExchange &x)
{
    x.Answer = QByteArray(1, char(1));
    return 0;
}

// The memory card formatted: every file on it gone.
int FormatSDCard(TRawExchange &x)
{
    x.Register.SDCard().Format();
    return 0;
}

// The firmware-update mode: with nothing sent to it, the register's loader starts the firmware again.
int EnterDfu(TRawExchange &x)
{
    if (x.Register.DocumentOpen())
        return ResultCode::NotInThisMode;
    x.Register.Restart();
    return 0;
}

// Data: the access code. The last document's date moved to the register's clock, so that a clock once
// set too far ahead and put right no longer holds back the next document. Firmware of 23.04.21 on.
int SetLastDocumentDate(TRawExchange &x)
{
    if (x.Register.SoftDate() < QDate(2021, 4, 23))
        return ResultCode::NotSupported;
    if (x.Data.size() < 4 || quint32(BinToInt(x.Data, 1, 4)) != ServiceAccess::LastDocumentDateCode)
        return ResultCode::WrongPassword;
    TRegisterState &state = x.Register.State();
    if (state.Archive.isEmpty())
        return ResultCode::NoData;
    MoveLastDocumentDate(state, x.Register.Now());
    x.Changed = true;
    return 0;
}

// Data: the port (1, the Ethernet one) and 1 for 100 Mbit/s, 0 for 10. Kept in the Ethernet table and
// taken, as every network setting, at the next start. Firmware of 04.10.22 on.
int SetLinkSpeed(TRawExchange &x)
{
    constexpr int SpeedField = 25;
    if (x.Register.SoftDate() < QDate(2022, 10, 4))
        return ResultCode::NotSupported;
    if (x.Data.size() < 2 || x.Data[0] != 1 || quint8(x.Data[1]) > 1)
        return ResultCode::BadParameters;
    if (const int code = x.Register.WriteField(x.Register.Profile().Network.Ethernet, 1, SpeedField, int(x.Data[1])))
        return code;
    x.Changed = true;
    return 0;
}

// The upgrade board's firmware, padded with blanks to 16 characters.
int UpgradeBoardVersion(TRawExchange &x)
{
    x.Answer = StringToAnsi(x.Register.Profile().UpgradeBoardVersion).leftJustified(16, ' ');
    return 0;
}

bool Always(const TModelProfile &)
{
    return true;
}

bool HasStorage(const TModelProfile &profile)
{
    return profile.HasFiscalStorage();
}

// The storage firmware that knows the OSU request knows the marking keys too.
bool UpdatesKeys(const TModelProfile &profile)
{
    return profile.HasFiscalStorage() && profile.AnswersOSUStatus;
}

bool HasEthernet(const TModelProfile &profile)
{
    return profile.Network.Ethernet != 0;
}

bool HasUpgradeBoard(const TModelProfile &profile)
{
    return !profile.UpgradeBoardVersion.isEmpty();
}

struct TRawCommand
{
    QByteArray Code;
    bool (*Supported)(const TModelProfile &profile);
    int (*Answer)(TRawExchange &exchange);
};

// The service group's four bytes after the command are its data, not a password; the device type is
// asked before anyone knows whose register it is, so it takes none.
int PasswordSizeOf(const QByteArray &code)
{
    return quint8(code[0]) == ServiceCommand || code == CommandCode(M::GetDeviceMetrics) ? 0 : PasswordSize;
}

// Each under its method's command bytes, so the raw form and the method's exchange show the same
// command; the key update and the service group belong to no method.
const QList<TRawCommand> &RawCommands()
{
    static const QList<TRawCommand> commands{
        {CommandCode(M::GetShortECRStatus), Always, ShortStatus},
        {CommandCode(M::GetECRStatus), Always, LongStatus},
        {CommandCode(M::Beep), Always, Beep},
        {CommandCode(M::GetDeviceMetrics), Always, DeviceType},
        {CommandCode(M::GetExchangeParam), Always, ExchangeParams},
        {CommandCode(M::ReadTable), Always, ReadTable},
        {CommandCode(M::GetFontMetrics), Always, FontMetrics},
        {CommandCode(M::FNGetStatus), HasStorage, StorageStatus},
        {CommandCode(M::FNGetSerial), HasStorage, StorageSerial},
        {CommandCode(M::FNGetExpirationTime), HasStorage, StorageExpiry},
        {QByteArray::fromHex("FF70"), UpdatesKeys, KeyUpdate},
        {QByteArray::fromHex("FE04"), HasSDCard, FormatSDCard},
        {QByteArray::fromHex("FEED"), Always, EnterDfu},
        {QByteArray::fromHex("FEE2"), HasStorage, SetLastDocumentDate},
        {QByteArray::fromHex("FE0E"), HasEthernet, SetLinkSpeed},
        {QByteArray::fromHex("FEEB"), HasUpgradeBoard, UpgradeBoardVersion},
    };
    return commands;
}

// The register's answer to the request: the command echoed, the error byte, the data.
QByteArray Answer(TEmulatedRegister &device, const QByteArray &request, int &code, bool &changed)
{
    for (const TRawCommand &command : RawCommands()) {
        if (!request.startsWith(command.Code) || !command.Supported(device.Profile()))
            continue;
        const int passwordSize = PasswordSizeOf(command.Code);
        code = 0;
        int operatorNumber = device.State().OperatorNumber;
        if (request.size() < command.Code.size() + passwordSize)
            code = ResultCode::BadParameters;
        else if (passwordSize > 0)
            operatorNumber = device.OperatorOf(quint32(BinToInt(request, int(command.Code.size()) + 1, PasswordSize)));
        if (operatorNumber == 0)
            code = ResultCode::WrongPassword;
        if (code != 0) {
            changed = false;
            return command.Code + char(code);
        }
        TRawExchange exchange{device, operatorNumber, request.mid(command.Code.size() + passwordSize), {}};
        code = command.Answer(exchange);
        changed = exchange.Changed;
        return command.Code + char(code) + (code == 0 ? exchange.Answer : QByteArray());
    }
    code = ResultCode::NotSupported;
    const quint8 first = quint8(request[0]);
    return request.left(first == LongCommand || first == ServiceCommand ? 2 : 1) + char(code);
}

// The driver's reading of hex text: two digits a byte, blanks between them; anything else it cannot
// convert, and it sends nothing.
bool IsHexText(const QString &text)
{
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        if (!(c <= u' ' || (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f')))
            return false;
    }
    return true;
}

int ExchangeBytes(TCommandContext &c)
{
    const bool hex = c.Props.Int(D::BinaryConversion) == HexText;
    const QString transfer = c.Props.Str(D::TransferBytes);
    if (hex && !IsHexText(transfer)) {
        c.RawRequest = QByteArray();
        return ResultCode::BadHexText;
    }
    const QByteArray request = hex ? HexToBytes(transfer) : StringToAnsi(transfer);
    if (request.isEmpty()) {
        c.RawRequest = QByteArray();
        return ResultCode::BadParameters;
    }
    int code = 0;
    bool changed = false;
    const QByteArray answer = Answer(c.Register, request, code, changed);
    c.Changed = c.Changed || changed;
    c.RawRequest = request;
    c.RawAnswer = answer;
    c.Props.SetValue(D::TransferBytes, hex ? BytesToHex(answer) : AnsiToString(answer));
    return code;
}

} // namespace

void AddRawCommands(TCommandTable &table)
{
    table[int(TTarvinMethod::ExchangeBytes)] = ExchangeBytes;
}
