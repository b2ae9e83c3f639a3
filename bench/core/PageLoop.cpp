#include "PageLoop.h"

#include "BaseForm.h"
#include "DriverHold.h"
#include "untPages.h"

#include <QCoreApplication>
#include <QPushButton>

TPageLoop::TPageLoop(TPage *page, QPushButton *stopButton) : FPage(page), FStopButton(stopButton)
{
    DriverHold().Take(page, [this] { FStopped = true; });
    if (FStopButton) {
        FStopClick = QObject::connect(FStopButton, &QPushButton::clicked, FPage, [this] { FStopped = true; });
        FStopButton->setEnabled(true);
    }
}

TPageLoop::~TPageLoop()
{
    QObject::disconnect(FStopClick);
    DriverHold().Release(FPage);
}

bool TPageLoop::Step()
{
    if (!FStopped)
        QCoreApplication::processEvents();
    return !FStopped;
}

void RunLoop(TPage *page, QPushButton *stopButton, const std::function<void(TPageLoop &)> &body)
{
    RunAction(page, [&] {
        TPageLoop loop(page, stopButton);
        body(loop);
    });
    if (stopButton)
        stopButton->setEnabled(false);
}
