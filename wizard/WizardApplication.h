#pragma once

#include "ProgramRun.h"

// The wizard's program block: translation, application, the emulated register and the serial ports it
// is found on, the main window with its pages, the reason-codes dialog, the message loop.
int RunWizard(int &argc, char **argv, TProgramRun run);
