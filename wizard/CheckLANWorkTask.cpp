/*
 * Runs the link check on a worker. DoExecute reads the address (phase one), then connects to it
 * (phase two), reporting progress and text through the TTaskState. Execute copies the controller's
 * link settings on the main thread under FLinkLock, and the worker reads that copy through Link().
 * Errors from either phase end in DoExecute, which records them as the run's outcome. Cancel marks
 * the user's cancel before the base class stops the run.
 */
#include "CheckLANWorkTask.h"

#include "Clock.h"
#include "LinkFields.h"
#include "MorvexLib_TLB.h"
#include "untController.h"
#include "wizard/untDriver.h"

namespace {

constexpr int ConnectionTimeoutMs = 10000;
// Table 16 field 2 once the register has its address.
constexpr int DHCPDone = 10;
constexpr int DHCPPollMs = 50;
constexpr qint64 DHCPTimeoutMs = 60000;

// The run has failed already; its own error is the one to show.
void DisconnectQuietly(TTarvin &driver)
{
    try {
        driver.Disconnect();
    } catch (const std::exception &) {
    }
}

} // namespace

TCheckLANWorkTask::~TCheckLANWorkTask()
{
    // Stops the worker before FLink and its mutex are destroyed.
    Stop();
}

void TCheckLANWorkTask::Execute()
{
    {
        const TController &controller = Controller();
        QMutexLocker lock(&FLinkLock);
        // A snapshot, so later changes in the controller do not reach a run already started.
        FLink = {controller.IsRNDIS, controller.IP, controller.TCPPort};
    }
    TWorkThread::Execute();
}

TCheckLANWorkTask::TLink TCheckLANWorkTask::Link() const
{
    QMutexLocker lock(&FLinkLock);
    return FLink;
}

void TCheckLANWorkTask::DoExecute()
{
    // The class registry standing in for the component object library needs no set-up per thread.
    TTaskState &state = State();
    // Two progress steps. ReadAddress takes the first only for Ethernet, after any DHCP wait; the
    // second follows a successful connect.
    state.Start(2);
    try {
        const TLink link = ReadAddress(Link());
        state.SetText(QStringLiteral("Подключение по сети... ") + link.Address + QStringLiteral(": ") + QString::number(link.Port));
        Connect(link);
        state.StepProgress(1);
        state.SetSuccessText(QStringLiteral("Связь успешно установлена: %1:%2\r\nНажмите \"Далее\"").arg(link.Address, QString::number(link.Port)));
        state.Success();
    } catch (const EAbort &e) {
        // Stopped: Cancel has recorded the user's cancel already.
        state.SetText(e.Message);
    } catch (const Exception &e) {
        // Both kinds of error end the run through Stop with the error's text; what() is decoded as
        // local 8-bit.
        state.Stop(e.Message, false);
    } catch (const std::exception &e) {
        state.Stop(QString::fromLocal8Bit(e.what()), false);
    }
}

TCheckLANWorkTask::TLink TCheckLANWorkTask::ReadAddress(TLink link)
{
    // link is a copy taken by value; the lambda fills it in, and the copy is returned.
    DisconnectAfter([&] {
        // RNDIS keeps the address and port typed in the controller, with no table read.
        if (link.IsRNDIS)
            return;
        // Field 1 of table 16 reading 0 means the address must first come from DHCP.
        if (DriverReadTableInt(16, 1, 1) == 0)
            WaitForDHCP();
        State().StepProgress(1);
        // The address comes from field 3 of table 16, the port from field 4 of table 21.
        link.Address = ReadOctets(16, 3);
        link.Port = DriverReadTableInt(21, 1, 4);
    });
    return link;
}

void TCheckLANWorkTask::WaitForDHCP()
{
    TTaskState &state = State();
    state.SetText(QStringLiteral("Ожидание получения IP адреса..."));
    // Polls every 50 ms and gives up once more than 60000 ms have passed, which is about 1200
    // reads.
    const qint64 start = GetTickCount();
    int dhcpState = 0;
    for (;;) {
        // Checked on every pass, so a stop ends the wait within one poll.
        state.CheckStopFlag();
        dhcpState = DriverReadTableInt(16, 1, 2);
        // The timeout is tested after the read, so the last read still counts, and its value is
        // what the error message reports.
        if (dhcpState == DHCPDone || GetTickCount() - start > DHCPTimeoutMs)
            break;
        Sleep(DHCPPollMs);
    }
    if (dhcpState != DHCPDone)
        throw Exception(QStringLiteral("Не удается получить IP по DHCP ") + QString::number(dhcpState));
}

void TCheckLANWorkTask::Connect(const TLink &link)
{
    // A control of the task's own, made on the worker; the unique_ptr frees it on every exit,
    // including the rethrow.
    const auto driver = std::make_unique<TTarvin>();
    try {
        driver->ConnectionType = TCPConnection;
        driver->ComputerName = link.Address;
        // A new control reaches its IPAddress unless told to take the name: the address found here counts.
        driver->UseIPAddress = false;
        driver->TCPPort = link.Port;
        driver->TCPConnectionTimeout = ConnectionTimeoutMs;
        // Any nonzero status is a failed connection, reported with the driver's description of its
        // result code.
        if (driver->GetECRStatus() != 0)
            throw Exception(QStringLiteral("Ошибка подключения к : %1:%2, %3 \r\nПроверьте настройки сети")
                                .arg(link.Address, QString::number(link.Port), driver->ResultCodeDescription()));
    } catch (...) {
        // Disconnects before rethrowing; a failure there is swallowed so the original error is the
        // one shown.
        DisconnectQuietly(*driver);
        throw;
    }
    // Outside the try: a failing disconnect here propagates to DoExecute as the run's error.
    driver->Disconnect();
}

void TCheckLANWorkTask::Cancel()
{
    // Recorded first, so the state already marks a user cancel when the base class stops the run.
    State().UserCancel();
    TWorkThread::Cancel();
}
