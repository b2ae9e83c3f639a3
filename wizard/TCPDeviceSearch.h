#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

class QUdpSocket;
class TTCPSearchItems;

// One network register heard announcing itself: where its TCP port is.
class TTCPSearchItem
{
public:
    // With a list, the item joins it at the end and the list owns it.
    explicit TTCPSearchItem(TTCPSearchItems *owner = nullptr);
    // Leaves its list first, so an item freed on its own leaves no dangling entry.
    virtual ~TTCPSearchItem();

    TTCPSearchItem(const TTCPSearchItem &) = delete;
    TTCPSearchItem &operator=(const TTCPSearchItem &) = delete;

    TTCPSearchItems *Owner() const { return FOwner; }
    const QString &Serial() const { return FSerial; }
    void SetSerial(const QString &value) { FSerial = value; }
    const QString &IP() const { return FIP; }
    void SetIP(const QString &value) { FIP = value; }
    int Port() const { return FPort; }
    void SetPort(int value) { FPort = value; }

private:
    TTCPSearchItems *FOwner;
    QString FSerial;
    QString FIP;
    int FPort = 0;
};

// The registers heard so far, in the order heard; owns its items.
class TTCPSearchItems
{
public:
    TTCPSearchItems() = default;
    ~TTCPSearchItems();

    TTCPSearchItems(const TTCPSearchItems &) = delete;
    TTCPSearchItems &operator=(const TTCPSearchItems &) = delete;

    int Count() const { return int(FItems.size()); }
    TTCPSearchItem *GetItem(int index) const { return FItems.at(index); }
    // A new empty item at the end of the list.
    TTCPSearchItem *Add();
    // Exact, case-sensitive match; the first one when several share the serial.
    TTCPSearchItem *FindBySerial(const QString &serial) const;
    // Frees the first remaining item until none is left: each one leaves the list as it goes.
    void Clear();

private:
    friend class TTCPSearchItem;

    QList<TTCPSearchItem *> FItems;
};

// What one announcement datagram says.
struct TAnnouncement
{
    QString Serial;
    QString IP;
    int Port = 0;
};

// Reads an announcement "SN:<serial>;IP:<address>; port:<port>" as the registers send it, their field
// cutting quirks included. Anything else, or a port no TCP socket can have, gives nothing.
std::optional<TAnnouncement> ParseAnnouncement(const QByteArray &datagram);

using TOnFoundProc = std::function<void(TTCPSearchItem &item)>;

// Lists the network registers that announce themselves by UDP while it listens. It only listens: it
// never sends and never talks to a register.
class TTCPDeviceSearch : public QObject
{
    Q_OBJECT

public:
    // Any sender can make up serials: the list stops growing here until Stop.
    static constexpr int MaxItems = 256;

    explicit TTCPDeviceSearch(const QHostAddress &address = QHostAddress::AnyIPv4, quint16 port = 16327,
                              QObject *parent = nullptr);
    ~TTCPDeviceSearch() override;

    const TTCPSearchItems &Items() const { return FItems; }
    // Starts listening; does nothing while listening already. A port that cannot be bound raises Exception.
    void Start();
    // Stops listening and frees every item, those handed out included.
    void Stop();
    // The port listened on, 0 when not listening.
    quint16 LocalPort() const;

    // Told of each register heard for the first time, once it is in Items.
    TOnFoundProc OnFound;

private:
    void ReadDatagrams();
    void Handle(const QByteArray &datagram);

    QHostAddress FAddress;
    quint16 FPort;
    QUdpSocket *FSocket;
    TTCPSearchItems FItems;
    QByteArray FBuffer;
};
