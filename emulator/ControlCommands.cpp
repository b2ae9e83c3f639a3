// The control's own methods: its link to the register and its own result.
#include "DriverContext.h"
#include "ResultCodes.h"

namespace {

using M = TTarvinMethod;

int Connect(TDriverContext &c)
{
    return c.Memory.Link.Open(c.Props, c.World) ? 0 : ResultCode::NoLink;
}

int Disconnect(TDriverContext &c)
{
    c.Memory.Link.Close();
    return 0;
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
    table[int(M::ClearResult)] = Succeed;
    table[int(M::AboutBox)] = Succeed;
}
