#include "Clock.h"
#include "EarlierVersionFiles.h"
#include "Emulator.h"
#include "EmulatorFixtures.h"
#include "MorvexLib_TLB.h"
#include "TableFields.h"
#include "TestMetaTypes.h"
#include "TestRegistry.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A field of row 1 and its value.
struct TCell
{
    int Table;
    int Field;
    OleVariant Value;
};
using TCells = QList<TCell>;

TCell Cell(int table, int field, int value)
{
    return {table, field, OleVariant(value)};
}

TCell Cell(int table, int field, const char *text)
{
    return {table, field, OleVariant(QString::fromLatin1(text))};
}

// An address as the Ethernet table keeps it: four one-byte fields from `first`.
TCells Octets(int first, const char *address)
{
    TCells cells;
    const QStringList octets = QString::fromLatin1(address).split(QLatin1Char('.'));
    for (int i = 0; i < 4; ++i)
        cells << Cell(16, first + i, octets[i].toInt());
    return cells;
}

void Write(TTarvin &driver, const TCells &cells)
{
    for (const TCell &cell : cells)
        QCOMPARE(WriteTableValue(driver, cell.Table, 1, cell.Field, cell.Value), 0);
}

OleVariant Read(TTarvin &driver, int table, int field, const OleVariant &like = OleVariant(0))
{
    driver.TableNumber = table;
    driver.RowNumber = 1;
    driver.FieldNumber = field;
    if (driver.ReadTable() != 0)
        return {};
    return TableValue(driver, like);
}

int ReadNumber(TTarvin &driver, int table, int field)
{
    qint32 number = -1;
    Read(driver, table, field).ToInteger(number);
    return number;
}

QString EthernetAddress(TTarvin &driver)
{
    QStringList octets;
    for (int field = 3; field <= 6; ++field)
        octets << QString::number(ReadNumber(driver, 16, field));
    return octets.join(QLatin1Char('.'));
}

// A second control, as the wizard's link check makes it, over TCP to the address.
int ConnectOverTcp(const QString &host, int port)
{
    TTarvin link;
    link.ConnectionType = 6;
    link.UseIPAddress = false;
    link.ComputerName = host;
    link.TCPPort = port;
    link.TCPConnectionTimeout = 3000;
    return link.GetECRStatus();
}

bool Reaches(const QString &host, int port)
{
    return ConnectOverTcp(host, port) == 0;
}

// How the register comes to restart, or not.
enum TRestart { Disconnected, AnotherStillLinked, ControlFreed, Rebooted, RebootedInAReceipt };

} // namespace

Q_DECLARE_METATYPE(TCells)

// The register's own network tables on "fs-net": what they hold out of the box, and how the
// settings written there take effect as the register restarts, where it then answers over TCP.
class TestNetworkTables : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void outOfItsBoxItIsOnEthernetByDhcp_data();
    void outOfItsBoxItIsOnEthernetByDhcp();
    void restartMovesTheRegisterToItsNewAddress_data();
    void restartMovesTheRegisterToItsNewAddress();
    void restartsWhenItsLastLinkClosesOrOnReboot_data();
    void restartsWhenItsLastLinkClosesOrOnReboot();
    void dhcpStateMovesOnByReadsUnlessScripted_data();
    void dhcpStateMovesOnByReadsUnlessScripted();
    void oneTcpPortForEveryNetworkLink_data();
    void oneTcpPortForEveryNetworkLink();
    void tcpLinkWhereNoRegisterAnswersFailsAtOnce_data();
    void tcpLinkWhereNoRegisterAnswersFailsAtOnce();
    void networkSettingsAreKeptWithTheRegister_data();
    void networkSettingsAreKeptWithTheRegister();
    void olderStateListensAtItsTcpSocketsPort();

private:
    QList<int> FSleeps;
};

void TestNetworkTables::init()
{
    Emulator().Reset();
    RegisterEmulatedTarvin();
    FSleeps.clear();
    SetSleepFunction([this](int milliseconds) { FSleeps << milliseconds; });
}

void TestNetworkTables::cleanup()
{
    SetSleepFunction({});
}

