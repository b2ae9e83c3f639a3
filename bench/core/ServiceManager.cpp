/*
 * Routes the service queries through an installable manager, or a built-in one that reports every
 * service as stopped and not installed. The public calls swallow any exception the manager throws
 * and fall back to those same answers.
 */
#include "ServiceManager.h"

#include <atomic>

namespace {

class TNoServices : public IServiceManager
{
public:
    int ServiceGetStatus(const QString &) override { return ServiceStatus::Stopped; }
    bool ServiceInstalled(const QString &) override { return false; }
};

TNoServices SystemServices;
// Atomic so that a manager installed on one thread is seen whole by a query on another; nullptr
// selects SystemServices.
std::atomic<IServiceManager *> InstalledManager{nullptr};

IServiceManager &Manager()
{
    IServiceManager *manager = InstalledManager.load();
    return manager ? *manager : SystemServices;
}

} // namespace

void SetServiceManager(IServiceManager *manager)
{
    InstalledManager.store(manager);
}

int ServiceGetStatus(const QString &name)
{
    try {
        // A manager that throws reads as Stopped, so ServiceRunning is false.
        return Manager().ServiceGetStatus(name);
    } catch (...) {
        return ServiceStatus::Stopped;
    }
}

bool ServiceInstalled(const QString &name)
{
    try {
        return Manager().ServiceInstalled(name);
    } catch (...) {
        return false;
    }
}

bool ServiceRunning(const QString &name)
{
    return ServiceGetStatus(name) == ServiceStatus::Running;
}
