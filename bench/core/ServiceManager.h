#pragma once

#include <QString>

// The state of an operating-system service, as the service control manager reports it.
namespace ServiceStatus {
inline constexpr int Stopped = 1;
inline constexpr int StartPending = 2;
inline constexpr int StopPending = 3;
inline constexpr int Running = 4;
inline constexpr int ContinuePending = 5;
inline constexpr int PausePending = 6;
inline constexpr int Paused = 7;
} // namespace ServiceStatus

// The system's services behind a seam: tests install a fake.
class IServiceManager
{
public:
    virtual ~IServiceManager() = default;
    // ServiceStatus; Stopped when the manager can't be reached, the service does not exist or its
    // state can't be queried.
    virtual int ServiceGetStatus(const QString &name) = 0;
    virtual bool ServiceInstalled(const QString &name) = 0;
};

// Installs another manager (not owned); nullptr restores the system's. On this platform the
// system has no services the bench knows of: every one is stopped and not installed.
void SetServiceManager(IServiceManager *manager);

// Through the installed manager; never throw: a failing manager reads as Stopped and not installed.
int ServiceGetStatus(const QString &name);
bool ServiceInstalled(const QString &name);
bool ServiceRunning(const QString &name);
