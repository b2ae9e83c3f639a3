// The fiscalization wizard.
#include "ComportUtils.h"
#include "Emulator.h"
#include "ProgramLocale.h"
#include "WizardPages.h"
#include "wizard/fmuMain.h"
#include "fmuReasonCodes.h"
#include "gnugettext.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    InitTranslation();
    QApplication application(argc, argv);
    InitProgramLocale();
    RegisterEmulatedTarvin();
    Emulator().UseFor(TEmulatorUse::Programs);
    UseSavedRegister();
    // The register is emulated, so are the ports the wizard searches.
    SetSerialPortSource([] { return Emulator().World().SerialDevices(); });
    StartRegisterAnnouncer();

    TfmMain fmMain(WizardPageClasses());
    // Kept for the life of the process; the work-mode page shows it. It keeps no settings here.
    TfmReasonCodes fmReasonCodes(&fmMain);
    fmMain.show();
    return application.exec();
}
