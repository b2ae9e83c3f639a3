#pragma once

// How long a program runs: until its window is closed, or (to time a start) until it is shown.
enum class TProgramRun { UntilClosed, UntilShown };

// Runs the application's message loop once the main window is shown; with UntilShown it ends as soon as
// the events the showing posted are handled.
int RunMessageLoop(TProgramRun run);
