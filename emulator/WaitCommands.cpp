// The driver's waits. Each looks at once and, while what it waits for does not hold, looks again
// every PollMs through Sleep; once it has waited the control's ConnectionTimeout it gives up.
#include "Clock.h"
#include "DriverContext.h"
#include "ResultCodes.h"

#include <algorithm>
#include <optional>

namespace {

using M = TTarvinMethod;
namespace D = TarvinDispId;

constexpr int PollMs = 100;

// One look: 0 when the wait is over, another code to fail with at once, nothing to look again.
// `waited` grows by what the look itself waited (a silent serial port).
using TLook = std::optional<int> (*)(TDriverContext &c, int &waited);

int WaitFor(TDriverContext &c, TLook look, int timedOut)
{
    const int timeout = std::max(0, c.Props.Int(D::ConnectionTimeout));
    int waited = 0;
    for (;;) {
        if (const std::optional<int> code = look(c, waited))
            return *code;
        if (waited >= timeout)
            return timedOut;
        const int pause = std::min(PollMs, timeout - waited);
        Sleep(pause);
        waited += pause;
    }
}

// A port another control holds is waited for as a silent one.
std::optional<int> LinkOpens(TDriverContext &c, int &waited)
{
    if (TRegisterLink::HeldElsewhere(c.Props, c.World, c.Control))
        return std::nullopt;
    return c.Memory.Link.Open(c.Props, c.World, &waited) ? std::optional<int>(0) : std::nullopt;
}

// The register's receipt closed, by this control or any other (the register is locked for the look
// only). A register that does not answer ends the wait at once.
std::optional<int> ReceiptClosed(TDriverContext &c, int &waited)
{
    if (TRegisterLink::HeldElsewhere(c.Props, c.World, c.Control))
        return ResultCode::PortBusy;
    TEmulatedRegister *device = c.Memory.Link.Open(c.Props, c.World, &waited);
    if (!device)
        return c.Memory.Link.Refusal();
    QMutexLocker lock(&device->Lock());
    return device->Receipt().Open ? std::nullopt : std::optional<int>(0);
}

int WaitConnection(TDriverContext &c)
{
    return WaitFor(c, LinkOpens, ResultCode::NoLink);
}

int WaitForCheckClose(TDriverContext &c)
{
    return WaitFor(c, ReceiptClosed, ResultCode::ReceiptOpen);
}

} // namespace

void AddWaitCommands(TDriverTable &table)
{
    table[int(M::WaitConnection)] = WaitConnection;
    table[int(M::WaitForCheckClose)] = WaitForCheckClose;
}
