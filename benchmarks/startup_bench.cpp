// Starts the way the bench starts (translation, application, main window with every page, settings
// restored, window shown) and exits as soon as the window is shown.
#include "BenchApplication.h"

int main(int argc, char *argv[])
{
    return RunBench(argc, argv, TProgramRun::UntilShown);
}
