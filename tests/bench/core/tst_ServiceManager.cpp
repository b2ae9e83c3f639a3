/*
 * Checks the free functions ServiceGetStatus, ServiceInstalled and ServiceRunning against a fake
 * IServiceManager installed with SetServiceManager. The fake maps service names to states and can
 * be set to throw on every call. The tests show that a failing manager reads as stopped and not
 * installed, and that installing nullptr leaves no services. Each manager lives on its own test's
 * stack.
 */
#include "ServiceManager.h"
#include "TestRegistry.h"

#include <QHash>
#include <QTest>
#include <stdexcept>

// The services' state through the installed manager.
class TestServiceManager : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void throughInstalledManager_data();
    void throughInstalledManager();
    void failingManagerReadsAsStopped();
    void defaultHasNoServices();
};

namespace {

// Known services with their state; any other name does not exist.
class TFakeServiceManager : public IServiceManager
{
public:
    int ServiceGetStatus(const QString &name) override
    {
        if (Fails)
            throw std::runtime_error("no access to the service manager");
        // A name missing from States reads as Stopped.
        return States.value(name, ServiceStatus::Stopped);
    }
    bool ServiceInstalled(const QString &name) override
    {
        if (Fails)
            throw std::runtime_error("no access to the service manager");
        // Installed means listed, whatever the state.
        return States.contains(name);
    }

    QHash<QString, int> States;
    bool Fails = false;
};

} // namespace

void TestServiceManager::cleanup()
{
    // QTest runs cleanup after every test, even a failed one, so the next test starts with no
    // manager installed.
    SetServiceManager(nullptr);
}

void TestServiceManager::throughInstalledManager_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("installed");
    QTest::addColumn<bool>("running");
    QTest::newRow("running") << "TarvinSrv" << ServiceStatus::Running << true << true;
    QTest::newRow("stopped") << "TarvinUpd" << ServiceStatus::Stopped << true << false;
    // Only Running counts as running; start pending and paused do not.
    QTest::newRow("start pending") << "TarvinLog" << ServiceStatus::StartPending << true << false;
    QTest::newRow("paused") << "TarvinOfd" << ServiceStatus::Paused << true << false;
    // A name the fake does not know is stopped and not installed.
    QTest::newRow("missing") << "NoSuchService" << ServiceStatus::Stopped << false << false;
}

void TestServiceManager::throughInstalledManager()
{
    QFETCH(QString, name);
    QFETCH(int, status);
    QFETCH(bool, installed);
    QFETCH(bool, running);
    TFakeServiceManager manager;
    manager.States = {{"TarvinSrv", ServiceStatus::Running}, {"TarvinUpd", ServiceStatus::Stopped},
                      {"TarvinLog", ServiceStatus::StartPending}, {"TarvinOfd", ServiceStatus::Paused}};
    SetServiceManager(&manager);
    QCOMPARE(ServiceGetStatus(name), status);
    QCOMPARE(ServiceInstalled(name), installed);
    QCOMPARE(ServiceRunning(name), running);
}

void TestServiceManager::failingManagerReadsAsStopped()
{
    TFakeServiceManager manager;
    manager.States = {{"TarvinSrv", ServiceStatus::Running}};
    manager.Fails = true;
    SetServiceManager(&manager);
    // The fake's exception does not reach the caller; the functions answer Stopped and not
    // installed.
    QCOMPARE(ServiceGetStatus("TarvinSrv"), ServiceStatus::Stopped);
    QVERIFY(!ServiceInstalled("TarvinSrv"));
    QVERIFY(!ServiceRunning("TarvinSrv"));
}

void TestServiceManager::defaultHasNoServices()
{
    TFakeServiceManager manager;
    manager.States = {{"TarvinSrv", ServiceStatus::Running}};
    SetServiceManager(&manager);
    // Installing nullptr after a manager drops it, so the fake's service is no longer seen.
    SetServiceManager(nullptr);
    QCOMPARE(ServiceGetStatus("TarvinSrv"), ServiceStatus::Stopped);
    QVERIFY(!ServiceInstalled("TarvinSrv"));
}

REGISTER_TEST(TestServiceManager)
#include "tst_ServiceManager.moc"
