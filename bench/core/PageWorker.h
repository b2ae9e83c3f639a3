#pragma once

#include <QTimer>
#include <atomic>
#include <functional>
#include <memory>

class TNotifyThread;
class TPage;

// A page's loop on a worker thread. While it runs the page holds the driver (DriverHold.h) and a
// timer shows the loop's figures, or the loop queues its own notices (Queue); once the worker has
// returned, also after an error in it, the end step runs on the main thread. Starting again first stops and joins a previous worker; destroying
// the run (with its page) stops and joins the worker and drops its end step.
//
// The loop uses the page's members: declare the run after them, so it is destroyed first.
class TPageWorker
{
public:
    // Without `showProgress` no timer runs: the loop tells the page through Queue.
    explicit TPageWorker(TPage *page, int interval = 0, std::function<void()> showProgress = {});
    ~TPageWorker();
    TPageWorker(const TPageWorker &) = delete;
    TPageWorker &operator=(const TPageWorker &) = delete;

    // Stops a running worker and waits for it; its end step is dropped. The page resets the loop's
    // figures only after this.
    void Join();
    // `loop` on a worker, which polls Stopped; `end` on the main thread once it has returned, after the
    // timer has stopped and the hold is released. An error the loop threw reaches the error box then.
    void Start(std::function<void()> loop, std::function<void()> end);
    void Stop() { FStopFlag = true; }
    // From the loop: `call` on the main thread later, before the end step; dropped with the worker
    // (Join, destruction), so it never reaches a freed page.
    void Queue(std::function<void()> call);
    bool Stopped() const { return FStopFlag; }
    // From the start to the end step, on the main thread.
    bool Running() const { return FRunning; }

private:
    TPage *FPage;
    std::atomic<bool> FStopFlag{false};
    bool FRunning = false;
    bool FTimed = false;
    QTimer FTimer;
    std::unique_ptr<TNotifyThread> FThread;
};
