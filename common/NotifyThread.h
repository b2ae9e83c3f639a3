#pragma once

#include <QDeadlineTimer>
#include <QObject>
#include <atomic>
#include <exception>
#include <functional>
#include <memory>

class QThread;

// The one worker thread of both programs: it runs one callback its owner supplies, then ends. Made
// suspended; nothing runs until Start. The owner makes, starts and frees it on the main thread.
//
// A worker hands results to the main thread only by queued calls (Queue, OnTerminate) and never waits for
// the main thread: the main thread may be waiting for the worker (destruction does), and both would hang.
//
// Built on QThread rather than std::thread: its finished notice reaches the main thread through the event
// loop, a queued call to a freed owner is dropped by Qt, and the thread carries a name a debugger shows.
class TNotifyThread : public QObject
{
    Q_OBJECT

public:
    using TExecute = std::function<void(TNotifyThread &thread)>;
    using TNotify = std::function<void(TNotifyThread &thread)>;

    explicit TNotifyThread(TExecute execute, QObject *parent = nullptr);
    // Requests termination and waits for the callback to return; a thread never started just goes.
    ~TNotifyThread() override;

    // Runs the callback on the worker; a second call does nothing.
    void Start();
    // The stop request the callback polls through Terminated.
    void Terminate();
    bool Terminated() const { return FTerminated.load(); }
    // The callback has returned (or thrown).
    bool Finished() const { return FFinished.load(); }
    // Waits up to `milliseconds` for the callback to return; true once it has. False for a thread not started.
    bool WaitFor(int milliseconds);
    // What the callback threw, once it has finished; empty otherwise. C++ would end the process for an
    // exception leaving a thread, so it is kept here for the owner.
    std::exception_ptr Failure() const;

    // From the callback: runs `call` on the main thread later, never waiting for it. Dropped when the
    // thread object is freed first. An error in it reaches the standard error box.
    void Queue(std::function<void()> call);

    // Runs once on the main thread after the callback has returned, also when it threw. It may free the
    // thread object by deleteLater. An error in it reaches the standard error box.
    TNotify OnTerminate;

private:
    void Execute();
    void Notify();
    bool Join(QDeadlineTimer deadline);

    TExecute FExecute;
    std::unique_ptr<QThread> FThread;
    bool FStarted = false;
    std::atomic<bool> FTerminated{false};
    std::atomic<bool> FFinished{false};
    std::exception_ptr FFailure;  // written by the worker before FFinished is set
};
