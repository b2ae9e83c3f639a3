// The control's own methods: its link to the register, its port and its own result.
#include "DriverContext.h"
#include "ResultCodes.h"

namespace {

using M = TTarvinMethod;
namespace D = TarvinDispId;

int Connect(TDriverContext &c)
{
    return c.Memory.Link.Open(c.Props, c.World) ? 0 : ResultCode::NoLink;
}

int Disconnect(TDriverContext &c)
{
    c.Memory.Link.Close();
    return 0;
}

// The port of the ComNumber property, held for this control against every other until unlocked
// or the control is freed; another program's (another control's) lock makes it busy.
int LockPort(TDriverContext &c)
{
    return c.World.LockPort(c.Props.Int(D::ComNumber), c.Control);
}

int UnlockPort(TDriverContext &c)
{
    return c.World.UnlockPort(c.Props.Int(D::ComNumber), c.Control);
}

// Nothing to do here: the result properties are set afresh after every method (ClearResult), and
// the emulated driver has no about box of its own (AboutBox).
int Succeed(TDriverContext &)
{
    return 0;
}

} // namespace

void AddControlCommands(TDriverTable &table)
{
    table[int(M::Connect)] = Connect;
    table[int(M::Disconnect)] = Disconnect;
    table[int(M::LockPort)] = LockPort;
    table[int(M::UnlockPort)] = UnlockPort;
    table[int(M::ClearResult)] = Succeed;
    table[int(M::AboutBox)] = Succeed;
}
