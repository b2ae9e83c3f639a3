#pragma once

#include "WorkThread.h"

#include <QMutex>

// The link check: finds the register's network address and port, then connects to them through a
// driver control of its own, the way the operator's exchange will reach it.
//
// The first phase reads the register's tables through the wizard's driver control on the worker, so
// the page keeps the main thread off that control until the run has ended. The second control is
// made, used and freed on the worker alone.
class TCheckLANWorkTask : public TWorkThread
{
public:
    TCheckLANWorkTask() = default;
    ~TCheckLANWorkTask() override;

    // Takes the controller's link (IsRNDIS, IP, TCPPort) as it is now, then starts the run.
    void Execute() override;

protected:
    void DoExecute() override;
    void Cancel() override;

private:
    struct TLink
    {
        bool IsRNDIS = false;
        QString Address;
        int Port = 0;
    };

    TLink Link() const;
    // Phase one, on the wizard's control: the address typed for RNDIS, else the Ethernet table's.
    TLink ReadAddress(TLink link);
    void WaitForDHCP();
    // Phase two: a status request over TCP through the task's own control.
    void Connect(const TLink &link);

    // Taken by Execute on the main thread while an earlier run may still be starting on its worker.
    mutable QMutex FLinkLock;
    TLink FLink;
};
