#pragma once

#include <condition_variable>
#include <mutex>

// A point on the way of a control to a serial port where a test holds threads back, so the order in
// which the wizard's port workers reach their registers is the test's, not the scheduler's.
// On std::condition_variable rather than QWaitCondition: QWaitCondition releases the mutex inside Qt,
// where the thread sanitizer cannot see it, and would report every wait as a race.
class TPortGate
{
public:
    explicit TPortGate(bool open = true) : FOpen(open) {}

    void Close();
    void Open();
    // Counts the caller as arrived, then waits while the gate is closed.
    void Pass();
    // True once a caller has arrived since the gate was made; waits up to the time for the first one.
    bool WaitForArrival(int milliseconds);

private:
    std::mutex FLock;
    std::condition_variable FOpened;
    std::condition_variable FArrived;
    bool FOpen;
    int FArrivals = 0;
};
