#include "PageLoop.h"

#include "BaseForm.h"
#include "Clock.h"
#include "DriverHold.h"
#include "untPages.h"

#include <QCoreApplication>
#include <QPushButton>
#include <algorithm>

TPageLoop::TPageLoop(TPage *page, QPushButton *stopButton, THold hold)
    : FPage(page), FHold(hold), FStopButton(stopButton)
{
    if (FHold == THold::Driver)
        DriverHold().Take(page, [this] { FStopped = true; });
    else
        DriverHold().Join(page, [this] { FStopped = true; });
    if (FStopButton) {
        FStopClick = QObject::connect(FStopButton, &QPushButton::clicked, FPage, [this] { FStopped = true; });
        FStopButton->setEnabled(true);
    }
}

TPageLoop::~TPageLoop()
{
    // Off before the loop's end is told (an error box among it): the loop can no longer be stopped.
    QObject::disconnect(FStopClick);
    if (FStopButton)
        FStopButton->setEnabled(false);
    if (FHold == THold::Driver)
        DriverHold().Release(FPage);
    else
        DriverHold().Leave(FPage);
}

bool TPageLoop::Step()
{
    // Every few milliseconds is enough for the window to repaint and take a click, and a fast register's
    // lines are not held up by a look at an empty event queue each.
    if (!FStopped && (!FEventsRun.isValid() || FEventsRun.hasExpired(EventInterval))) {
        QCoreApplication::processEvents();
        FEventsRun.start();
    }
    return !FStopped;
}

bool TPageLoop::Wait(int milliseconds)
{
    // In slices, so that the window stays responsive and a stop ends the wait early.
    constexpr int Slice = 10;
    for (int waited = 0; waited < milliseconds && Step(); waited += Slice)
        Sleep(std::min(Slice, milliseconds - waited));
    return Step();
}

void RunLoop(TPage *page, QPushButton *stopButton, const std::function<void(TPageLoop &)> &body,
             TPageLoop::THold hold)
{
    RunAction(page, [&] {
        TPageLoop loop(page, stopButton, hold);
        body(loop);
    });
    // The page's buttons are all on again after the action: the stop button is not one of them.
    if (stopButton)
        stopButton->setEnabled(false);
}
