// The driver test bench.
#include "BenchDialogs.h"
#include "BenchPages.h"
#include "Emulator.h"
#include "fmuMain.h"
#include "gnugettext.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    InitTranslation();
    QApplication application(argc, argv);
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Ondrel: Benvora"));
    RegisterEmulatedTarvin();
    UseSavedRegister();

    TfmMain fmMain(BenchPageGroups());
    CreateBenchDialogs(&fmMain);
    fmMain.show();
    const int exitCode = application.exec();
    // The dialogs store their fields and go before the main window does.
    FreeBenchDialogs();
    return exitCode;
}
