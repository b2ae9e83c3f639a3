#pragma once

class QWidget;
class TfmExPayments;
class TfmExPayments2;
class TfmReasonCodes;

// The bench's long-lived dialogs: made once beside the main window, their fields kept in the settings
// store from one run to the next.

// Makes them, owned by the main window, each with its stored fields; the payment dialogs take their
// stored sums at once. A failure reaches the standard error box; what was made stays.
void CreateBenchDialogs(QWidget *mainWindow);
// Stores each dialog's fields and frees it, the last made first. Called before the main window goes.
void FreeBenchDialogs();

// Raise Exception when the dialog has not been made.
TfmReasonCodes &fmReasonCodes();
TfmExPayments &fmExPayments();
TfmExPayments2 &fmExPayments2();