void TestNetworkTables::outOfItsBoxItIsOnEthernetByDhcp_data()
{
    QTest::addColumn<int>("table");
    QTest::addColumn<int>("field");
    QTest::addColumn<OleVariant>("value");

    QTest::newRow("Ethernet by DHCP") << 16 << 1 << OleVariant(0);
    QTest::newRow("its address obtained") << 16 << 2 << OleVariant(10);
    QTest::newRow("mask, first byte") << 16 << 11 << OleVariant(255);
    QTest::newRow("TCP port") << 21 << 4 << OleVariant(7778);
    QTest::newRow("WiFi off") << 21 << 6 << OleVariant(0);
    QTest::newRow("no WiFi network") << 21 << 7 << OleVariant(QString());
    QTest::newRow("no WiFi password") << 21 << 8 << OleVariant(QString());
    QTest::newRow("RNDIS off") << 21 << 9 << OleVariant(0);
    QTest::newRow("WiFi by DHCP") << 22 << 1 << OleVariant(0);
    QTest::newRow("no WiFi address yet") << 22 << 2 << OleVariant(QStringLiteral("0.0.0.0"));
}

void TestNetworkTables::outOfItsBoxItIsOnEthernetByDhcp()
{
    QFETCH(int, table);
    QFETCH(int, field);
    QFETCH(OleVariant, value);
    TTarvin driver;
    QCOMPARE(Read(driver, table, field, value), value);
    QCOMPARE(EthernetAddress(driver), QStringLiteral("127.0.0.1"));
    QVERIFY(Reaches(QStringLiteral("127.0.0.1"), 7778));
}

void TestNetworkTables::restartMovesTheRegisterToItsNewAddress_data()
{
    QTest::addColumn<TCells>("written");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");
    QTest::addColumn<TCells>("after");  // what the tables hold once it restarted

    const TCells rndis = TCells{Cell(21, 9, 1)} + Octets(3, "192.168.137.111");
    const TCells wifi{Cell(21, 6, 1), Cell(22, 1, 1), Cell(22, 2, "192.168.1.60")};
    QTest::newRow("Ethernet, a static address")
        << TCells{Cell(16, 1, 1), Cell(21, 4, 7790)} + Octets(3, "10.0.0.5") << "10.0.0.5" << 7790 << TCells{};
    // No DHCP server on a USB link: the address of the Ethernet table, its mode DHCP still.
    QTest::newRow("RNDIS") << rndis << "192.168.137.111" << 7778 << TCells{Cell(16, 1, 0)};
    QTest::newRow("WiFi, a static address") << wifi << "192.168.1.60" << 7778 << TCells{};
    QTest::newRow("WiFi by DHCP") << TCells{Cell(21, 6, 1), Cell(21, 4, 7790)} << "127.0.0.1" << 7790
                                  << TCells{Cell(22, 2, "127.0.0.1"), Cell(22, 3, "255.0.0.0")};
    QTest::newRow("WiFi, not RNDIS, when both are on") << rndis + wifi << "192.168.1.60" << 7778 << TCells{};
}

// The register answers where it did until it restarts, then at its new address only.
void TestNetworkTables::restartMovesTheRegisterToItsNewAddress()
{
    QFETCH(TCells, written);
    QFETCH(QString, host);
    QFETCH(int, port);
    QFETCH(TCells, after);
    TTarvin driver;
    Write(driver, written);
    QVERIFY(Reaches(QStringLiteral("127.0.0.1"), 7778));
    QVERIFY(!Reaches(host, port));

    QCOMPARE(driver.Disconnect(), 0);
    QCOMPARE(driver.GetECRStatus(), 0);
    QVERIFY(Reaches(host, port));
    QCOMPARE(ConnectOverTcp(QStringLiteral("127.0.0.1"), 7778), -1);
    QCOMPARE(ConnectOverTcp(QStringLiteral("localhost"), 7778), -1);
    for (const TCell &cell : after)
        QCOMPARE(Read(driver, cell.Table, cell.Field, cell.Value), cell.Value);
}

void TestNetworkTables::restartsWhenItsLastLinkClosesOrOnReboot_data()
{
    QTest::addColumn<bool>("written");
    QTest::addColumn<int>("restart");
    QTest::addColumn<int>("dhcpState");  // its first read after: 1 when the client seeks an address anew

    QTest::newRow("the last link closes") << true << int(Disconnected) << 1;
    QTest::newRow("the writing control is freed") << true << int(ControlFreed) << 1;
    QTest::newRow("another control still linked") << true << int(AnotherStillLinked) << 10;
    QTest::newRow("nothing written") << false << int(Disconnected) << 10;
    QTest::newRow("RebootKKT, nothing written") << false << int(Rebooted) << 1;
    QTest::newRow("RebootKKT within a receipt: refused") << true << int(RebootedInAReceipt) << 10;
}

