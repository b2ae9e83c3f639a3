/*
 * Checks the search for network registers. ParseAnnouncement turns a datagram into a serial, an
 * address and a port. TTCPDeviceSearch listens on a UDP port, keeps one TTCPSearchItem per new
 * serial in its TTCPSearchItems list, and calls OnFound for each new item. The listener cases bind
 * to loopback with port 0, read the chosen port from LocalPort, send from a separate TSender
 * socket, and use the QTRY macros so the event loop can deliver datagrams before the checks. The
 * last cases use the list alone: items join the list they are built with, leave it when deleted,
 * and are freed when the list is cleared or destroyed.
 */
#include "Exceptions.h"
#include "TCPDeviceSearch.h"
#include "TestRegistry.h"

#include <QTest>
#include <QUdpSocket>

// The search for network registers: the announcement's reading, the listener over loopback, the list.
class TestTCPDeviceSearch : public QObject
{
    Q_OBJECT

private slots:
    void parseAnnouncement_data();
    void parseAnnouncement();

    void listsEachSerialOnceInTheOrderHeard();
    void repeatedSerialKeepsItsFirstAddress();
    void restartListsTheRegistersAgain();
    void takenPortFailsStart();
    void listStopsGrowingAtTheCapUntilStop();

    void itemDestroyedAloneLeavesItsList();
    void clearFreesTheFirstRemainingUntilEmpty();
    void listDestroyedFreesItsItems();
    void findBySerialIsExactAndTakesTheFirst();
};

namespace {

// Sends datagrams from a socket of its own to the listener on loopback.
class TSender
{
public:
    // Keeps the listener's port; the socket is not bound here, so sending gives it a port of its
    // own.
    explicit TSender(quint16 port) : FPort(port) {}

    void Send(const QByteArray &datagram)
    {
        // A short or failed write fails the test before the listener is checked.
        QCOMPARE(FSocket.writeDatagram(datagram, QHostAddress::LocalHost, FPort), qint64(datagram.size()));
    }

private:
    QUdpSocket FSocket;
    quint16 FPort;
};

// Collects the serials of the list's items in list order.
QStringList Serials(const TTCPSearchItems &items)
{
    QStringList serials;
    for (int i = 0; i < items.Count(); ++i)
        serials << items.GetItem(i)->Serial();
    return serials;
}

// Records the order items are freed in, and how many were still listed at that moment.
class TRecordingItem : public TTCPSearchItem
{
public:
    // Built with an owner, so the base constructor puts the item into that list.
    TRecordingItem(TTCPSearchItems *owner, const QString &serial, QStringList *freed)
        : TTCPSearchItem(owner), FFreed(freed)
    {
        SetSerial(serial);
    }
    // This body runs before the base destructor, so the item is still counted in its list here; "A
    // of 3" means A was freed while three items were listed.
    ~TRecordingItem() override { *FFreed << QStringLiteral("%1 of %2").arg(Serial()).arg(Owner()->Count()); }

private:
    QStringList *FFreed;
};

} // namespace

