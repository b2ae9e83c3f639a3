#include "TCPDeviceSearch.h"

#include "Exceptions.h"

#include <QNetworkProxy>
#include <QUdpSocket>

TTCPSearchItem::TTCPSearchItem(TTCPSearchItems *owner) : FOwner(owner)
{
    if (FOwner)
        FOwner->FItems.append(this);
}

TTCPSearchItem::~TTCPSearchItem()
{
    if (FOwner)
        FOwner->FItems.removeOne(this);
}

TTCPSearchItems::~TTCPSearchItems()
{
    Clear();
}

TTCPSearchItem *TTCPSearchItems::Add()
{
    return new TTCPSearchItem(this);
}

TTCPSearchItem *TTCPSearchItems::FindBySerial(const QString &serial) const
{
    for (TTCPSearchItem *item : FItems)
        if (item->Serial() == serial)
            return item;
    return nullptr;
}

void TTCPSearchItems::Clear()
{
    while (!FItems.isEmpty())
        delete FItems.first();
}

namespace {

// From `start` to the first ";" after it, or to the end; empty when `start` is past the end.
QString FieldFrom(const QString &text, qsizetype start)
{
    if (start >= text.size())
        return QString();
    qsizetype end = text.indexOf(QLatin1Char(';'), start);
    if (end < 0)
        end = text.size();
    return text.mid(start, end - start);
}

// Control characters and blanks, the way the registers' own trimming sees them: 0xA0 is not one.
QStringView TrimControls(QStringView text)
{
    while (!text.isEmpty() && text.front().unicode() <= 0x20)
        text = text.mid(1);
    while (!text.isEmpty() && text.back().unicode() <= 0x20)
        text.chop(1);
    return text;
}

// Digits only, within 1..65535.
std::optional<int> TcpPort(QStringView text)
{
    if (text.isEmpty())
        return std::nullopt;
    int value = 0;
    for (QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        value = value * 10 + (c.unicode() - '0');
        if (value > 65535)
            return std::nullopt;
    }
    if (value < 1)
        return std::nullopt;
    return value;
}

} // namespace

std::optional<TAnnouncement> ParseAnnouncement(const QByteArray &datagram)
{
    // The registers write single-byte text: each byte is one character.
    QString text = QString::fromLatin1(datagram);
    if (!text.contains(QLatin1String("SN")) || !text.contains(QLatin1String("IP")) || !text.contains(QLatin1String("port")))
        return std::nullopt;

    // Each name is followed by one separator character of any kind, skipped with the name. The cuts keep
    // the positions the wizard has always used, a missing name's "position 0 + 3" included, so every
    // register it ever listed reads the same here.
    TAnnouncement announcement;
    announcement.Serial = FieldFrom(text, text.indexOf(QLatin1String("SN")) + 3);

    qsizetype semicolon = text.indexOf(QLatin1Char(';'));
    if (semicolon >= 0)
        text.remove(0, semicolon + 1);
    const qsizetype ip = text.indexOf(QLatin1String("IP"));
    announcement.IP = FieldFrom(text, ip >= 0 ? ip + 3 : 2);

    // The blank the registers put before "port" goes with the ";".
    semicolon = text.indexOf(QLatin1Char(';'));
    text.remove(0, semicolon >= 0 ? semicolon + 2 : 1);
    const qsizetype port = text.indexOf(QLatin1String("port"));
    const qsizetype portStart = port >= 0 ? port + 5 : 4;
    const QStringView portText = portStart < text.size() ? QStringView(text).mid(portStart) : QStringView();
    // A port out of 1..65535 would be a wrong register to connect to: it is dropped with the junk.
    const std::optional<int> value = TcpPort(TrimControls(portText));
    if (!value)
        return std::nullopt;
    announcement.Port = *value;
    return announcement;
}

TTCPDeviceSearch::TTCPDeviceSearch(const QHostAddress &address, quint16 port, QObject *parent)
    : QObject(parent), FAddress(address), FPort(port), FSocket(new QUdpSocket(this))
{
    // Announcements come straight from the local network: no proxy carries them, and without this the
    // bind asks the system's proxy library, which does its work on a thread of its own.
    FSocket->setProxy(QNetworkProxy::NoProxy);
    connect(FSocket, &QUdpSocket::readyRead, this, &TTCPDeviceSearch::ReadDatagrams);
}

TTCPDeviceSearch::~TTCPDeviceSearch()
{
    Stop();
}

void TTCPDeviceSearch::Start()
{
    if (FSocket->state() == QAbstractSocket::BoundState)
        return;
    // Exclusive: a program already listening there makes Start fail, rather than share the port and take
    // announcements unseen.
    if (!FSocket->bind(FAddress, FPort, QAbstractSocket::DontShareAddress))
        throw Exception(QStringLiteral("Не удалось открыть UDP-порт %1 для поиска ККТ в сети: %2")
                            .arg(FPort)
                            .arg(FSocket->errorString()));
    // Port 0 takes any free port once; a restart listens there again, where senders were told to send.
    FPort = FSocket->localPort();
}

void TTCPDeviceSearch::Stop()
{
    FSocket->close();
    FItems.Clear();
}

quint16 TTCPDeviceSearch::LocalPort() const
{
    return FSocket->localPort();
}

void TTCPDeviceSearch::ReadDatagrams()
{
    // OnFound may stop the search: a closed socket has nothing more to read.
    while (FSocket->state() == QAbstractSocket::BoundState && FSocket->hasPendingDatagrams()) {
        const qint64 size = FSocket->pendingDatagramSize();
        FBuffer.resize(qsizetype(qMax<qint64>(size, 0)));
        const qint64 read = FSocket->readDatagram(FBuffer.data(), FBuffer.size());
        if (read < 0)
            break;
        FBuffer.truncate(qsizetype(read));
        Handle(FBuffer);
    }
}

void TTCPDeviceSearch::Handle(const QByteArray &datagram)
{
    const std::optional<TAnnouncement> announcement = ParseAnnouncement(datagram);
    if (!announcement || FItems.FindBySerial(announcement->Serial) || FItems.Count() >= MaxItems)
        return;
    TTCPSearchItem *item = FItems.Add();
    item->SetSerial(announcement->Serial);
    item->SetIP(announcement->IP);
    item->SetPort(announcement->Port);
    if (OnFound)
        OnFound(*item);
}
