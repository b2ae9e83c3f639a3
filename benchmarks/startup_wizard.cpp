// Starts the way the wizard starts (translation, application, main window, first page shown) and exits
// as soon as the window is shown.
#include "WizardApplication.h"

int main(int argc, char *argv[])
{
    return RunWizard(argc, argv, TProgramRun::UntilShown);
}
