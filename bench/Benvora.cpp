// The driver test bench.
#include "BenchApplication.h"
#include "Emulator.h"

// The emulator is told it serves programs before the bench starts, and the bench runs until its
// window closes.
int main(int argc, char *argv[])
{
    StartRegisterAnnouncer();
    Emulator().UseFor(TEmulatorUse::Programs);
    return RunBench(argc, argv, TProgramRun::UntilClosed);
}
