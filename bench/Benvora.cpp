// The driver test bench.
#include "BenchApplication.h"
#include "Emulator.h"

int main(int argc, char *argv[])
{
    StartRegisterAnnouncer();
    return RunBench(argc, argv, TBenchRun::UntilClosed);
}
