// Commands a real register accepts without changing anything the model keeps. Only these are
// accepted without a model; every other command without a handler is refused.
#include "CommandContext.h"

namespace {

using M = TTarvinMethod;

int Accept(TCommandContext &)
{
    return 0;
}

constexpr M Harmless[] = {
    M::WaitForPrinting,  // the emulated register prints at once, so it never has anything to wait for
};

} // namespace

void AddNoOpCommands(TCommandTable &table)
{
    for (M method : Harmless)
        table[int(method)] = Accept;
}