// A setting written takes effect at the restart even when it is the one the register has.
void TestNetworkTables::restartsWhenItsLastLinkClosesOrOnReboot()
{
    QFETCH(bool, written);
    QFETCH(int, restart);
    QFETCH(int, dhcpState);
    TTarvin other;
    if (restart == AnotherStillLinked)
        QCOMPARE(other.GetECRStatus(), 0);
    if (restart == RebootedInAReceipt) {
        MakeRegisterFiscal(*Emulator().DefaultRegister());
        QCOMPARE(other.OpenSession(), 0);
        QCOMPARE(other.OpenCheck(), 0);
    }
    {
        TTarvin driver;
        if (written)
            Write(driver, {Cell(16, 1, 0)});
        if (restart == Disconnected || restart == AnotherStillLinked)
            QCOMPARE(driver.Disconnect(), 0);
        if (restart == Rebooted)
            QCOMPARE(driver.RebootKKT(), 0);
        if (restart == RebootedInAReceipt)
            QCOMPARE(driver.RebootKKT(), 88);
    }
    TTarvin reader;
    QCOMPARE(Read(reader, 16, 2), OleVariant(dhcpState));
}

void TestNetworkTables::dhcpStateMovesOnByReadsUnlessScripted_data()
{
    QTest::addColumn<TCells>("scripted");  // written through the register's tables after the first read
    QTest::addColumn<QList<int>>("states");
    QTest::addColumn<QStringList>("addresses");

    QTest::newRow("the client's own") << TCells{} << QList<int>{1, 2, 10, 10}
                                      << QStringList{"0.0.0.0", "0.0.0.0", "127.0.0.1", "127.0.0.1"};
    QTest::newRow("a state of its failure") << TCells{Cell(16, 2, 5)} << QList<int>{1, 5, 5, 5}
                                            << QStringList{"0.0.0.0", "0.0.0.0", "0.0.0.0", "0.0.0.0"};
    QTest::newRow("another address obtained") << TCells{Cell(16, 2, 10)} + Octets(3, "192.168.0.7")
                                              << QList<int>{1, 10, 10, 10}
                                              << QStringList{"0.0.0.0", "192.168.0.7", "192.168.0.7", "192.168.0.7"};
}

// From a static address to DHCP: after the restart the DHCP state and the address fields tell the
// lease being sought, a read of the state at a time, and the register answers at DHCP's address.
void TestNetworkTables::dhcpStateMovesOnByReadsUnlessScripted()
{
    QFETCH(TCells, scripted);
    QFETCH(QList<int>, states);
    QFETCH(QStringList, addresses);
    TTarvin driver;
    Write(driver, TCells{Cell(16, 1, 1)} + Octets(3, "10.0.0.5"));
    QCOMPARE(driver.RebootKKT(), 0);
    Write(driver, {Cell(16, 1, 0)});
    QCOMPARE(driver.RebootKKT(), 0);

    QList<int> read;
    QStringList readAddresses;
    for (int i = 0; i < states.size(); ++i) {
        read << ReadNumber(driver, 16, 2);
        readAddresses << EthernetAddress(driver);
        if (i == 0) {
            TEmulatedRegister &device = *Emulator().DefaultRegister();
            QMutexLocker lock(&device.Lock());
            for (const TCell &cell : scripted)
                QCOMPARE(device.Tables().Write(cell.Table, 1, cell.Field, cell.Value), 0);
        }
    }
    QCOMPARE(read, states);
    QCOMPARE(readAddresses, addresses);
    QVERIFY(Reaches(QStringLiteral("127.0.0.1"), 7778));
    QVERIFY(!Reaches(QStringLiteral("10.0.0.5"), 7778));
}

void TestNetworkTables::oneTcpPortForEveryNetworkLink_data()
{
    QTest::addColumn<int>("portNumber");  // the link whose settings take it; 0: written to table 21
    QTest::addColumn<bool>("atOnce");

    QTest::newRow("the TCP socket's settings, at once") << 128 << true;
    QTest::newRow("WiFi's settings, at once") << 3 << true;
    QTest::newRow("the links table, at the restart") << 0 << false;
}

// Field 4 of the links table is the port both network links report and the register listens on.
void TestNetworkTables::oneTcpPortForEveryNetworkLink()
{
    QFETCH(int, portNumber);
    QFETCH(bool, atOnce);
    TTarvin driver;
    if (portNumber == 0) {
        Write(driver, {Cell(21, 4, 7790)});
    } else {
        driver.PortNumber = portNumber;
        driver.BaudRate = 6;
        driver.Timeout = 100;
        driver.TCPPort = 7790;
        QCOMPARE(driver.SetExchangeParam(), 0);
    }
    QCOMPARE(Read(driver, 21, 4), OleVariant(7790));
    for (const int link : {3, 128}) {
        driver.PortNumber = link;
        QCOMPARE(driver.GetExchangeParam(), 0);
        QCOMPARE(driver.TCPPort(), 7790);
    }
    QCOMPARE(Reaches(QStringLiteral("127.0.0.1"), 7790), atOnce);

    QCOMPARE(driver.Disconnect(), 0);
    QCOMPARE(driver.GetECRStatus(), 0);
    QVERIFY(Reaches(QStringLiteral("127.0.0.1"), 7790));
    QVERIFY(!Reaches(QStringLiteral("127.0.0.1"), 7778));
}

