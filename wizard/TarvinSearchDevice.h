#pragma once

#include "NotifyThread.h"
#include "SearchDeviceIntf.h"
#include "TarvinDevice.h"

#include <QMutex>
#include <atomic>

// The search of one serial port for a register: on its own worker thread and through its own driver
// control, it tries each bit rate in turn until a register answers. The control is set up on the
// caller's thread before the worker starts and used only by the worker while it runs.
class TTarvinSearchDevice final : public ISearchDevice
{
public:
    // Creates the control; raises EOleError when it cannot be created.
    TTarvinSearchDevice();
    // Waits for the attempt under way, then frees the control.
    ~TTarvinSearchDevice() override;

    void Search() override;
    void Stop() override;
    void Added() override;
    QString GetName() const override;
    QString GetSerial() const override;
    TSearchState GetState() const override;
    TSearchParamsRec GetParams() const override;
    void SetParams(const TSearchParamsRec &params) override;
    QList<int> GetBaudrates() const override { return FBaudrates; }

private:
    struct TFound
    {
        QString Name;
        QString Serial;
        QString Text;
        int DeviceID = 0;
    };

    void Execute();
    // One rate; raises when no register answers at it.
    TFound Attempt(int baudrate);
    void SetText(const QString &text);

    const QList<int> FBaudrates;
    std::unique_ptr<TTarvinDevice> FDevice;
    std::unique_ptr<TNotifyThread> FThread;
    std::atomic<bool> FCancel{false};

    // The page reads while the worker writes: a result is published whole under the lock.
    mutable QMutex FLock;
    TSearchParamsRec FParams;
    TSearchState FState;
    QString FName;
    QString FSerial;
};
