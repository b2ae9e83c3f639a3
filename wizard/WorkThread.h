#pragma once

#include "TaskState.h"

#include <atomic>
#include <functional>
#include <memory>

class TNotifyThread;

// A background task: DoExecute runs on a worker thread, the page follows State() from a timer, and
// OnCompleted runs on the main thread once each run has ended. Made, run, stopped and freed on the
// main thread; a derived task stops its run in its own destructor, before its part is gone.
class TWorkThread
{
public:
    TWorkThread();
    virtual ~TWorkThread();
    TWorkThread(const TWorkThread &) = delete;
    TWorkThread &operator=(const TWorkThread &) = delete;

    // Starts a run and returns at once; an earlier run still going is waited for first.
    virtual void Execute();
    // Ends the current run: sets the stop flag, cancels and waits; OnCompleted has run when it returns.
    // Nothing once the run has ended.
    void Stop();

    bool Started() const { return FStarted; }
    TTaskState &State() { return *FState; }
    QString Name() const { return FName; }
    void SetName(const QString &name) { FName = name; }

    std::function<void(TWorkThread &task)> OnCompleted;

protected:
    // The work, on the worker thread; it polls State().CheckStopFlag() where it may stop.
    virtual void DoExecute() {}
    // Asks the work to stop and waits for it; a task that overrides it records its own state first.
    virtual void Cancel();

private:
    bool Running() const;
    void WaitForRun();
    void Complete();

    std::atomic<bool> FStarted{false};
    std::unique_ptr<TNotifyThread> FThread;
    std::unique_ptr<TTaskState> FState;
    QString FName;
    // The run's completion is still to be told; it is told once.
    bool FCompletionDue = false;
};