void TestTCPDeviceSearch::parseAnnouncement_data()
{
    QTest::addColumn<QByteArray>("datagram");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<QString>("serial");
    QTest::addColumn<QString>("ip");
    QTest::addColumn<int>("port");
    // Each value runs from the character after its name up to the next semicolon.
    QTest::newRow("canonical") << QByteArray("SN:0000000000012345;IP:192.168.1.10; port:7778") << true
                               << "0000000000012345" << "192.168.1.10" << 7778;
    // Any single character after the name serves as the separator.
    QTest::newRow("other separators") << QByteArray("SN=1;IP=2; port=3") << true << "1" << "2" << 3;
    QTest::newRow("no port, ignored") << QByteArray("SN:1;IP:2; prt:3") << false << "" << "" << 0;
    // Names are matched case-sensitively.
    QTest::newRow("lower-case sn, ignored") << QByteArray("sn:1;IP:2; port:3") << false << "" << "" << 0;
    QTest::newRow("port with a letter") << QByteArray("SN:1;IP:2; port:77a") << false << "" << "" << 0;
    // A port is taken only in the range 1 to 65535; 0 and 65536 are rejected rather than wrapped.
    QTest::newRow("port 0") << QByteArray("SN:1;IP:2; port:0") << false << "" << "" << 0;
    QTest::newRow("port 65536") << QByteArray("SN:1;IP:2; port:65536") << false << "" << "" << 0;
    QTest::newRow("port 65535") << QByteArray("SN:1;IP:2; port:65535") << true << "1" << "2" << 65535;
    // A value far out of range is rejected like 65536.
    QTest::newRow("port far too large") << QByteArray("SN:1;IP:2; port:99999999999") << false << "" << "" << 0;
    // Only decimal digits count: a sign, a hex prefix or an inner blank each make the datagram
    // ignored.
    QTest::newRow("port with a sign") << QByteArray("SN:1;IP:2; port:+80") << false << "" << "" << 0;
    QTest::newRow("port in hex") << QByteArray("SN:1;IP:2; port:0x50") << false << "" << "" << 0;
    QTest::newRow("port with a blank inside") << QByteArray("SN:1;IP:2; port:7 8") << false << "" << "" << 0;
    // Leading zeros are allowed, so 0080 is 80.
    QTest::newRow("leading zeros") << QByteArray("SN:1;IP:2; port:0080") << true << "1" << "2" << 80;
    // Each byte becomes the character with the same code, so 0xC9 turns into É.
    QTest::newRow("byte 0xC9 in the serial") << QByteArray("SN:\xC9" "12;IP:2; port:3") << true << "É12" << "2" << 3;
    // Blanks, tabs, CR and LF around the port are trimmed, but the non-breaking space in the next
    // row is not.
    QTest::newRow("blanks, tab and CR-LF around the port")
        << QByteArray("SN:1;IP:2; port: \t7778 \r\n") << true << "1" << "2" << 7778;
    QTest::newRow("non-breaking space after the port") << QByteArray("SN:1;IP:2; port:7778\xA0") << false << "" << ""
                                                       << 0;
    // Without semicolons each value runs to the end of the datagram, so the serial and the address
    // swallow what follows them.
    QTest::newRow("without any ;") << QByteArray("SN:1 IP:2 port:3") << true << "1 IP:2 port:3" << "2 port:3" << 3;
    // "IP" cut off with the serial: the address starts at the third character of what is left.
    QTest::newRow("address before the serial")
        << QByteArray("IP:10.0.0.1;SN:77; port:5") << true << "77" << ":77" << 5;
    // The character after "port" is skipped as the separator, here the 7, which leaves 778.
    QTest::newRow("port without its separator loses a digit")
        << QByteArray("SN:1;IP:2; port7778") << true << "1" << "2" << 778;
    // Names with nothing after them give no announcement.
    QTest::newRow("names only, nothing after them") << QByteArray("SNIPport") << false << "" << "" << 0;
    QTest::newRow("empty") << QByteArray() << false << "" << "" << 0;
}

void TestTCPDeviceSearch::parseAnnouncement()
{
    QFETCH(QByteArray, datagram);
    QFETCH(bool, taken);
    QFETCH(QString, serial);
    QFETCH(QString, ip);
    QFETCH(int, port);
    // No value means the datagram is ignored, and the fields are compared only when one is taken.
    const std::optional<TAnnouncement> announcement = ParseAnnouncement(datagram);
    QCOMPARE(announcement.has_value(), taken);
    if (!announcement)
        return;
    QCOMPARE(announcement->Serial, serial);
    QCOMPARE(announcement->IP, ip);
    QCOMPARE(announcement->Port, port);
}

void TestTCPDeviceSearch::listsEachSerialOnceInTheOrderHeard()
{
    // Port 0 lets the system choose, and LocalPort then reports the chosen port.
    TTCPDeviceSearch search(QHostAddress::LocalHost, 0);
    QStringList found;
    // OnFound runs once per new serial, after its item is already in the list.
    search.OnFound = [&](TTCPSearchItem &item) {
        // Already listed when told.
        QCOMPARE(search.Items().FindBySerial(item.Serial()), &item);
        found << QStringLiteral("%1 %2:%3").arg(item.Serial(), item.IP()).arg(item.Port());
    };
    search.Start();
    QVERIFY(search.LocalPort() != 0);
    TSender sender(search.LocalPort());
    // Empty and unparsable datagrams are dropped without creating an item.
    sender.Send(QByteArray());
    sender.Send("hello");
    sender.Send("SN:0000000000012345;IP:192.168.1.10; port:7778");
    // Repeats of a listed serial neither add an item nor call OnFound.
    sender.Send("SN:0000000000012345;IP:192.168.1.10; port:7778");
    sender.Send("SN:0000000000067890;IP:192.168.1.11; port:7779");
    sender.Send("SN:0000000000012345;IP:192.168.1.10; port:7778");
    // Runs the event loop until both registers are listed or the wait times out.
    QTRY_COMPARE(search.Items().Count(), 2);
    QCOMPARE(Serials(search.Items()), (QStringList{"0000000000012345", "0000000000067890"}));
    QCOMPARE(search.Items().GetItem(1)->IP(), "192.168.1.11");
    QCOMPARE(search.Items().GetItem(1)->Port(), 7779);
    QCOMPARE(found, (QStringList{"0000000000012345 192.168.1.10:7778", "0000000000067890 192.168.1.11:7779"}));
}

