/*
 * Tests that the emulated registers' announcer sends one UDP datagram per announced address, as
 * "SN:…;IP:…; port:…", to a listener on localhost. init rebinds the shared listener to a free port
 * before each test. Receive pumps events while it waits, so an announcer's timer can fire in the
 * test's own thread.
 */
#include "DeviceWorld.h"
#include "RegisterAnnouncer.h"
#include "TestRegistry.h"

#include <QElapsedTimer>
#include <QNetworkDatagram>
#include <QTest>
#include <QUdpSocket>

namespace {

TConnectionAddress Tcp(const QString &host, int port)
{
    // The com number and baud rate stay zero for a network address.
    return {TConnectionAddress::TKind::Tcp, 0, 0, host, port};
}

TConnectionAddress Serial(int comNumber, int baudRate)
{
    // A serial address has no host and port 0.
    return {TConnectionAddress::TKind::Serial, comNumber, baudRate, {}, 0};
}

// What the listener hears until it has the count of datagrams or the time runs out.
QStringList Receive(QUdpSocket &listener, int count, int milliseconds = 5000)
{
    QStringList heard;
    QElapsedTimer timer;
    timer.start();
    while (heard.size() < count && timer.elapsed() < milliseconds) {
        // After each 50 ms wait with nothing heard, events are pumped: without that, Start's timed
        // announcements could never be sent.
        if (!listener.hasPendingDatagrams() && !listener.waitForReadyRead(50)) {
            QCoreApplication::processEvents();  // the announcer's timer fires in this thread
            continue;
        }
        // All pending datagrams are drained, so the list can hold more than count when several
        // arrived together.
        while (listener.hasPendingDatagrams())
            heard << QString::fromLatin1(listener.receiveDatagram().data());
    }
    return heard;
}

} // namespace

// The emulated registers' announcements of where they are on the network, as the wizard's listener hears them.
class TestRegisterAnnouncer : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void defaultWorldAnnouncesItsRegisterAtItsAddress();
    void eachRegisterAnnouncesEveryAddressGivenByIp();
    void startAnnouncesAtOnceThenEveryInterval();
    void announcingToNobodyLeavesTheNextAnnouncementWhole();

private:
    QUdpSocket FListener;
};

void TestRegisterAnnouncer::init()
{
    // The same socket serves every test, so it is closed before binding; port 0 lets the system
    // choose a free port.
    FListener.close();
    QVERIFY(FListener.bind(QHostAddress::LocalHost, 0));
}

void TestRegisterAnnouncer::defaultWorldAnnouncesItsRegisterAtItsAddress()
{
    TDeviceWorld world;
    TRegisterAnnouncer announcer(world, QHostAddress::LocalHost, FListener.localPort());
    announcer.Announce();
    QCOMPARE(Receive(FListener, 1), QStringList({"SN:0000000000012345;IP:127.0.0.1; port:7778"}));
    // A further 200 ms of silence shows that the single datagram was the whole announcement.
    QCOMPARE(Receive(FListener, 1, 200), QStringList());  // localhost is a name: not announced
}

void TestRegisterAnnouncer::eachRegisterAnnouncesEveryAddressGivenByIp()
{
    TDeviceWorld world;
    world.Clear();
    world.Add(std::make_shared<TEmulatedRegister>(
        QStringLiteral("0000000000000777"),
        QList<TConnectionAddress>{Serial(1, 6), Tcp(QStringLiteral("192.168.1.50"), 7778),
                                  Tcp(QStringLiteral("kassa-2"), 7778), Tcp(QStringLiteral("10.0.0.7"), 5555)}));
    world.Add(std::make_shared<TEmulatedRegister>(QStringLiteral("0000000000000888"),
                                                  QList<TConnectionAddress>{Serial(3, 4)}));
    auto programmed = std::make_shared<TEmulatedRegister>(
        QStringLiteral("0000000000000999"), QList<TConnectionAddress>{Tcp(QStringLiteral("fe80::1"), 7778)});
    // The announcement uses the state's serial number, not the one given to the constructor, so
    // 31415 is announced.
    programmed->State().SerialNumber = QStringLiteral("0000000000031415");
    world.Add(programmed);

    TRegisterAnnouncer announcer(world, QHostAddress::LocalHost, FListener.localPort());
    announcer.Announce();
    // Three datagrams: 777's two IP addresses (its serial and kassa-2 addresses are skipped), none
    // from 888, which is only serial, and one from 999.
    QCOMPARE(Receive(FListener, 3), QStringList({
                                        "SN:0000000000000777;IP:192.168.1.50; port:7778",
                                        "SN:0000000000000777;IP:10.0.0.7; port:5555",
                                        "SN:0000000000031415;IP:fe80::1; port:7778",
                                    }));
    QCOMPARE(Receive(FListener, 1, 200), QStringList());
}

void TestRegisterAnnouncer::startAnnouncesAtOnceThenEveryInterval()
{
    TDeviceWorld world;
    // The fourth argument sets an interval of 20 between announcements.
    TRegisterAnnouncer announcer(world, QHostAddress::LocalHost, FListener.localPort(), 20);
    announcer.Start();
    // Sent before any event is handled: the first one is not the timer's.
    QVERIFY(FListener.waitForReadyRead(5000));
    QCOMPARE(Receive(FListener, 3), QStringList(3, QStringLiteral("SN:0000000000012345;IP:127.0.0.1; port:7778")));
}

// Nobody may be listening when the registers announce themselves; a listener that comes later hears
// the next announcement.
void TestRegisterAnnouncer::announcingToNobodyLeavesTheNextAnnouncementWhole()
{
    // The port is saved before closing so the later bind can take the same one.
    const quint16 port = FListener.localPort();
    FListener.close();
    TDeviceWorld world;
    TRegisterAnnouncer announcer(world, QHostAddress::LocalHost, port);
    announcer.Announce();
    announcer.Announce();
    // Only the third announcement is expected here; the two sent to an unbound port must not leave
    // anything for it.
    QVERIFY(FListener.bind(QHostAddress::LocalHost, port));
    announcer.Announce();
    QCOMPARE(Receive(FListener, 1), QStringList({"SN:0000000000012345;IP:127.0.0.1; port:7778"}));
}

REGISTER_TEST(TestRegisterAnnouncer)
#include "tst_RegisterAnnouncer.moc"
