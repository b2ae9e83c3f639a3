// The driver's print server: a service on a computer that shares its serial ports with the drivers of
// other computers. Only this computer runs one, so it answers under its own name and "localhost".
#include "Clock.h"
#include "DriverContext.h"
#include "ResultCodes.h"

#include <QHostInfo>

namespace {

using M = TTarvinMethod;
namespace D = TarvinDispId;

// How long the driver waits for a computer that runs no server before it gives up.
constexpr int ServerTimeoutMs = 500;

bool RunsServer(const QString &computer)
{
    const QString name = computer.trimmed();
    return name.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0
           || (!name.isEmpty() && name.compare(QHostInfo::localHostName(), Qt::CaseInsensitive) == 0);
}

int ServerConnect(TDriverContext &c)
{
    c.Memory.ServerConnected = RunsServer(c.Props.Str(D::ComputerName));
    if (c.Memory.ServerConnected)
        return 0;
    Sleep(ServerTimeoutMs);
    return ResultCode::NoLink;
}

int ServerDisconnect(TDriverContext &c)
{
    if (!c.Memory.ServerConnected)
        return ResultCode::NoServerConnection;
    c.Memory.ServerConnected = false;
    return 0;
}

// The administrator frees ports other drivers hold, through the server.
int AdminUnlockPort(TDriverContext &c)
{
    if (!c.Memory.ServerConnected)
        return ResultCode::NoServerConnection;
    return c.World.ForceUnlockPort(c.Props.Int(D::ComNumber));
}

int AdminUnlockPorts(TDriverContext &c)
{
    if (!c.Memory.ServerConnected)
        return ResultCode::NoServerConnection;
    c.World.ForceUnlockPorts();
    return 0;
}

} // namespace

void AddPrintServerCommands(TDriverTable &table)
{
    table[int(M::ServerConnect)] = ServerConnect;
    table[int(M::ServerDisconnect)] = ServerDisconnect;
    table[int(M::AdminUnlockPort)] = AdminUnlockPort;
    table[int(M::AdminUnlockPorts)] = AdminUnlockPorts;
}
