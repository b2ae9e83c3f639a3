// Raw commands: bytes sent to the register as they are, a command (one byte, or two for the FF group),
// the password (four bytes), then the command's data. A register answers the commands its model
// knows, each from what it holds: the command echoed, an error byte, then its data. A command its
// model lacks is echoed with 55, as a register refuses any command it does not know.
#include "BinUtils.h"
#include "CodePage.h"
#include "CommandCodes.h"
#include "FiscalStorage.h"
#include "ResultCodes.h"
#include "StatusFlags.h"

#include <QDateTime>
#include <initializer_list>

namespace {

namespace D = TarvinDispId;
using M = TTarvinMethod;

constexpr int HexText = 1;       // BinaryConversion: the bytes travel as hex text
constexpr int PasswordSize = 4;  // after the command, before its data
constexpr quint8 LongCommand = 0xFF;

// A raw command on its way: the register (locked), the request's data after the password, and the
// answer's data after the error byte.
struct TRawExchange
{
    TEmulatedRegister &Register;
    QByteArray Data;
    QByteArray Answer;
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
    x.Answer = QByteArray(1, char(x.Register.State().OperatorNumber)) + IntToBin(StatusFlags::DeviceFlags, 2)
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
    x.Answer = QByteArray(1, char(state.OperatorNumber)) + version + IntToBin(22145, 2) + Date(x.Register.SoftDate())
               + char(1) + IntToBin(state.LastDocumentNumber() + 1, 2) + IntToBin(StatusFlags::DeviceFlags, 2)
               + char(RegisterMode(x.Register)) + char(0) + char(0) + Date(now.date()) + Time(now.time())
               + Digits(state.SerialNumber, 4) + IntToBin(state.SessionNumber, 2) + Digits(state.INN, 6);
    return 0;
}

int Beep(TRawExchange &x)
{
    x.Answer = QByteArray(1, char(x.Register.State().OperatorNumber));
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

struct TRawCommand
{
    QByteArray Code;
    bool (*Supported)(const TModelProfile &profile);
    int (*Answer)(TRawExchange &exchange);
};

// Each under its method's command bytes, so the raw form and the method's exchange show the same
// command; the key update and the card's formatting belong to no method.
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
    };
    return commands;
}

// The register's answer to the request: the command echoed, the error byte, the data.
QByteArray Answer(TEmulatedRegister &device, const QByteArray &request, int &code)
{
    for (const TRawCommand &command : RawCommands()) {
        if (!request.startsWith(command.Code) || !command.Supported(device.Profile()))
            continue;
        TRawExchange exchange{device, request.mid(command.Code.size() + PasswordSize), {}};
        code = command.Answer(exchange);
        return command.Code + char(code) + (code == 0 ? exchange.Answer : QByteArray());
    }
    code = ResultCode::NotSupported;
    return request.left(quint8(request[0]) == LongCommand ? 2 : 1) + char(code);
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
    const QByteArray answer = Answer(c.Register, request, code);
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
