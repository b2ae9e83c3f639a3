// Starts the way the bench starts (translation, application, main window with every page, settings
// restored, window shown) and exits as soon as the window is shown.
#include "BenchDialogs.h"
#include "BenchPages.h"
#include "Emulator.h"
#include "fmuMain.h"
#include "gnugettext.h"

#include <QApplication>
#include <QTimer>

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
    QTimer::singleShot(0, &application, &QCoreApplication::quit);
    const int exitCode = application.exec();
    FreeBenchDialogs();
    return exitCode;
}
