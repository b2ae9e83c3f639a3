/*
 * Starts the wizard on an emulated register: time zone and translation come before the
 * QApplication and the locale after it, then the saved register, the main window with every page,
 * and the message loop.
 */
#include "WizardApplication.h"

#include "Clock.h"
#include "ComportUtils.h"
#include "Emulator.h"
#include "ProgramLocale.h"
#include "WizardPages.h"
#include "wizard/fmuMain.h"
#include "gnugettext.h"

#include <QApplication>

int RunWizard(int &argc, char **argv, TProgramRun run)
{
    KeepTimeZone();
    InitTranslation();
    QApplication application(argc, argv);
    InitProgramLocale();
    RegisterEmulatedTarvin();
    UseSavedRegister();
    // The register is emulated, so are the ports the wizard searches.
    SetSerialPortSource([] { return Emulator().World().SerialDevices(); });

    TfmMain fmMain(WizardPageClasses());
    fmMain.show();
    return RunMessageLoop(run);
}