void TestTCPDeviceSearch::repeatedSerialKeepsItsFirstAddress()
{
    TTCPDeviceSearch search(QHostAddress::LocalHost, 0);
    int found = 0;
    search.OnFound = [&](TTCPSearchItem &) { ++found; };
    search.Start();
    TSender sender(search.LocalPort());
    sender.Send("SN:0000000000012345;IP:192.168.1.10; port:7778");
    // The same serial from another address keeps the first address and port.
    sender.Send("SN:0000000000012345;IP:10.0.0.5; port:5555");
    // Heard after the repeat: once it is listed, the repeat has been read.
    sender.Send("SN:0000000000067890;IP:192.168.1.11; port:7779");
    QTRY_COMPARE(search.Items().Count(), 2);
    const TTCPSearchItem *first = search.Items().GetItem(0);
    QCOMPARE(first->IP(), "192.168.1.10");
    QCOMPARE(first->Port(), 7778);
    QCOMPARE(found, 2);
}

void TestTCPDeviceSearch::restartListsTheRegistersAgain()
{
    TTCPDeviceSearch search(QHostAddress::LocalHost, 0);
    QStringList found;
    search.OnFound = [&](TTCPSearchItem &item) { found << item.Serial(); };
    search.Start();
    const quint16 port = search.LocalPort();
    TSender sender(port);
    sender.Send("SN:0000000000012345;IP:192.168.1.10; port:7778");
    QTRY_COMPARE(search.Items().Count(), 1);

    // Stop empties the list and releases the port.
    search.Stop();
    QCOMPARE(search.Items().Count(), 0);
    QCOMPARE(search.LocalPort(), quint16(0));
    // Start binds again, to the same port the first Start got.
    search.Start();
    QCOMPARE(search.LocalPort(), port);
    search.Start();  // listening already: nothing changes
    QCOMPARE(search.LocalPort(), port);
    sender.Send("SN:0000000000012345;IP:192.168.1.10; port:7778");
    QTRY_COMPARE(search.Items().Count(), 1);
    QCOMPARE(search.Items().GetItem(0)->Serial(), "0000000000012345");
    // Stop cleared the list, so the same serial counts as new and OnFound runs a second time.
    QCOMPARE(found, (QStringList{"0000000000012345", "0000000000012345"}));
}

void TestTCPDeviceSearch::takenPortFailsStart()
{
    TTCPDeviceSearch first(QHostAddress::LocalHost, 0);
    first.Start();
    const quint16 port = first.LocalPort();
    // Asks for the port that the first search already holds.
    TTCPDeviceSearch second(QHostAddress::LocalHost, port);
    try {
        second.Start();
        // Reaching this line means the bind did not fail.
        QFAIL("Start on a taken port went through");
    } catch (const Exception &e) {
        // The message names the port and carries the socket's own error text.
        QCOMPARE(e.Message, QStringLiteral("Не удалось открыть UDP-порт %1 для поиска ККТ в сети: "
                                           "The bound address is already in use")
                                .arg(port));
    }
    // A failed Start leaves the search not listening.
    QCOMPARE(second.LocalPort(), quint16(0));

    // The one that has the port still hears the registers.
    TSender sender(port);
    sender.Send("SN:0000000000012345;IP:192.168.1.10; port:7778");
    QTRY_COMPARE(first.Items().Count(), 1);
}

