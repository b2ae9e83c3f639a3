/*
 * Tests how serial ports are listed: the COM number read from a port's friendly name, the USB
 * vendor and product ids read from its hardware id, and the enumeration that turns a list of
 * devices into port records. Each enumeration test installs its own device list through
 * SetSerialPortSource, and cleanup replaces it after every test. The ports are built by
 * TSerialPorts::EnumPorts from whatever that source returns.
 */
#include "ComportUtils.h"
#include "TestRegistry.h"

#include <QTest>

// The serial ports as the system lists them: names, USB ids and the enumeration's rules.
class TestComportUtils : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void comNumber_data();
    void comNumber();
    void usbIds_data();
    void usbIds();
    void enumerationSkipsWhatItCannotUse();
    void noDevicesNoPorts();
};

void TestComportUtils::cleanup()
{
    // An empty function takes the place of the test's fake device list, so no list is left
    // installed for the next test.
    SetSerialPortSource({});
}

void TestComportUtils::comNumber_data()
{
    QTest::addColumn<QString>("friendlyName");
    QTest::addColumn<int>("number");
    QTest::newRow("two digits") << "Последовательный порт (COM12)" << 12;
    // A number is read only from the "(COM" digits ")" pattern; any other shape, including an LPT
    // port, gives -1.
    QTest::newRow("parallel port") << "Порт принтера ECP (LPT1)" << -1;
    QTest::newRow("no (COM") << "Последовательный порт COM3)" << -1;
    QTest::newRow("no )") << "Последовательный порт (COM3" << -1;
    QTest::newRow("no number") << "Последовательный порт (COM)" << -1;
    QTest::newRow("not a number") << "Последовательный порт (COM3a)" << -1;
    // Only the first "(COM" group counts: "(COM7) (COM8)" gives 7, not 8.
    QTest::newRow("first (COM counts") << "Адаптер (COM7) (COM8)" << 7;
}

void TestComportUtils::comNumber()
{
    QFETCH(QString, friendlyName);
    QFETCH(int, number);
    QCOMPARE(ComNumberFromFriendlyName(friendlyName), number);
}

void TestComportUtils::usbIds_data()
{
    QTest::addColumn<QString>("hardwareId");
    QTest::addColumn<int>("vid");
    QTest::addColumn<int>("pid");
    QTest::newRow("upper case") << "USB\\VID_ABCD&PID_1234" << 0xABCD << 0x1234;
    QTest::newRow("lower case") << "usb\\vid_abcd&pid_1234&mi_00" << 0xABCD << 0x1234;
    QTest::newRow("no USB ids") << "ACPI\\PNP0501" << 0 << 0;
    // The vendor id must come first: "PID_2012" alone gives 0 for both ids. Yet a vendor that is
    // not hexadecimal (next row) still lets the product be read, and a "PID_" with no digits gives
    // 0.
    QTest::newRow("product without vendor") << "USB\\PID_2012" << 0 << 0;
    QTest::newRow("vendor not hexadecimal") << "USB\\VID_12G4&PID_2012" << 0 << 0x2012;
    QTest::newRow("ids cut short") << "USB\\VID_0E8D&PID_" << 0x0E8D << 0;
}

void TestComportUtils::usbIds()
{
    QFETCH(QString, hardwareId);
    QFETCH(int, vid);
    QFETCH(int, pid);
    // A record built by hand with only HWStr set, so GetVID and GetPID can only have read it from
    // that string.
    TSerialPortRec port;
    port.HWStr = hardwareId;
    QCOMPARE(port.GetVID(), vid);
    QCOMPARE(port.GetPID(), pid);
}

void TestComportUtils::enumerationSkipsWhatItCannotUse()
{
    SetSerialPortSource([] {
        return TSerialDevices{
            {QStringLiteral("Последовательный порт (COM1)  "), QStringLiteral("ACPI\\PNP0501 ")},
            {std::nullopt, QStringLiteral("ACPI\\PNP0501")},
            {QStringLiteral("Порт без id (COM2)"), std::nullopt},
            {QStringLiteral("Порт принтера ECP (LPT1)"), QStringLiteral("ACPI\\PNP0401")},
            {QStringLiteral("USB-порт (COM12)"), QStringLiteral("USB\\VID_0E8D&PID_00A5")},
        };
    });
    TSerialPorts ports;
    ports.EnumPorts();
    // Of the five devices only COM1 and COM12 remain: the nameless one, the one with no hardware
    // id and LPT1 are dropped.
    QCOMPARE(ports.Count(), 2);
    QCOMPARE(ports[0].Name, "COM1");
    // The trailing blanks in the name and in the hardware id are trimmed.
    QCOMPARE(ports[0].FriendlyName, "Последовательный порт (COM1)");
    QCOMPARE(ports[0].HWStr, "ACPI\\PNP0501");
    QCOMPARE(ports[0].ComNumber, 1);
    QCOMPARE(ports[1].Name, "COM12");
    QCOMPARE(ports[1].GetVID(), 0x0E8D);

    // A new enumeration replaces the list.
    SetSerialPortSource([] { return TSerialDevices{{QStringLiteral("Порт (COM4)"), QStringLiteral("X")}}; });
    // The same object is enumerated again, and the count of 1 shows the old ports were not kept.
    ports.EnumPorts();
    QCOMPARE(ports.Count(), 1);
    QCOMPARE(ports[0].ComNumber, 4);
}

void TestComportUtils::noDevicesNoPorts()
{
    // An empty device list yields no ports rather than an error.
    SetSerialPortSource([] { return TSerialDevices(); });
    TSerialPorts ports;
    ports.EnumPorts();
    QCOMPARE(ports.Count(), 0);
}

REGISTER_TEST(TestComportUtils)
#include "tst_ComportUtils.moc"
