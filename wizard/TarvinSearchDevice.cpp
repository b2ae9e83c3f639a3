#include "TarvinSearchDevice.h"

#include "SerialPortException.h"
#include "untUtils2.h"

namespace {

// The driver's answer when another program holds the port.
constexpr int PortBusy = -2;

// The most common rate first; 38400, a register's factory setting long ago, last.
const QList<int> SearchBaudrates = {115200, 4800, 230400, 460800, 921600, 57600, 19200, 9600, 38400};

class ESearchCancelled : public Exception
{
public:
    ESearchCancelled() : Exception(QStringLiteral("Поиск отменен")) {}
};

QString DriverError(int code, TTarvin &driver)
{
    return QStringLiteral("%1, %2").arg(code).arg(driver.ResultCodeDescription());
}

} // namespace

TTarvinSearchDevice::TTarvinSearchDevice() : FBaudrates(SearchBaudrates), FDevice(std::make_unique<TTarvinDevice>())
{
    FDevice->OFDExchangeSuspended = true;
    FParams.Timeout = 600;
}

TTarvinSearchDevice::~TTarvinSearchDevice()
{
    FThread.reset();
    FDevice->Disconnect();
}

void TTarvinSearchDevice::Search()
{
    FThread.reset();
    // Cleared here, not by the worker: a Stop right after Search must not be lost, nor may the page
    // read the previous search's result as this one's.
    FCancel = false;
    {
        QMutexLocker lock(&FLock);
        FState = TSearchState();
    }
    FThread = std::make_unique<TNotifyThread>([this](TNotifyThread &) { Execute(); });
    FThread->Start();
}

void TTarvinSearchDevice::Stop()
{
    FCancel = true;
}

void TTarvinSearchDevice::Added()
{
    QMutexLocker lock(&FLock);
    FState.Added = true;
}

QString TTarvinSearchDevice::GetName() const
{
    QMutexLocker lock(&FLock);
    return FName;
}

QString TTarvinSearchDevice::GetSerial() const
{
    QMutexLocker lock(&FLock);
    return FSerial;
}

TSearchState TTarvinSearchDevice::GetState() const
{
    QMutexLocker lock(&FLock);
    return FState;
}

TSearchParamsRec TTarvinSearchDevice::GetParams() const
{
    QMutexLocker lock(&FLock);
    return FParams;
}

void TTarvinSearchDevice::SetParams(const TSearchParamsRec &params)
{
    {
        QMutexLocker lock(&FLock);
        FParams.PortNumber = params.PortNumber;
        FParams.Timeout = params.Timeout;
    }
    FDevice->Disconnect();
    FDevice->PortNumber = params.PortNumber;
    FDevice->Timeout = params.Timeout;
    FDevice->ConnectionType = 0;
    FDevice->ProtocolType = 0;
}

void TTarvinSearchDevice::SetText(const QString &text)
{
    QMutexLocker lock(&FLock);
    FState.Text = text;
}

void TTarvinSearchDevice::Execute()
{
    for (int i = 0; i < FBaudrates.size(); ++i) {
        const int baudrate = FBaudrates[i];
        try {
            if (FCancel)
                throw ESearchCancelled();
            SetText(QStringLiteral("Поиск: %1").arg(baudrate));
            const TFound found = Attempt(baudrate);
            FDevice->Disconnect();
            QMutexLocker lock(&FLock);
            FName = found.Name;
            FSerial = found.Serial;
            FParams.Baudrate = baudrate;
            FState.Text = found.Text;
            FState.DeviceID = found.DeviceID;
            FState.Finished = true;
            FState.Succeded = true;
            return;
        } catch (const std::exception &e) {
            try {
                FDevice->Disconnect();
            } catch (const std::exception &) {
                // The attempt has failed already; its own error is the one that counts.
            }
            // A port another program holds answers at no rate while it holds it: that ends the search
            // at once. Otherwise only the last rate decides.
            const bool denied = dynamic_cast<const ESerialPortDenied *>(&e);
            if (!denied && i < FBaudrates.size() - 1)
                continue;
            // A stop or a port held elsewhere says so, anything else is a port without a register.
            const auto *error = dynamic_cast<const Exception *>(&e);
            const bool told = denied || dynamic_cast<const ESearchCancelled *>(&e);
            QMutexLocker lock(&FLock);
            FState.Text = told && error ? error->Message : QStringLiteral("Не найдено");
            FState.Denied = denied;
            FState.Finished = true;
            FState.Succeded = false;
            return;
        }
    }
}

TTarvinSearchDevice::TFound TTarvinSearchDevice::Attempt(int baudrate)
{
    TTarvinDevice &d = *FDevice;
    d.Disconnect();
    d.ConnectionType = 0;
    d.ProtocolType = 0;
    d.ComNumber = GetParams().PortNumber;
    d.Timeout = 1000;
    d.SearchTimeout = 600;
    d.MaxCommandSendCount = 1;
    d.MaxAnswerReadCount = 1;
    d.BaudRate = TTarvinBaudrate::BaudrateToCode(baudrate);
    const int locked = d.LockPort();
    if (locked == PortBusy)
        throw ESerialPortDenied(DriverError(locked, d));
    if (locked != 0)
        throw ESerialPortException(DriverError(locked, d));

    TFound found;
    int metrics = 0;
    QString description;
    QString serial;
    try {
        metrics = d.GetDeviceMetrics();
        // The port opened, but another program holds the register behind it.
        if (metrics == PortBusy)
            throw ESerialPortDenied(DriverError(metrics, d));
        if (metrics < 0)
            throw ESerialPortException(DriverError(metrics, d));
        description = d.ResultCodeDescription();
        found.DeviceID = d.UModel;
        serial = d.ReadSerialNumber() == 0 ? d.SerialNumber() : d.ResultCodeDescription();
    } catch (...) {
        d.UnlockPort();
        throw;
    }
    d.UnlockPort();

    const QString model = d.UDescription().trimmed();
    found.Name = model;
    found.Serial = serial.trimmed();
    found.Text = QStringLiteral("%1, COM%2, %3, ЗН: %4")
                     .arg(model, QString::number(d.PortNumber()), QString::number(baudrate), serial);
    if (metrics > 0)
        found.Text += QStringLiteral(": %1, %2").arg(metrics).arg(description);
    return found;
}
