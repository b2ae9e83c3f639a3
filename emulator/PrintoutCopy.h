#pragma once

#include <QObject>
#include <QTcpSocket>
#include <QUdpSocket>
#include <memory>

class TEmulatedRegister;

// Where a register sends the copy of what it prints. Only to this computer (127.0.0.1): the emulator
// never sends anything onto the network.
struct TPrintoutCopySettings
{
    bool Enabled = false;
    bool Tcp = true;  // else UDP
    quint16 Port = 4000;
    bool operator==(const TPrintoutCopySettings &) const = default;
};

// A register's printout copy: every text line it prints goes to the listener in code page 866, ended
// by CR LF, as the register's own network copy does: one TCP stream, or a datagram a line. A copy
// nobody listens to is lost, as it is from a register; the next line tries again. Lives on the thread
// that made it (the main thread), whichever thread prints.
class TPrintoutCopy : public QObject
{
    Q_OBJECT

public:
    TPrintoutCopy(std::shared_ptr<TEmulatedRegister> device, const TPrintoutCopySettings &settings,
                  QObject *parent = nullptr);

private:
    // Sends what was printed since the last call.
    void Send();

    std::shared_ptr<TEmulatedRegister> FDevice;
    TPrintoutCopySettings FSettings;
    qint64 FMark;
    QTcpSocket FTcp;
    QUdpSocket FUdp;
};
