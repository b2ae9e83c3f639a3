#include "PageWorker.h"

#include "DriverHold.h"
#include "NotifyThread.h"
#include "untPages.h"

TPageWorker::TPageWorker(TPage *page, int interval, std::function<void()> showProgress) : FPage(page)
{
    FTimer.setInterval(interval);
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
    FTimer.start();
}
