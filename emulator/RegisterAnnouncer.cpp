#include "RegisterAnnouncer.h"

#include "DeviceWorld.h"
#include "Emulator.h"

#include <QCoreApplication>

namespace {

// The number a register announces: the one programmed into it, or the one it left the factory with.
QString AnnouncedSerial(TEmulatedRegister &device)
{
    QMutexLocker lock(&device.Lock());
    const QString programmed = device.State().SerialNumber;
    return programmed.isEmpty() ? device.SerialNumber() : programmed;
}

void MakeProcessAnnouncer()
{
    // Never destroyed, like the emulator it reads: nothing outlives it that could still call it.
    static TRegisterAnnouncer *const announcer = new TRegisterAnnouncer(Emulator().World());
    announcer->Start();
}

} // namespace

TRegisterAnnouncer::TRegisterAnnouncer(TDeviceWorld &world, const QHostAddress &target, quint16 port,
                                       int intervalMs, QObject *parent)
    : QObject(parent), FWorld(world), FTarget(target), FPort(port)
{
    FTimer.setInterval(intervalMs);
    connect(&FTimer, &QTimer::timeout, this, &TRegisterAnnouncer::Announce);
}

void TRegisterAnnouncer::Start()
{
    Announce();
    FTimer.start();
}

void TRegisterAnnouncer::Announce()
{
    for (const std::shared_ptr<TEmulatedRegister> &device : FWorld.Registers()) {
        const QString serial = AnnouncedSerial(*device);
        for (const TConnectionAddress &address : device->Addresses()) {
            // A register knows its own IP address, never a name the computer gives it.
            if (address.Kind != TConnectionAddress::TKind::Tcp || QHostAddress(address.Host).isNull())
                continue;
            const QString text = QStringLiteral("SN:%1;IP:%2; port:%3").arg(serial, address.Host).arg(address.TcpPort);
            // Nobody may be listening: a datagram that cannot go is simply not sent.
            FSocket.writeDatagram(text.toLatin1(), FTarget, FPort);
        }
    }
}

void StartRegisterAnnouncer()
{
    static const bool started = [] {
        // The socket and the timer need the application's event loop; the bench calls this from main
        // before RunBench makes its application.
        if (QCoreApplication::instance())
            MakeProcessAnnouncer();
        else
            qAddPreRoutine(MakeProcessAnnouncer);
        return true;
    }();
    Q_UNUSED(started);
}
