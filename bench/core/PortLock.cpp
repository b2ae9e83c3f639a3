#include "PortLock.h"

#include "MessageBoxes.h"
#include "bench/core/untDriver.h"

#include <utility>

// FLocked is set before LockPort runs, so Unlock still frees the port when the lock fails.
int TPortLock::Lock()
{
    TDriver &d = Driver();
    FLocked = true;
    return d.LockPort();
}

void TPortLock::Unlock()
{
    if (std::exchange(FLocked, false))
        RunHandler(FPage, [] { Driver().UnlockPort(); });
}
