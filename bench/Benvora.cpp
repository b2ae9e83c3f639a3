// The driver test bench.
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

    TfmMain fmMain(BenchPageGroups());
    fmMain.show();
    return application.exec();
}
