#include "BusyRepeat.h"

#include "Clock.h"

namespace {

constexpr int BusyCode = 80;
constexpr int BusyPause = 50;    // milliseconds
constexpr int BusyLimit = 3000;  // milliseconds of pauses in all

} // namespace

int RepeatWhileBusy(const std::function<int()> &call)
{
    int code = call();
    // Counted by the pauses, not the clock: the bound holds however long each answer takes.
    for (int waited = 0; code == BusyCode && waited < BusyLimit; waited += BusyPause) {
        Sleep(BusyPause);
        code = call();
    }
    return code;
}
