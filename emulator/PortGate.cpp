/*
 * One mutex guards the open flag and the arrival count; Pass announces itself to WaitForArrival
 * before blocking, and Open wakes every blocked passer.
 */
#include "PortGate.h"

#include <algorithm>
#include <chrono>

void TPortGate::Close()
{
    std::lock_guard lock(FLock);
    FOpen = false;
}

void TPortGate::Open()
{
    std::lock_guard lock(FLock);
    FOpen = true;
    FOpened.notify_all();
}

void TPortGate::Pass()
{
    std::unique_lock lock(FLock);
    ++FArrivals;
    FArrived.notify_all();
    // The predicate rechecks FOpen after each wakeup, spurious ones included.
    FOpened.wait(lock, [this] { return FOpen; });
}

bool TPortGate::WaitForArrival(int milliseconds)
{
    std::unique_lock lock(FLock);
    return FArrived.wait_for(lock, std::chrono::milliseconds(std::max(0, milliseconds)),
                             [this] { return FArrivals > 0; });
}
