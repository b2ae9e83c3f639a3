#pragma once

#include "MorvexLib_TLB.h"

// The bench's driver: the control with the routines every page shares.
class TDriver : public TTarvin
{
public:
    TDriver() = default;

    // Nothing for 0; any other result code ends the current handler with the silent abort
    // (the code and its text are in the main window's info panel).
    static void Check(int resultCode);
};

// The process-wide driver object, created on first use. A failed creation raises its error with
// the prefix "Ошибка создания объекта драйвера: " and keeps nothing, so the next call tries again.
TDriver &Driver();
// True while the object exists; never creates it.
bool DriverExists();
// Frees the object; the next Driver() creates a new control.
void FreeDriver();
