#pragma once

#include <QElapsedTimer>
#include <QMetaObject>
#include <QPointer>
#include <functional>

class QPushButton;
class TPage;

// A page's loop on the main thread while it runs: the page holds the driver (DriverHold.h), its
// stop button is the one button on, and the loop calls Step between its driver calls, which lets
// the window repaint and take the stop button's click or the window's closing.
class TPageLoop
{
public:
    // How the loop stands to the rest of the bench: holding the driver, or sharing it (the rest stays
    // usable; only closing the main window and the stop button end it).
    enum class THold { Driver, Shared };

    TPageLoop(TPage *page, QPushButton *stopButton, THold hold = THold::Driver);
    ~TPageLoop();
    TPageLoop(const TPageLoop &) = delete;
    TPageLoop &operator=(const TPageLoop &) = delete;

    // Lets pending events run (the first time, then at most every EventInterval); false once the loop
    // has been asked to stop.
    bool Step();
    // Waits that long through Sleep, letting events run meanwhile; false once the loop has been asked
    // to stop, which also cuts the wait short.
    bool Wait(int milliseconds);
    bool Stopped() const { return FStopped; }

private:
    TPage *FPage;
    THold FHold;
    QPointer<QPushButton> FStopButton;
    QMetaObject::Connection FStopClick;
    bool FStopped = false;
    static constexpr int EventInterval = 10;  // milliseconds
    QElapsedTimer FEventsRun;
};

// Runs a page's loop the way every page operation runs (RunAction: buttons off, errors reported,
// buttons on again), with a TPageLoop for the body; the stop button is off as the loop ends, before
// an error is reported, and stays off.
void RunLoop(TPage *page, QPushButton *stopButton, const std::function<void(TPageLoop &)> &body,
             TPageLoop::THold hold = TPageLoop::THold::Driver);
