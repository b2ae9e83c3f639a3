// Raw commands: bytes sent to the register as they are. It answers a few; the rest it refuses.
#include "BinUtils.h"
#include "CodePage.h"
#include "CommandContext.h"
#include "ResultCodes.h"

namespace {

namespace D = TarvinDispId;

constexpr int HexText = 1;  // BinaryConversion: the bytes travel as hex text

QByteArray Answer(const TCommandContext &c, quint8 command)
{
    const quint8 operatorNumber = 30;
    switch (command) {
    case 0x10:  // short status: operator, flags, mode, submode
        return QByteArray::fromHex("001E0200040000000000");
    case 0x13:  // beep
        return QByteArray(1, 0) + char(operatorNumber);
    case 0xFC: {  // device type: type, subtype, protocol, model, language, name
        QByteArray answer = QByteArray::fromHex("0000") + char(0) + char(1) + char(2) + char(c.Register.Profile().Model) + char(0);
        return answer + StringToAnsi(c.Register.Profile().Description);
    }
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
    const quint8 command = quint8(request[0]);
    const QByteArray data = Answer(c, command);
    const int code = data.isEmpty() ? ResultCode::NotSupported : 0;
    const QByteArray answer = QByteArray(1, char(command)) + (data.isEmpty() ? QByteArray(1, char(code)) : data);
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
