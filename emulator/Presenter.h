#pragma once

#include <QtGlobal>

// The receipt presenter of a model that has one (model parameter 17): the printed paper collects in
// it until it is handed out, and a shutter closes its exit. The device's, never saved.
struct TPresenter
{
    // How far the tape had printed when the presenter last handed its paper out; what printed since
    // lies at its entrance.
    qint64 HandedOutAt = 0;
    bool AtExit = false;    // paper held in the exit, waiting for the customer
    bool ScreenOpen = true;

    bool PaperIn(qint64 printed) const { return printed > HandedOutAt; }
};
