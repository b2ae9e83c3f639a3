#pragma once

class QWidget;

// The driver's port held by a page's run (LockPort) to its end. The run's RunAction or RunLoop goes
// inside the holder's life and Unlock comes after it: the buttons coming back on is where the info
// panel takes the driver's last result, and a port freed before that would show the unlock's 0 in
// place of the code that ended the run.
class TPortLock
{
public:
    explicit TPortLock(QWidget *page) : FPage(page) {}
    ~TPortLock() { Unlock(); }
    TPortLock(const TPortLock &) = delete;
    TPortLock &operator=(const TPortLock &) = delete;

    // LockPort's result, for the run's Check. The port is freed afterwards even when the lock failed.
    int Lock();
    // Frees the port once Lock was called; a failure reaches the standard error box, never the caller.
    void Unlock();

private:
    QWidget *FPage;
    bool FLocked = false;
};
