#pragma once

#include "ProgramRun.h"

// The bench's program block: translation, application, the emulated register, the main window
// with every page, the start-up dialogs, the message loop; at the end the dialogs, the window and
// the log, in that order.
int RunBench(int &argc, char **argv, TProgramRun run);
