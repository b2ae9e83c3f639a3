#include "WizardApplication.h"

#include "ComportUtils.h"
#include "Emulator.h"
#include "ProgramLocale.h"
#include "WizardPages.h"
#include "wizard/fmuMain.h"
#include "fmuReasonCodes.h"
#include "gnugettext.h"

#include <QApplication>

int RunWizard(int &argc, char **argv, TProgramRun run)
{
    InitTranslation();
    QApplication application(argc, argv);
    InitProgramLocale();
    RegisterEmulatedTarvin();
    UseSavedRegister();
    // The register is emulated, so are the ports the wizard searches.
    SetSerialPortSource([] { return Emulator().World().SerialDevices(); });

    TfmMain fmMain(WizardPageClasses());
    // Kept for the life of the process; the work-mode page shows it. It keeps no settings here.
    TfmReasonCodes fmReasonCodes(&fmMain);
    fmMain.show();
    return RunMessageLoop(run);
}