void TestNetworkTables::tcpLinkWhereNoRegisterAnswersFailsAtOnce_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("description");

    QTest::newRow("its address") << "127.0.0.1" << 7778 << 0 << "Ошибок нет";
    QTest::newRow("the computer's name for it") << "localhost" << 7778 << 0 << "Ошибок нет";
    QTest::newRow("another port") << "127.0.0.1" << 7779 << -1 << "Нет связи";
    QTest::newRow("an address with no register") << "10.0.0.5" << 7778 << -1 << "Нет связи";
}

// Nothing listens there: refused at once, TCPConnectionTimeout never waited.
void TestNetworkTables::tcpLinkWhereNoRegisterAnswersFailsAtOnce()
{
    QFETCH(QString, host);
    QFETCH(int, port);
    QFETCH(int, result);
    QFETCH(QString, description);
    TTarvin link;
    link.ConnectionType = 6;
    link.UseIPAddress = false;
    link.ComputerName = host;
    link.TCPPort = port;
    link.TCPConnectionTimeout = 3000;
    QCOMPARE(link.GetECRStatus(), result);
    QCOMPARE(link.ResultCodeDescription(), description);
    QCOMPARE(FSleeps, QList<int>{});
}

void TestNetworkTables::networkSettingsAreKeptWithTheRegister_data()
{
    QTest::addColumn<TCells>("written");
    QTest::addColumn<bool>("rebooted");  // before the program ends
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");
    QTest::addColumn<int>("dhcpState");  // its first read after the program starts again
    QTest::addColumn<QString>("address");

    QTest::newRow("a static address and port") << TCells{Cell(16, 1, 1), Cell(21, 4, 7790)} + Octets(3, "10.0.0.5")
                                               << false << "10.0.0.5" << 7790 << 10 << "10.0.0.5";
    // The register was on while no program ran: the lease it sought is held.
    QTest::newRow("a DHCP lease being sought") << TCells{Cell(16, 1, 0)} << true << "127.0.0.1" << 7778 << 10
                                               << "127.0.0.1";
}

// A start of the programs reads the register's state: it answers where its saved tables say.
void TestNetworkTables::networkSettingsAreKeptWithTheRegister()
{
    QFETCH(TCells, written);
    QFETCH(bool, rebooted);
    QFETCH(QString, host);
    QFETCH(int, port);
    QFETCH(int, dhcpState);
    QFETCH(QString, address);
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("register.json"));
    UseSavedRegister(file);
    {
        TTarvin driver;
        Write(driver, written);
        if (rebooted)
            QCOMPARE(driver.RebootKKT(), 0);
    }
    Emulator().Reset();
    UseSavedRegister(file);
    QVERIFY(Reaches(host, port));
    QCOMPARE(Reaches(QStringLiteral("127.0.0.1"), 7778), host == QStringLiteral("127.0.0.1") && port == 7778);
    TTarvin driver;
    QCOMPARE(Read(driver, 16, 2), OleVariant(dhcpState));
    QCOMPARE(EthernetAddress(driver), address);
}

// A state an earlier version saved while each network link kept a port of its own: the TCP socket's
// is the one it listens on.
void TestNetworkTables::olderStateListensAtItsTcpSocketsPort()
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("register.json"));
    QJsonObject json = EarlierVersion::StateFile(*Emulator().DefaultRegister());
    QJsonObject interfaces = json.value("interfaces").toObject();
    interfaces.insert("3", QJsonObject{{"baudRate", 6}, {"timeout", 100}, {"tcpPort", 7778}});
    interfaces.insert("128", QJsonObject{{"baudRate", 6}, {"timeout", 100}, {"tcpPort", 7791}});
    json.insert("interfaces", interfaces);
    EarlierVersion::Write(file, QJsonDocument(json).toJson());
    Emulator().Reset();
    UseSavedRegister(file);
    QVERIFY(Reaches(QStringLiteral("127.0.0.1"), 7791));
    TTarvin driver;
    QCOMPARE(Read(driver, 21, 4), OleVariant(7791));
    driver.PortNumber = 3;
    QCOMPARE(driver.GetExchangeParam(), 0);
    QCOMPARE(driver.TCPPort(), 7791);
}

REGISTER_TEST(TestNetworkTables)
#include "tst_NetworkTables.moc"
