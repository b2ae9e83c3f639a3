// The register's links (RS-232, Bluetooth, USB, WiFi, TCP socket): each one's bit rate, timeout and
// TCP port, kept by the register as it keeps its tables.
#include "BinUtils.h"
#include "ComPort.h"
#include "CommandContext.h"
#include "ResultCodes.h"

namespace {

namespace D = TarvinDispId;
using M = TTarvinMethod;

constexpr int LongestTimeout = 65535;  // ms: two bytes in the command

QByteArray Bytes(const TExchangeParams &params)
{
    return QByteArray(1, char(params.BaudRate)) + IntToBin(params.Timeout, 2) + IntToBin(params.TcpPort, 2);
}

// A link the model lacks is a parameter the register refuses.
int GetExchangeParam(TCommandContext &c)
{
    const int port = c.Props.Int(D::PortNumber);
    c.Request = QByteArray(1, char(port));
    const std::optional<TExchangeParams> params = c.Register.ExchangeParams(port);
    if (!params)
        return ResultCode::BadParameters;
    c.Props.SetValue(D::BaudRate, params->BaudRate);
    c.Props.SetValue(D::Timeout, params->Timeout);
    c.Props.SetValue(D::TCPPort, params->TcpPort);
    c.Answer = Bytes(*params);
    return 0;
}

// The register answers at the settings it had, then takes the new ones: a control linked over the
// RS-232 port (or the TCP socket) whose rate (or port) changed loses its link until it reconnects at
// the new one, as the driver's own settings still name the old.
int SetExchangeParam(TCommandContext &c)
{
    const int port = c.Props.Int(D::PortNumber);
    TExchangeParams params;
    params.BaudRate = c.Props.Int(D::BaudRate);
    params.Timeout = c.Props.Int(D::Timeout);
    params.TcpPort = c.Props.Int(D::TCPPort);
    c.Request = QByteArray(1, char(port)) + Bytes(params);
    if (!c.Register.ExchangeParams(port))
        return ResultCode::BadParameters;
    const bool network = port == Interface::WiFi || port == Interface::TcpSocket;
    if (params.BaudRate < 0 || params.BaudRate >= BaudRateCount || params.Timeout < 0
        || params.Timeout > LongestTimeout || params.TcpPort < (network ? 1 : 0) || params.TcpPort > 65535)
        return ResultCode::BadParameters;
    c.Register.SetExchangeParams(port, params);
    c.Changed = true;
    return 0;
}

} // namespace

void AddExchangeParamCommands(TCommandTable &table)
{
    table[int(M::GetExchangeParam)] = GetExchangeParam;
    table[int(M::SetExchangeParam)] = SetExchangeParam;
}
