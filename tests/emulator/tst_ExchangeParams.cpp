#include "Emulator.h"
#include "MorvexLib_TLB.h"
#include "RegisterSteps.h"
#include "TestRegistry.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

enum TLink { SerialLink, TcpLink };

// A control linked to the programs' register on its serial port at 115200, or at its TCP socket.
void Link(TTarvin &driver, TLink link)
{
    driver.ConnectionType = link == TcpLink ? 6 : 0;
    driver.ComNumber = 1;
    driver.BaudRate = 6;
    driver.TCPPort = 7778;
}

QList<int> Params(TTarvin &driver)
{
    return {driver.BaudRate(), driver.Timeout(), driver.TCPPort()};
}

} // namespace

// The register's links: each one's bit rate, timeout and TCP port, per model; where the register
// answers follows them.
class TestExchangeParams : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void eachLinkOfTheModelReadsAndTakesItsSettings_data();
    void eachLinkOfTheModelReadsAndTakesItsSettings();
    void newRateOrPortLosesTheLinksAtTheOldOne();
    void settingsAreSavedWithTheRegister();
};

void TestExchangeParams::init()
{
    Emulator().Reset();
    RegisterEmulatedTarvin();
}

void TestExchangeParams::eachLinkOfTheModelReadsAndTakesItsSettings_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("port");
    QTest::addColumn<int>("link");
    QTest::addColumn<QList<int>>("read");  // bit rate, timeout, TCP port; empty: the model lacks the link
    QTest::addColumn<QList<int>>("set");

    // The driver's BaudRate and TCPPort name its own link too: a row changes one over the other kind of link.
    QTest::newRow("fs-net RS-232") << "fs-net" << 0 << int(TcpLink) << QList<int>{6, 100, 0} << QList<int>{2, 250, 7778};
    QTest::newRow("fs-net USB") << "fs-net" << 2 << int(TcpLink) << QList<int>{6, 100, 0} << QList<int>{4, 300, 7778};
    QTest::newRow("fs-net WiFi") << "fs-net" << 3 << int(SerialLink) << QList<int>{6, 100, 7778} << QList<int>{6, 1000, 8080};
    QTest::newRow("fs-net TCP socket") << "fs-net" << 128 << int(SerialLink) << QList<int>{6, 100, 7778} << QList<int>{6, 50, 7790};
    QTest::newRow("fs-net has no Bluetooth") << "fs-net" << 1 << int(TcpLink) << QList<int>{} << QList<int>{6, 100, 7778};
    QTest::newRow("fs-new Bluetooth") << "fs-new" << 1 << int(TcpLink) << QList<int>{6, 100, 0} << QList<int>{5, 150, 7778};
    QTest::newRow("fs-old has no WiFi") << "fs-old" << 3 << int(TcpLink) << QList<int>{} << QList<int>{6, 100, 7778};
    QTest::newRow("fm USB") << "fm" << 2 << int(SerialLink) << QList<int>{6, 100, 0} << QList<int>{6, 400, 0};
    QTest::newRow("fm has no TCP socket") << "fm" << 128 << int(SerialLink) << QList<int>{} << QList<int>{6, 100, 7778};
    QTest::newRow("no link of code 4") << "fs-net" << 4 << int(TcpLink) << QList<int>{} << QList<int>{6, 100, 7778};
}

// A link the model lacks is refused as a wrong parameter, and a refused read leaves the properties
// as they were.
void TestExchangeParams::eachLinkOfTheModelReadsAndTakesItsSettings()
{
    QFETCH(QString, model);
    QFETCH(int, port);
    QFETCH(int, link);
    QFETCH(QList<int>, read);
    QFETCH(QList<int>, set);
    Emulator().Reset(ModelProfile(model));
    TTarvin driver;
    Link(driver, TLink(link));
    driver.Timeout = 70;
    driver.PortNumber = port;
    const QList<int> before = Params(driver);
    const int expected = read.isEmpty() ? 51 : 0;
    QCOMPARE(driver.GetExchangeParam(), expected);
    QCOMPARE(Params(driver), read.isEmpty() ? before : read);

    driver.BaudRate = set[0];
    driver.Timeout = set[1];
    driver.TCPPort = set[2];
    QCOMPARE(driver.SetExchangeParam(), expected);
    QCOMPARE(driver.ResultCodeDescription(), read.isEmpty() ? "Некорректные параметры в команде" : "Ошибок нет");
    Link(driver, TLink(link));
    QCOMPARE(driver.GetExchangeParam(), expected);
    if (!read.isEmpty())
        QCOMPARE(Params(driver), set);
}

// The register answers at its old rate (port), then takes the new one: a control still at the old one
// has lost its link, and finds the register at the new one.
void TestExchangeParams::newRateOrPortLosesTheLinksAtTheOldOne()
{
    TTarvin serial;
    Link(serial, SerialLink);
    TTarvin tcp;
    Link(tcp, TcpLink);
    QCOMPARE(serial.Connect(), 0);
    QVERIFY(serial.Connected());

    tcp.PortNumber = 0;
    tcp.BaudRate = 2;
    QCOMPARE(tcp.SetExchangeParam(), 0);
    QVERIFY(!serial.Connected());
    QCOMPARE(serial.GetECRStatus(), -1);
    serial.BaudRate = 2;
    QCOMPARE(serial.GetECRStatus(), 0);

    serial.PortNumber = 128;
    serial.TCPPort = 7790;
    QCOMPARE(serial.SetExchangeParam(), 0);
    QCOMPARE(tcp.GetECRStatus(), -1);
    tcp.TCPPort = 7790;
    QCOMPARE(tcp.GetECRStatus(), 0);
}

// Kept in the state file: a restart finds the register at its new rate with its settings. A state
// naming a link the model lacks is another model's.
void TestExchangeParams::settingsAreSavedWithTheRegister()
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("register.json"));
    UseSavedRegister(file);
    {
        TTarvin driver;
        Link(driver, TcpLink);
        driver.PortNumber = 0;
        driver.BaudRate = 3;
        driver.Timeout = 120;
        QCOMPARE(driver.SetExchangeParam(), 0);
    }
    Emulator().Reset();
    UseSavedRegister(file);
    TTarvin restarted;
    restarted.BaudRate = 3;
    restarted.PortNumber = 0;
    QCOMPARE(restarted.GetExchangeParam(), 0);
    QCOMPARE(Params(restarted), QList<int>({3, 120, 7778}));

    // A link its model lacks is another model's.
    Emulator().Reset();
    QJsonObject interfaces = StoredValue(file, QStringLiteral("interfaces")).toObject();
    interfaces.insert("1", QJsonObject{{"baudRate", 6}, {"timeout", 100}, {"tcpPort", 0}});
    SetStoredValue(file, QStringLiteral("interfaces"), interfaces);
    TEmulatedRegister other(QStringLiteral("0000000000012345"), {});
    QString problem;
    QVERIFY(!other.Load(file, problem));
    QCOMPARE(problem, QStringLiteral("это не состояние данной ККТ"));
}

REGISTER_TEST(TestExchangeParams)
#include "tst_ExchangeParams.moc"
