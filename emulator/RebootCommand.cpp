// The register restarted by the driver's command, as by its power switch: its network settings take
// effect (TEmulatedRegister::Restart).
#include "CommandContext.h"
#include "ResultCodes.h"

namespace {

// Between documents only, as the one being made would be lost.
int RebootKKT(TCommandContext &c)
{
    if (c.Register.DocumentOpen())
        return ResultCode::NotInThisMode;
    c.Register.Restart();
    c.Changed = true;  // the DHCP state and address in its tables
    return 0;
}

} // namespace

void AddRebootCommand(TCommandTable &table)
{
    table[int(TTarvinMethod::RebootKKT)] = RebootKKT;
}
