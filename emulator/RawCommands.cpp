// Raw commands: bytes sent to the register as they are. It answers a few; the rest it refuses.
#include "BinUtils.h"
#include "CodePage.h"
#include "CommandContext.h"
#include "ResultCodes.h"

namespace {

namespace D = TarvinDispId;

constexpr int HexText = 1;  // BinaryConversion: the bytes travel as hex text

// The register's answer: the command echoed (one byte, or two for the FF group), an error byte,
// then its data; empty for a command it does not know.
QByteArray Answer(const TCommandContext &c, const QByteArray &request)
{
    const quint8 operatorNumber = 30;
    const quint8 command = quint8(request[0]);
    if (command == 0xFF) {
        if (request.size() >= 2 && quint8(request[1]) == 0x70)  // key update of the marking service
            return QByteArray::fromHex("FF700001");             // the keys were brought up to date
        return {};
    }
    const QByteArray echo(1, char(command));
    switch (command) {
    case 0x10:  // short status: operator, flags, mode, submode
        return echo + QByteArray::fromHex("001E0200040000000000");
    case 0x13:  // beep
        return echo + char(0) + char(operatorNumber);
    case 0xFC:  // device type: type, subtype, protocol, model, language, name
        return echo + QByteArray::fromHex("0000") + char(0) + char(1) + char(2) + char(c.Register.Profile().Model)
               + char(0) + StringToAnsi(c.Register.Profile().Description);
    default:
        return {};
    }
}

int ExchangeBytes(TCommandContext &c)
{
    const bool hex = c.Props.Int(D::BinaryConversion) == HexText;
    const QString transfer = c.Props.Str(D::TransferBytes);
    const QByteArray request = hex ? HexToBytes(transfer) : StringToAnsi(transfer);
    if (request.isEmpty())
        return ResultCode::BadParameters;
    QByteArray answer = Answer(c, request);
    const int code = answer.isEmpty() ? ResultCode::NotSupported : 0;
    if (answer.isEmpty())
        answer = request.left(quint8(request[0]) == 0xFF ? 2 : 1) + char(code);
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
