#include "NotifyThread.h"

#include "MessageBoxes.h"
#include "QueuedCall.h"

#include <QDeadlineTimer>
#include <QThread>

TNotifyThread::TNotifyThread(TExecute execute, QObject *parent)
    : QObject(parent), FExecute(std::move(execute)), FThread(QThread::create([this] { Execute(); }))
{
    FThread->setObjectName(QStringLiteral("NotifyThread"));
    // Queued even if the owner lives elsewhere: the notice never runs on the worker.
    connect(FThread.get(), &QThread::finished, this, &TNotifyThread::Notify, Qt::QueuedConnection);
}

TNotifyThread::~TNotifyThread()
{
    Terminate();
    if (FStarted)
        Join(QDeadlineTimer(QDeadlineTimer::Forever));
}

void TNotifyThread::Start()
{
    if (FStarted)
        return;
    FStarted = true;
    FThread->start();
}

void TNotifyThread::Terminate()
{
    FTerminated.store(true);
}

bool TNotifyThread::WaitFor(int milliseconds)
{
    return FStarted && Join(QDeadlineTimer(milliseconds));
}

bool TNotifyThread::Join(QDeadlineTimer deadline)
{
    // QThread::wait orders the worker's writes before ours through futexes, which the thread sanitizer
    // cannot see; reading the worker's last store after it shows the same order.
    return FThread->wait(deadline) && FFinished.load();
}

std::exception_ptr TNotifyThread::Failure() const
{
    return Finished() ? FFailure : nullptr;
}

void TNotifyThread::Queue(std::function<void()> call)
{
    QueueCall(this, [call = std::move(call)] { RunHandler(nullptr, call); });
}

void TNotifyThread::Execute()
{
    try {
        if (FExecute)
            FExecute(*this);
    } catch (...) {
        FFailure = std::current_exception();
    }
    FFinished.store(true);
}

void TNotifyThread::Notify()
{
    if (OnTerminate)
        RunHandler(nullptr, [this] { OnTerminate(*this); });
}
