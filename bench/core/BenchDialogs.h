#pragma once

class QWidget;
class TfmExPayments;
class TfmExPayments2;
class TfmReasonCodes;

// The bench's long-lived dialogs, their fields kept in the settings store from one run to the next.

// Gives the dialogs their owner, the main window. Each is made the first time it is asked for (most runs
// never show one), with its stored fields; a payment dialog takes its stored sums then. A failure
// reaches the standard error box; what was made stays.
void CreateBenchDialogs(QWidget *mainWindow);
// Stores each dialog made of its fields and frees it, the last of the three first; a dialog never made
// writes nothing, so its stored fields stay as they were. Called before the main window goes.
void FreeBenchDialogs();

// Raise Exception when the dialogs have no owner.
TfmReasonCodes &fmReasonCodes();
TfmExPayments &fmExPayments();
TfmExPayments2 &fmExPayments2();
