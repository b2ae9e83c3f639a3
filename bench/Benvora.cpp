// The driver test bench.
#include "BenchApplication.h"

int main(int argc, char *argv[])
{
    return RunBench(argc, argv, TBenchRun::UntilClosed);
}
