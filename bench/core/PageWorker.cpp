#include "PageWorker.h"

#include "DriverHold.h"
#include "NotifyThread.h"
#include "untPages.h"

TPageWorker::TPageWorker(TPage *page, int interval, std::function<void()> showProgress)
    : FPage(page), FTimed(bool(showProgress))
{
    FTimer.setInterval(interval);
    if (FTimed)
        QObject::connect(&FTimer, &QTimer::timeout, page, std::move(showProgress));
}

TPageWorker::~TPageWorker()
{
    Join();
    DriverHold().Release(FPage);
}

void TPageWorker::Join()
{
    FStopFlag = true;
    // Waited for before it is freed: the loop reaches its thread through FThread (Queue), and a reset
    // clears the pointer before the thread's destructor waits.
    if (FThread)
        FThread->WaitFor(-1);
    FThread.reset();
}

void TPageWorker::Start(std::function<void()> loop, std::function<void()> end)
{
    Join();
    FStopFlag = false;
    DriverHold().Take(FPage, [this] { FStopFlag = true; });
    FRunning = true;
    FThread = std::make_unique<TNotifyThread>([loop = std::move(loop)](TNotifyThread &) { loop(); });
    FThread->OnTerminate = [this, end = std::move(end)](TNotifyThread &thread) {
        FTimer.stop();
        FRunning = false;
        DriverHold().Release(FPage);
        end();
        if (const std::exception_ptr failure = thread.Failure())
            std::rethrow_exception(failure);
    };
    FThread->Start();
    if (FTimed)
        FTimer.start();
}

void TPageWorker::Queue(std::function<void()> call)
{
    // Set before the worker started and kept until it is joined.
    FThread->Queue(std::move(call));
}
