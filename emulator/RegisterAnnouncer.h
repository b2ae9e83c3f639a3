#pragma once

#include <QHostAddress>
#include <QObject>
#include <QTimer>
#include <QUdpSocket>

class TDeviceWorld;

// Network registers tell the local network where they are: every few seconds each sends a UDP
// datagram with its factory number, address and port, which the wizard listens for. The emulated
// registers announce their TCP addresses the same way.
class TRegisterAnnouncer : public QObject
{
    Q_OBJECT

public:
    explicit TRegisterAnnouncer(TDeviceWorld &world, const QHostAddress &target = QHostAddress::LocalHost,
                                quint16 port = 16327, int intervalMs = 2000, QObject *parent = nullptr);

    // Announces at once, then every interval.
    void Start();
    // One datagram per register and TCP address given by its IP address:
    // "SN:0000000000012345;IP:127.0.0.1; port:7778".
    void Announce();

private:
    TDeviceWorld &FWorld;
    QHostAddress FTarget;
    quint16 FPort;
    QUdpSocket FSocket;
    QTimer FTimer;
};