void TestTCPDeviceSearch::listStopsGrowingAtTheCapUntilStop()
{
    TTCPDeviceSearch search(QHostAddress::LocalHost, 0);
    int found = 0;
    search.OnFound = [&](TTCPSearchItem &) { ++found; };
    search.Start();
    TSender sender(search.LocalPort());
    auto announce = [&](int number) {
        // Serials are the number padded with zeros to 16 digits, so 1 becomes 0000000000000001.
        sender.Send(QStringLiteral("SN:%1;IP:10.0.0.1; port:7778").arg(number, 16, 10, QLatin1Char('0')).toLatin1());
    };
    // In batches the socket's receive buffer surely holds.
    for (int number = 1; number <= TTCPDeviceSearch::MaxItems;) {
        for (int i = 0; i < 32; ++i)
            announce(number++);
        // Waits after each batch until the count reaches the last number sent; after eight batches
        // number is 257 and 256 items are listed.
        QTRY_COMPARE(search.Items().Count(), number - 1);
    }
    QCOMPARE(search.Items().Count(), 256);
    // Past MaxItems, new serials are dropped and OnFound is not called for them.
    for (int number = 257; number <= 300; ++number)
        announce(number);
    // The search's own socket: once it has nothing left to read, every datagram above was handled.
    const QUdpSocket *socket = search.findChild<QUdpSocket *>();
    QVERIFY(socket);
    QTRY_VERIFY(!socket->hasPendingDatagrams());
    QCOMPARE(search.Items().Count(), 256);
    QCOMPARE(found, 256);
    QCOMPARE(search.Items().GetItem(255)->Serial(), "0000000000000256");
    QVERIFY(!search.Items().FindBySerial("0000000000000257"));

    // Stop clears the list, so the cap applies afresh and 301 is listed.
    search.Stop();
    search.Start();
    announce(301);
    QTRY_COMPARE(search.Items().Count(), 1);
    QCOMPARE(found, 257);
}

void TestTCPDeviceSearch::itemDestroyedAloneLeavesItsList()
{
    TTCPSearchItems items;
    // Add creates an item that the list already owns.
    TTCPSearchItem *a = items.Add();
    a->SetSerial("A");
    auto *b = new TTCPSearchItem(&items);
    b->SetSerial("B");
    TTCPSearchItem *c = items.Add();
    c->SetSerial("C");
    QCOMPARE(b->Owner(), &items);
    // Deleting an item takes it out of its list, and the others keep their order.
    delete b;
    QCOMPARE(Serials(items), (QStringList{"A", "C"}));
    QCOMPARE(items.FindBySerial("B"), nullptr);
    delete a;
    QCOMPARE(Serials(items), (QStringList{"C"}));
}

void TestTCPDeviceSearch::clearFreesTheFirstRemainingUntilEmpty()
{
    QStringList freed;
    TTCPSearchItems items;
    new TRecordingItem(&items, "A", &freed);
    new TRecordingItem(&items, "B", &freed);
    new TRecordingItem(&items, "C", &freed);
    // Clear deletes the first remaining item each time, so the counts go 3, 2, 1.
    items.Clear();
    QCOMPARE(items.Count(), 0);
    QCOMPARE(freed, (QStringList{"A of 3", "B of 2", "C of 1"}));

    // A new empty item after the clear.
    TTCPSearchItem *item = items.Add();
    QCOMPARE(items.Count(), 1);
    QCOMPARE(item->Owner(), &items);
    QCOMPARE(item->Serial(), "");
    QCOMPARE(item->IP(), "");
    QCOMPARE(item->Port(), 0);
}

void TestTCPDeviceSearch::listDestroyedFreesItsItems()
{
    QStringList freed;
    {
        TTCPSearchItems items;
        new TRecordingItem(&items, "A", &freed);
        new TRecordingItem(&items, "B", &freed);
    }
    QCOMPARE(freed, (QStringList{"A of 2", "B of 1"}));
}

void TestTCPDeviceSearch::findBySerialIsExactAndTakesTheFirst()
{
    TTCPSearchItems items;
    const QStringList serials{"abc", "ABC", "abc", "abcd"};
    for (const QString &serial : serials)
        items.Add()->SetSerial(serial);
    // The search is exact and case-sensitive; of two equal serials, the first in the list is
    // returned.
    QCOMPARE(items.FindBySerial("abc"), items.GetItem(0));
    QCOMPARE(items.FindBySerial("ABC"), items.GetItem(1));
    QCOMPARE(items.FindBySerial("abcd"), items.GetItem(3));
    QCOMPARE(items.FindBySerial("ab"), nullptr);
    QCOMPARE(items.FindBySerial("Abc"), nullptr);
    // No item here has an empty serial, so searching for an empty one finds nothing.
    QCOMPARE(items.FindBySerial(""), nullptr);
}

// The moc include is needed because the Q_OBJECT class is declared in this file.
REGISTER_TEST(TestTCPDeviceSearch)
#include "tst_TCPDeviceSearch.moc"
