#include "BenchApplication.h"

#include "BenchDialogs.h"
#include "BenchPages.h"
#include "BenchStyle.h"
#include "Clock.h"
#include "Emulator.h"
#include "EnterPressesButtons.h"
#include "LogFile.h"
#include "MessageBoxes.h"
#include "ProgramLocale.h"
#include "bench/core/fmuMain.h"
#include "gnugettext.h"

#include <QApplication>

int RunBench(int &argc, char **argv, TProgramRun run)
{
    KeepTimeZone();
    InitTranslation();
    QApplication application(argc, argv);
    InitProgramLocale();
    // Before any window is made: the style is the same for every one.
    QApplication::setStyle(new TBenchStyle);
    TEnterPressesButtons::Install();
    SetApplicationTitle(QStringLiteral("Ondrel: Benvora"));
    RegisterEmulatedTarvin();
    UseSavedRegister();
    int exitCode = 0;
    {
        TfmMain fmMain(BenchPageGroups());
        CreateBenchDialogs(&fmMain);
        fmMain.show();
        exitCode = RunMessageLoop(run);
        // The dialogs store their fields and go before the main window does.
        FreeBenchDialogs();
    }
    FreeLogFile();
    return exitCode;
}
