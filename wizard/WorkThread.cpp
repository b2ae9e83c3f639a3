#include "WorkThread.h"

#include "Exceptions.h"
#include "NotifyThread.h"

TWorkThread::TWorkThread() : FState(std::make_unique<TTaskState>()) {}

TWorkThread::~TWorkThread()
{
    // Freeing the worker waits for it; its completion notice is dropped with it.
    FThread.reset();
}

void TWorkThread::Execute()
{
    if (FThread) {
        WaitForRun();
        Complete();
        FThread.reset();
    }
    // Cleared here, not in the work's own Start: a stop asked right after Execute must not be lost.
    FState->Reset();
    FThread = std::make_unique<TNotifyThread>([this](TNotifyThread &) {
        FStarted = true;
        DoExecute();
    });
    FThread->OnTerminate = [this](TNotifyThread &) { Complete(); };
    FCompletionDue = true;
    FThread->Start();
}

bool TWorkThread::Running() const
{
    return FThread && !FThread->Finished();
}

void TWorkThread::Stop()
{
    if (!Running())
        return;
    FState->Stop(QStringLiteral("Операция прервана"), false);
    Cancel();
    FThread->Terminate();
    WaitForRun();
    Complete();
}

void TWorkThread::Cancel()
{
    // Shown while the run winds down. A run that ends first, or writes its own end text meanwhile, keeps
    // that text; otherwise the text from before the cancel comes back, never the passing one.
    static const QString cancelling = QStringLiteral("Операция отменяется...");
    const QString before = FState->Text();
    const bool shown = Running() && FState->ReplaceText(before, cancelling);
    WaitForRun();
    if (shown)
        FState->ReplaceText(cancelling, before);
}

void TWorkThread::WaitForRun()
{
    if (FThread)
        FThread->WaitFor(-1);
}

void TWorkThread::Complete()
{
    if (!FCompletionDue)
        return;
    FCompletionDue = false;
    FStarted = false;
    // An error that escaped the work must not leave the page waiting for a run that is over.
    if (FThread && FState->IsRunning()) {
        if (const std::exception_ptr failure = FThread->Failure()) {
            try {
                std::rethrow_exception(failure);
            } catch (const Exception &e) {
                FState->Fail(e.Message);
            } catch (const std::exception &e) {
                FState->Fail(QString::fromLocal8Bit(e.what()));
            } catch (...) {
                FState->Fail(QStringLiteral("Неизвестная ошибка"));
            }
        }
    }
    if (OnCompleted)
        OnCompleted(*this);
}
