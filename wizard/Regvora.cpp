// The fiscalization wizard.
#include "Emulator.h"
#include "WizardApplication.h"

int main(int argc, char *argv[])
{
    StartRegisterAnnouncer();
    Emulator().UseFor(TEmulatorUse::Programs);
    // The wizard runs until closed; its result is the process exit code.
    return RunWizard(argc, argv, TProgramRun::UntilClosed);
}
