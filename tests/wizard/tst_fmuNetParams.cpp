/*
 * Drives the network-type choice page and the Ethernet, RNDIS and WiFi parameter pages through a
 * fake wizard window, fake message boxes and an emulated register, and checks what each page
 * shows, enables and writes. Each test builds a TNetFixture, presets register tables from
 * "table.field=value" strings with PresetTables, makes a page with MakePage and calls FormShow. It
 * then either reads the controls back or fills them with SetControls and calls Next. After Next it
 * compares the error caught by ErrorOf, the register protocol, the information boxes, the next
 * page class and the controller's IP and port. Rows for refused input expect an empty protocol, so
 * every check must finish before the first write.
 */
#include "Emulator.h"
#include "ErrorText.h"
#include "FakeMessageBoxes.h"
#include "FakeWizardWindow.h"
#include "NetworkTables.h"
#include "TestRegistry.h"
#include "WizardRegister.h"
#include "fmuCheckEthernet.h"
#include "fmuCheckRNDIS.h"
#include "fmuEthernetParams.h"
#include "fmuOFDExchangeState.h"
#include "fmuRNDISParams.h"
#include "fmuSelectNetType.h"
#include "fmuWiFiParams.h"
#include "wizard/untDriver.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

namespace {

// Per-test environment: one fixture per test function or data row, so every row starts from a
// fresh driver and fresh fakes.
struct TNetFixture
{
    // Window and Boxes are constructed before this body runs, so StartNetworkPages finds the fake
    // window and boxes already in place.
    TNetFixture()
    {
        StartNetworkPages();
    }
    // The body runs before the members are destroyed, so the driver is freed while the fakes still
    // exist.
    ~TNetFixture() { FreeGlobalDriver(); }

    // Held only for its lifetime; no test reads it directly.
    TFakeWizardWindow Window;
    // Collects the information messages a page shows; writes and
    // registerRefusalKeepsTheWritesBeforeIt count them in Informations.
    TFakeMessageBoxes Boxes;
};

// Any kind other than "Ethernet" or "RNDIS" gives the WiFi page, so "WiFi" reaches the last line.
std::unique_ptr<TParamPage> MakePage(const QString &kind)
{
    if (kind == QLatin1String("Ethernet"))
        return std::make_unique<TfmEthernetParams>();
    if (kind == QLatin1String("RNDIS"))
        return std::make_unique<TfmRNDISParams>();
    return std::make_unique<TfmWiFiParams>();
}

// Maps the class names used in the data rows to page classes so that rows can name the expected
// next page as plain text.
TParamPageClass PageNamed(const QString &name)
{
    const QHash<QString, TParamPageClass> pages = {
        {"TfmEthernetParams", PageClass<TfmEthernetParams>()}, {"TfmWiFiParams", PageClass<TfmWiFiParams>()},
        {"TfmRNDISParams", PageClass<TfmRNDISParams>()},       {"TfmCheckEthernet", PageClass<TfmCheckEthernet>()},
        {"TfmCheckRNDIS", PageClass<TfmCheckRNDIS>()},         {"TfmOFDExchangeState", PageClass<TfmOFDExchangeState>()},
    };
    // An unknown or empty name gives a default-constructed TParamPageClass; refused rows pass ""
    // and so expect that no next page was set.
    return pages.value(name);
}

// "name=value": an edit's text, a check box's tick as 1 or 0.
void SetControls(QWidget *page, const QStringList &controls)
{
    // Entries are applied in order, so a later entry for the same name overrides an earlier one;
    // rows rely on this when they append "ipStatic=10.1" after a valid address.
    for (const QString &entry : controls) {
        const QString name = entry.section(u'=', 0, 0);
        // Everything after the first '=' is the value, and "ipMask=" sets an empty text.
        const QString value = entry.section(u'=', 1);
        // A check box of that name wins; any other name must be a line edit, because the result of
        // findChild is not checked for null.
        if (auto *box = page->findChild<QCheckBox *>(name))
            box->setChecked(value == QLatin1String("1"));
        else
            page->findChild<QLineEdit *>(name)->setText(value);
    }
}

// Reads a control back in the same "1"/"0" or text form that SetControls takes, so the expected
// strings in shows_data can be compared as "name=value".
QString ControlValue(QWidget *page, const QString &name)
{
    if (auto *box = page->findChild<QCheckBox *>(name))
        return box->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    return page->findChild<QLineEdit *>(name)->text();
}

// The address edits and their labels, each enabled or not.
QList<bool> AddressEnabled(QWidget *page)
{
    // The eight entries come in a fixed order, four edits and then four labels; tests compare the
    // list against QList<bool>(8, x), so all eight must agree.
    QList<bool> enabled;
    for (const char *name : {"ipStatic", "ipMask", "ipGateway", "ipDNS", "lbl1", "lbl2", "lbl3", "lbl4"})
        enabled << page->findChild<QWidget *>(QLatin1String(name))->isEnabled();
    return enabled;
}

} // namespace

// The network-type choice and the three link pages: what they show from the register's tables and
// what they write back.
class TestNetParamsPages : public QObject
{
    Q_OBJECT

private slots:
    // Each test slot is preceded by its _data slot, which builds the rows that QFETCH reads.
    void netType_data();
    void netType();
    void shows_data();
    void shows();
    void dhcpBoxSwitchesTheAddressEdits_data();
    void dhcpBoxSwitchesTheAddressEdits();
    void dnsIsTypedOnlyWhereItIsWritten_data();
    void dnsIsTypedOnlyWhereItIsWritten();
    void writes_data();
    void writes();
    void registerRefusalKeepsTheWritesBeforeIt();
};

// Row of the list, the expected next page and the expected IsRNDIS flag; only the third row sets
// it.
void TestNetParamsPages::netType_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("next");
    QTest::addColumn<bool>("rndis");
    QTest::newRow("Ethernet") << 0 << "TfmEthernetParams" << false;
    QTest::newRow("WiFi") << 1 << "TfmWiFiParams" << false;
    QTest::newRow("RNDIS") << 2 << "TfmRNDISParams" << true;
}

void TestNetParamsPages::netType()
{
    QFETCH(int, row);
    QFETCH(QString, next);
    QFETCH(bool, rndis);
    TNetFixture f;
    // Setting the flag to true first makes the Ethernet and WiFi rows prove that Next clears it
    // rather than leaving it untouched.
    Controller().IsRNDIS = true;
    TfmSelectNetType page;
    auto *list = page.findChild<QListWidget *>(QStringLiteral("listBox"));
    QCOMPARE(list->count(), 3);
    QCOMPARE(list->item(2)->text(), "RNDIS");
    // FormShow selects the first row whatever was chosen before, so Ethernet is the default
    // choice.
    page.FormShow();
    QCOMPARE(list->currentRow(), 0);
    list->setCurrentRow(row);
    // Next records its choice on the controller instead of switching pages itself; the two
    // comparisons below read that record.
    page.Next();
    QCOMPARE(Controller().NextPageClass, PageNamed(next));
    QCOMPARE(Controller().IsRNDIS, rndis);
}

// Each row presets register tables, lists the "control=value" pairs the page must show after
// FormShow, and says whether the eight address controls are enabled.
void TestNetParamsPages::shows_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("tables");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<bool>("addressEnabled");
    // Table 16 feeds the address, gateway, mask and DNS edits from fields 3, 7, 11 and 15; field 4
    // of table 21 feeds the port.
    const QStringList ethernet = {"16.3=192.168.1.10", "16.7=192.168.1.1", "16.11=255.255.255.0", "16.15=8.8.4.4", "21.4=7790"};
    const QStringList octetsShown = {"ipStatic=192.168.1.10", "ipGateway=192.168.1.1", "ipMask=255.255.255.0",
                                     "ipDNS=8.8.4.4", "edtTCPPort=7790"};
    // Field 16.1 is the inverse of the DHCP box: 1 shows chkDHCP unchecked with the address
    // controls enabled, and 0 shows it checked with them disabled.
    QTest::newRow("Ethernet, static") << "Ethernet" << ethernet + QStringList{"16.1=1"} << octetsShown + QStringList{"chkDHCP=0"} << true;
    QTest::newRow("Ethernet, DHCP") << "Ethernet" << ethernet + QStringList{"16.1=0"} << octetsShown + QStringList{"chkDHCP=1"} << false;
    // With 16.1=0 the RNDIS page still enables every address control and lists no chkDHCP, since
    // it has no DHCP choice.
    QTest::newRow("RNDIS") << "RNDIS" << ethernet + QStringList{"16.1=0"} << octetsShown << true;
    // The WiFi page reads the network name and password from 21.7 and 21.8 and its addresses from
    // table 22, with 22.1 as its static flag.
    const QStringList wifi = {"21.7=Офис", "21.8=пароль", "22.2=192.168.0.5", "22.3=255.255.255.0", "22.4=192.168.0.1",
                              "22.5=192.168.0.2", "21.4=7791"};
    const QStringList wifiShown = {"edtWiFiSSID=Офис", "edtWiFiPass=пароль", "ipStatic=192.168.0.5", "ipMask=255.255.255.0",
                                   "ipGateway=192.168.0.1", "ipDNS=192.168.0.2", "edtTCPPort=7791"};
    QTest::newRow("WiFi, static") << "WiFi" << wifi + QStringList{"22.1=1"} << wifiShown + QStringList{"chkDHCP=0"} << true;
    QTest::newRow("WiFi, DHCP") << "WiFi" << wifi + QStringList{"22.1=0"} << wifiShown + QStringList{"chkDHCP=1"} << false;
}

void TestNetParamsPages::shows()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, tables);
    QFETCH(QStringList, shown);
    QFETCH(bool, addressEnabled);
    TNetFixture f;
    // Tables are preset before the page is built, so that FormShow reads these values.
    PresetTables(tables);
    const std::unique_ptr<TParamPage> page = MakePage(kind);
    page->FormShow();
    // Each expected entry is rebuilt from the control's current value, so a mismatch prints the
    // control's name together with both values.
    for (const QString &entry : shown)
        QCOMPARE(entry.section(u'=', 0, 0) + u'=' + ControlValue(page.get(), entry.section(u'=', 0, 0)), entry);
    QCOMPARE(AddressEnabled(page.get()), QList<bool>(8, addressEnabled));
    // The last recorded call shows that FormShow lets the register connection go once it has read
    // the tables.
    QCOMPARE(Emulator().Recorder().Lines(TCallRecorder::TKind::Call).last(), "c1 call Disconnect = 0");
    // The WiFi password is read and written, never shown.
    if (auto *password = page->findChild<QLineEdit *>(QStringLiteral("edtWiFiPass")))
        QCOMPARE(password->echoMode(), QLineEdit::Password);
}

void TestNetParamsPages::dhcpBoxSwitchesTheAddressEdits_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("Ethernet") << "Ethernet";
    QTest::newRow("WiFi") << "WiFi";
}

// A fresh page, without FormShow, starts with DHCP checked, so its address controls start
// disabled.
void TestNetParamsPages::dhcpBoxSwitchesTheAddressEdits()
{
    QFETCH(QString, kind);
    TNetFixture f;
    const std::unique_ptr<TParamPage> page = MakePage(kind);
    auto *chkDHCP = page->findChild<QCheckBox *>(QStringLiteral("chkDHCP"));
    QVERIFY(chkDHCP->isChecked());
    QCOMPARE(AddressEnabled(page.get()), QList<bool>(8, false));
    // Each click toggles all eight address controls together; two clicks bring back the starting
    // state.
    chkDHCP->click();
    QCOMPARE(AddressEnabled(page.get()), QList<bool>(8, true));
    chkDHCP->click();
    QCOMPARE(AddressEnabled(page.get()), QList<bool>(8, false));
    // The port is set with or without DHCP, so its edit is never disabled by the box.
    QVERIFY(page->findChild<QLineEdit *>(QStringLiteral("edtTCPPort"))->isEnabled());
    // Every address edit is there to be typed in, the address itself included.
    QVERIFY(!page->findChild<QWidget *>(QStringLiteral("ipStatic"))->isHidden());
}

void TestNetParamsPages::dnsIsTypedOnlyWhereItIsWritten_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("tables");
    // Each row's expected text is the edit's content after FormShow and typing; the Ethernet and
    // RNDIS rows expect the preset DNS unchanged.
    QTest::addColumn<QString>("shown");  // after "1.2.3" is typed at its end
    QTest::newRow("Ethernet: the register's own, shown") << "Ethernet" << QStringList{"16.1=1", "16.15=8.8.4.4"} << "8.8.4.4";
    QTest::newRow("RNDIS: the register's own, shown") << "RNDIS" << QStringList{"16.15=8.8.4.4"} << "8.8.4.4";
    // 22.5 is preset empty, so the typed "1.2.3" becomes the whole text.
    QTest::newRow("WiFi: typed, and written") << "WiFi" << QStringList{"22.1=1", "22.5="} << "1.2.3";
}

// The Ethernet table's DNS server is shown on the Ethernet and RNDIS pages, never written: it takes no
// typing there, which "Далее" would throw away unsaid. The WiFi page writes its own and takes it.
void TestNetParamsPages::dnsIsTypedOnlyWhereItIsWritten()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, tables);
    QFETCH(QString, shown);
    TNetFixture f;
    PresetTables(tables);
    const std::unique_ptr<TParamPage> page = MakePage(kind);
    // The page is shown before the keys are sent, so that the edit can take focus and receive
    // them.
    page->show();
    page->FormShow();
    auto *dns = page->findChild<QLineEdit *>(QStringLiteral("ipDNS"));
    // The edit stays enabled even where it takes no typing, so the test covers typing and not the
    // enabled state.
    QVERIFY(dns->isEnabled());
    dns->setFocus();
    QTest::keyClick(dns, Qt::Key_End);
    QTest::keyClicks(dns, QStringLiteral("1.2.3"));
    QCOMPARE(dns->text(), shown);
}

// Each row fills the controls, presses Next, and states what the register protocol, the error, the
// information box, the next page and the controller's link must then be.
void TestNetParamsPages::writes_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("tables");
    QTest::addColumn<QStringList>("controls");
    QTest::addColumn<QStringList>("written");
    // The text ErrorOf catches from Next; empty when Next raises nothing.
    QTest::addColumn<QString>("error");
    // The tail of the single information message; empty means no message at all.
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("next");
    // "IP:port" set on the controller; only RNDIS rows set it.
    QTest::addColumn<QString>("controllerLink");

    const QString ethernetDone = "Настройки Ethernet успешно записаны.\r\nПерезагрузите устройство и нажмите \"ОК\"";
    const QStringList address = {"ipStatic=192.168.1.10", "ipGateway=192.168.1.1", "ipMask=255.255.255.0", "edtTCPPort=7790"};
    const QStringList octetsWritten = {"write 16.1.3 := 192", "write 16.1.4 := 168", "write 16.1.5 := 1", "write 16.1.6 := 10",
                                       "write 16.1.7 := 192", "write 16.1.8 := 168", "write 16.1.9 := 1", "write 16.1.10 := 1",
                                       "write 16.1.11 := 255", "write 16.1.12 := 255", "write 16.1.13 := 255",
                                       "write 16.1.14 := 0"};
    // The Ethernet order is 21.1.3, then 21.1.6 as 0 for a wired link, then the DHCP flag, any
    // octets, the port in 21.1.4, and 21.1.9 as 0, before the connection is let go.
    QTest::newRow("Ethernet, DHCP: no address")
        << "Ethernet" << QStringList{"16.1=1"} << address + QStringList{"chkDHCP=1"}
        << QStringList{"write 21.1.3 := 1", "write 21.1.6 := 0", "write 16.1.1 := 0", "write 21.1.4 := 7790",
                       "write 21.1.9 := 0", "call Disconnect"}
        << "" << ethernetDone << "TfmCheckEthernet" << "";
    // Presetting 16.1=0 while chkDHCP=0 writes 16.1.1 := 1, so the written flag follows the box
    // and not the preset table.
    QTest::newRow("Ethernet, static")
        << "Ethernet" << QStringList{"16.1=0"} << address + QStringList{"chkDHCP=0"}
        << QStringList{"write 21.1.3 := 1", "write 21.1.6 := 0", "write 16.1.1 := 1"} + octetsWritten
               + QStringList{"write 21.1.4 := 7790", "write 21.1.9 := 0", "call Disconnect"}
        << "" << ethernetDone << "TfmCheckEthernet" << "";
    // An address that is not four numbers 0..255 is refused before anything is written, named by its field.
    QTest::newRow("Ethernet, a short address")
        << "Ethernet" << QStringList{"16.1=1"} << address + QStringList{"chkDHCP=0", "ipStatic=10.1"} << QStringList()
        << "Некорректное значение в поле \"IP адрес\"" << "" << "" << "";
    QTest::newRow("Ethernet, an empty gateway")
        << "Ethernet" << QStringList{"16.1=1"} << address + QStringList{"chkDHCP=0", "ipGateway="} << QStringList()
        << "Некорректное значение в поле \"Шлюз\"" << "" << "" << "";
    // With DHCP checked, the invalid "10.1" in the address edit is not read at all, so the writes
    // match the plain DHCP row.
    QTest::newRow("Ethernet, DHCP: the address edits are not read")
        << "Ethernet" << QStringList{"16.1=1"} << address + QStringList{"chkDHCP=1", "ipStatic=10.1"}
        << QStringList{"write 21.1.3 := 1", "write 21.1.6 := 0", "write 16.1.1 := 0", "write 21.1.4 := 7790",
                       "write 21.1.9 := 0", "call Disconnect"}
        << "" << ethernetDone << "TfmCheckEthernet" << "";
    // With two bad fields, only the address is named, so the address is checked before the mask.
    QTest::newRow("RNDIS, three octets and an empty mask")
        << "RNDIS" << QStringList{"16.1=0"} << address + QStringList{"ipStatic=10.0.5", "ipMask="} << QStringList()
        << "Некорректное значение в поле \"IP адрес\"" << "" << "" << "";
    QTest::newRow("RNDIS, an empty mask")
        << "RNDIS" << QStringList{"16.1=0"} << address + QStringList{"ipMask="} << QStringList()
        << "Некорректное значение в поле \"Маска\"" << "" << "" << "";
    // One octet of 256 makes the whole gateway invalid, and no octet is written.
    QTest::newRow("RNDIS, an octet past 255")
        << "RNDIS" << QStringList{"16.1=0"} << address + QStringList{"ipGateway=192.168.1.256"} << QStringList()
        << "Некорректное значение в поле \"Шлюз\"" << "" << "" << "";
    // RNDIS writes the same table-16 octets as static Ethernet, but sets 21.1.9 to 1 and hands the
    // address and port to the controller for the link check.
    QTest::newRow("RNDIS")
        << "RNDIS" << QStringList{"16.1=0"} << address
        << QStringList{"write 21.1.3 := 1", "write 21.1.6 := 0", "write 16.1.1 := 1"} + octetsWritten
               + QStringList{"write 21.1.4 := 7790", "write 21.1.9 := 1", "call Disconnect"}
        << "" << "Настройки RNDIS успешно записаны.\r\nПерезагрузите устройство и нажмите \"ОК\"" << "TfmCheckRNDIS"
        << "192.168.1.10:7790";

    const QString wifiDone = "Настройки WiFi успешно записаны.\r\nПерезагрузите устройство и нажмите \"ОК\"";
    // These controls leave out ipStatic, so static rows must supply an address of their own.
    const QStringList wifi = {"edtWiFiSSID=Офис", "edtWiFiPass=пароль", "ipMask=255.255.255.0", "ipGateway=192.168.0.1",
                              "ipDNS=192.168.0.2", "edtTCPPort=7791"};
    // WiFi sets 21.1.6 to 1, writes the name and password quoted into 21.1.7 and 21.1.8, and
    // writes 21.1.9 before the port, the reverse of the Ethernet order.
    QTest::newRow("WiFi, DHCP: no address")
        << "WiFi" << QStringList{"22.1=1"} << wifi + QStringList{"chkDHCP=1"}
        << QStringList{"write 21.1.3 := 1", "write 21.1.6 := 1", "write 21.1.7 := \"Офис\"", "write 21.1.8 := \"пароль\"",
                       "write 22.1.1 := 0", "write 21.1.9 := 0", "write 21.1.4 := 7791", "call Disconnect"}
        << "" << wifiDone << "TfmOFDExchangeState" << "";
    // A static setting writes the address typed, checked as the others are: an empty one would leave the
    // register where nobody reaches it.
    QTest::newRow("WiFi, static: the address typed")
        << "WiFi" << QStringList{"22.1=0", "22.2="} << wifi + QStringList{"chkDHCP=0", "ipStatic=192.168.0.5"}
        << QStringList{"write 21.1.3 := 1", "write 21.1.6 := 1", "write 21.1.7 := \"Офис\"", "write 21.1.8 := \"пароль\"",
                       "write 22.1.1 := 1", "write 22.1.2 := \"192.168.0.5\"", "write 22.1.3 := \"255.255.255.0\"",
                       "write 22.1.4 := \"192.168.0.1\"", "write 22.1.5 := \"192.168.0.2\"", "write 21.1.9 := 0",
                       "write 21.1.4 := 7791", "call Disconnect"}
        << "" << wifiDone << "TfmOFDExchangeState" << "";
    // An empty address edit with DHCP off is refused even though 22.2 was preset empty as well.
    QTest::newRow("WiFi, static: no address")
        << "WiFi" << QStringList{"22.1=0", "22.2="} << wifi + QStringList{"chkDHCP=0"} << QStringList()
        << "Некорректное значение в поле \"IP адрес\"" << "" << "" << "";

    // The register keeps 32 characters of the network's name and 64 of its password: a longer one is
    // refused before anything is written (the field's size asked of the register, which is let go).
    QTest::newRow("WiFi, a network name past its field")
        << "WiFi" << QStringList() << wifi + QStringList{"chkDHCP=1", "edtWiFiSSID=" + QString(33, u'С')}
        << QStringList{"call Disconnect"} << "Некорректное значение в поле \"Точка доступа WiFI\"" << "" << "" << "";
    // 65 characters pass the limit by one; the expected protocol keeps only the connection being
    // let go, with no write.
    QTest::newRow("WiFi, a password past its field")
        << "WiFi" << QStringList() << wifi + QStringList{"chkDHCP=1", "edtWiFiPass=" + QString(65, u'п')}
        << QStringList{"call Disconnect"} << "Некорректное значение в поле \"Пароль WiFi\"" << "" << "" << "";
    // Exactly 32 and 64 characters are at the limits and are written whole.
    QTest::newRow("WiFi, name and password that fill their fields")
        << "WiFi" << QStringList{"22.1=1"}
        << wifi + QStringList{"chkDHCP=1", "edtWiFiSSID=" + QString(32, u'С'), "edtWiFiPass=" + QString(64, u'п')}
        << QStringList{"write 21.1.3 := 1", "write 21.1.6 := 1", "write 21.1.7 := \"" + QString(32, u'С') + "\"",
                       "write 21.1.8 := \"" + QString(64, u'п') + "\"", "write 22.1.1 := 0", "write 21.1.9 := 0",
                       "write 21.1.4 := 7791", "call Disconnect"}
        << "" << wifiDone << "TfmOFDExchangeState" << "";
    // Two octets are not an address, so the mask is refused by name.
    QTest::newRow("WiFi, static: a short mask")
        << "WiFi" << QStringList{"22.1=0"} << wifi + QStringList{"chkDHCP=0", "ipMask=255.255"} << QStringList()
        << "Некорректное значение в поле \"Маска\"" << "" << "" << "";
    // The DNS field takes four numbers only; a host name is refused.
    QTest::newRow("WiFi, static: a host name for the DNS server")
        << "WiFi" << QStringList{"22.1=0"} << wifi + QStringList{"chkDHCP=0", "ipDNS=dns.example"} << QStringList()
        << "Некорректное значение в поле \"DNS\"" << "" << "" << "";

    // An address no host can use, or a mask no network has, is refused before the first write, named by
    // its field: a fresh register's WiFi table (0.0.0.0 in every field) among them.
    const auto refused = [&](const char *name, const char *kind, const QStringList &tables, const QStringList &typed,
                             const char *field) {
        // WiFi rows get a valid address appended to the shared WiFi controls; the typed entries
        // are appended after it, so they override it.
        const QStringList base = QLatin1String(kind) == u"WiFi" ? wifi + QStringList{"ipStatic=192.168.0.5"} : address;
        QTest::newRow(name) << kind << tables << base + typed << QStringList()
                            << QStringLiteral("Некорректное значение в поле \"%1\"").arg(QString::fromUtf8(field)) << "" << ""
                            << "";
    };
    refused("WiFi, a fresh register's values with DHCP off", "WiFi", {}, {"chkDHCP=0", "ipStatic=0.0.0.0", "ipMask=0.0.0.0",
            "ipGateway=0.0.0.0", "ipDNS=0.0.0.0"}, "IP адрес");
    refused("WiFi, a mask of 0.0.0.0", "WiFi", {}, {"chkDHCP=0", "ipMask=0.0.0.0"}, "Маска");
    refused("WiFi, a broadcast address", "WiFi", {}, {"chkDHCP=0", "ipStatic=255.255.255.255"}, "IP адрес");
    refused("WiFi, the network's last address", "WiFi", {}, {"chkDHCP=0", "ipStatic=192.168.0.255"}, "IP адрес");
    refused("WiFi, a multicast DNS server", "WiFi", {}, {"chkDHCP=0", "ipDNS=224.0.0.251"}, "DNS");
    refused("Ethernet, address 0.0.0.0", "Ethernet", {"16.1=1"}, {"chkDHCP=0", "ipStatic=0.0.0.0"}, "IP адрес");
    refused("Ethernet, a mask of 0.0.0.0", "Ethernet", {"16.1=1"}, {"chkDHCP=0", "ipMask=0.0.0.0"}, "Маска");
    refused("Ethernet, a mask with a gap", "Ethernet", {"16.1=1"}, {"chkDHCP=0", "ipMask=255.0.255.0"}, "Маска");
    refused("Ethernet, a mask of one host", "Ethernet", {"16.1=1"}, {"chkDHCP=0", "ipMask=255.255.255.255"}, "Маска");
    // Two hosts and a gateway need a 30-bit mask at most: a 31-bit one leaves no address but the network's own
    // and its broadcast.
    refused("Ethernet, a 31-bit mask", "Ethernet", {"16.1=1"}, {"chkDHCP=0", "ipMask=255.255.255.254"}, "Маска");
    refused("WiFi, a 31-bit mask", "WiFi", {}, {"chkDHCP=0", "ipMask=255.255.255.254"}, "Маска");
    refused("Ethernet, the network's own address", "Ethernet", {"16.1=1"}, {"chkDHCP=0", "ipStatic=192.168.1.0"},
            "IP адрес");
    refused("Ethernet, a gateway on another network", "Ethernet", {"16.1=1"}, {"chkDHCP=0", "ipGateway=10.0.0.1"}, "Шлюз");
    refused("RNDIS, a multicast address", "RNDIS", {}, {"ipStatic=239.1.1.1"}, "IP адрес");
    // No gateway, and no DNS server, is what 0.0.0.0 says there: the register reaches its own network only.
    QTest::newRow("Ethernet, static, no gateway")
        << "Ethernet" << QStringList{"16.1=0"} << address + QStringList{"chkDHCP=0", "ipGateway=0.0.0.0"}
        << QStringList{"write 21.1.3 := 1", "write 21.1.6 := 0", "write 16.1.1 := 1", "write 16.1.3 := 192",
                       "write 16.1.4 := 168", "write 16.1.5 := 1", "write 16.1.6 := 10", "write 16.1.7 := 0",
                       "write 16.1.8 := 0", "write 16.1.9 := 0", "write 16.1.10 := 0", "write 16.1.11 := 255",
                       "write 16.1.12 := 255", "write 16.1.13 := 255", "write 16.1.14 := 0", "write 21.1.4 := 7790",
                       "write 21.1.9 := 0", "call Disconnect"}
        << "" << ethernetDone << "TfmCheckEthernet" << "";
    QTest::newRow("WiFi, static, no gateway and no DNS server")
        << "WiFi" << QStringList{"22.1=0"}
        << wifi + QStringList{"chkDHCP=0", "ipStatic=192.168.0.5", "ipGateway=0.0.0.0", "ipDNS=0.0.0.0"}
        << QStringList{"write 21.1.3 := 1", "write 21.1.6 := 1", "write 21.1.7 := \"Офис\"", "write 21.1.8 := \"пароль\"",
                       "write 22.1.1 := 1", "write 22.1.2 := \"192.168.0.5\"", "write 22.1.3 := \"255.255.255.0\"",
                       "write 22.1.4 := \"0.0.0.0\"", "write 22.1.5 := \"0.0.0.0\"", "write 21.1.9 := 0",
                       "write 21.1.4 := 7791", "call Disconnect"}
        << "" << wifiDone << "TfmOFDExchangeState" << "";

    // The widest and the narrowest masks a network of hosts can have.
    QTest::newRow("Ethernet, static, a 30-bit mask")
        << "Ethernet" << QStringList{"16.1=0"}
        << QStringList{"chkDHCP=0", "ipStatic=192.168.1.9", "ipGateway=192.168.1.10", "ipMask=255.255.255.252",
                       "edtTCPPort=7790"}
        << QStringList{"write 21.1.3 := 1", "write 21.1.6 := 0", "write 16.1.1 := 1", "write 16.1.3 := 192",
                       "write 16.1.4 := 168", "write 16.1.5 := 1", "write 16.1.6 := 9", "write 16.1.7 := 192",
                       "write 16.1.8 := 168", "write 16.1.9 := 1", "write 16.1.10 := 10", "write 16.1.11 := 255",
                       "write 16.1.12 := 255", "write 16.1.13 := 255", "write 16.1.14 := 252", "write 21.1.4 := 7790",
                       "write 21.1.9 := 0", "call Disconnect"}
        << "" << ethernetDone << "TfmCheckEthernet" << "";
    QTest::newRow("WiFi, static, a 1-bit mask")
        << "WiFi" << QStringList{"22.1=0"} << wifi + QStringList{"chkDHCP=0", "ipStatic=192.168.0.5", "ipMask=128.0.0.0"}
        << QStringList{"write 21.1.3 := 1", "write 21.1.6 := 1", "write 21.1.7 := \"Офис\"", "write 21.1.8 := \"пароль\"",
                       "write 22.1.1 := 1", "write 22.1.2 := \"192.168.0.5\"", "write 22.1.3 := \"128.0.0.0\"",
                       "write 22.1.4 := \"192.168.0.1\"", "write 22.1.5 := \"192.168.0.2\"", "write 21.1.9 := 0",
                       "write 21.1.4 := 7791", "call Disconnect"}
        << "" << wifiDone << "TfmOFDExchangeState" << "";
    // An octet is read as its number whatever zeros lead it, and written as that number; one past 255 is
    // refused, never read as another address.
    QTest::newRow("Ethernet, static, octets with leading zeros")
        << "Ethernet" << QStringList{"16.1=0"}
        << QStringList{"chkDHCP=0", "ipStatic=192.168.001.010", "ipGateway=192.168.001.001", "ipMask=255.255.255.000",
                       "edtTCPPort=7790"}
        << QStringList{"write 21.1.3 := 1", "write 21.1.6 := 0", "write 16.1.1 := 1"} + octetsWritten
               + QStringList{"write 21.1.4 := 7790", "write 21.1.9 := 0", "call Disconnect"}
        << "" << ethernetDone << "TfmCheckEthernet" << "";
    QTest::newRow("WiFi, static, octets with leading zeros")
        << "WiFi" << QStringList{"22.1=0"}
        << wifi + QStringList{"chkDHCP=0", "ipStatic=192.168.000.005", "ipGateway=192.168.0.01", "ipDNS=008.008.004.004"}
        << QStringList{"write 21.1.3 := 1", "write 21.1.6 := 1", "write 21.1.7 := \"Офис\"", "write 21.1.8 := \"пароль\"",
                       "write 22.1.1 := 1", "write 22.1.2 := \"192.168.0.5\"", "write 22.1.3 := \"255.255.255.0\"",
                       "write 22.1.4 := \"192.168.0.1\"", "write 22.1.5 := \"8.8.4.4\"", "write 21.1.9 := 0",
                       "write 21.1.4 := 7791", "call Disconnect"}
        << "" << wifiDone << "TfmOFDExchangeState" << "";
    // An octet of 256 is refused and not wrapped to 0.
    QTest::newRow("RNDIS, an octet of 256")
        << "RNDIS" << QStringList{"16.1=0"} << address + QStringList{"ipStatic=256.168.1.10"} << QStringList()
        << "Некорректное значение в поле \"IP адрес\"" << "" << "" << "";
    QTest::newRow("RNDIS, octets with leading zeros: the link check's address")
        << "RNDIS" << QStringList{"16.1=0"} << address + QStringList{"ipStatic=192.168.01.010"}
        << QStringList{"write 21.1.3 := 1", "write 21.1.6 := 0", "write 16.1.1 := 1"} + octetsWritten
               + QStringList{"write 21.1.4 := 7790", "write 21.1.9 := 1", "call Disconnect"}
        << "" << "Настройки RNDIS успешно записаны.\r\nПерезагрузите устройство и нажмите \"ОК\"" << "TfmCheckRNDIS"
        << "192.168.1.10:7790";

    // Every input is read before the first write: a port that is no integer leaves the register as it was.
    QTest::newRow("Ethernet, empty port") << "Ethernet" << QStringList() << address + QStringList{"chkDHCP=0", "edtTCPPort="}
                                          << QStringList() << "\"\" не является целым числом" << "" << "" << "";
    // 99999999999 exceeds the integer range, so it fails as a non-integer before the 1..65535
    // range check.
    QTest::newRow("RNDIS, port past an integer") << "RNDIS" << QStringList() << QStringList{"edtTCPPort=99999999999"}
                                                 << QStringList() << "\"99999999999\" не является целым числом" << "" << ""
                                                 << "";
    // The port is read after a valid address, so its error and not the address's is the one
    // expected.
    QTest::newRow("WiFi, empty port") << "WiFi" << QStringList()
                                      << wifi + QStringList{"chkDHCP=0", "ipStatic=192.168.0.5", "edtTCPPort="}
                                      << QStringList() << "\"\" не является целым числом" << "" << "" << "";
    // A port is 1..65535: anything else is refused before the first write, so the register keeps its
    // settings rather than restart on half of them.
    for (const char *kind : {"Ethernet", "RNDIS", "WiFi"}) {
        // addRow puts the kind into each row name, giving three rows per case.
        QTest::addRow("%s, port 0", kind) << kind << QStringList() << QStringList{"edtTCPPort=0"} << QStringList()
                                          << "Некорректное значение в поле \"Порт\"" << "" << "" << "";
        QTest::addRow("%s, port 65536", kind) << kind << QStringList() << QStringList{"edtTCPPort=65536"} << QStringList()
                                              << "Некорректное значение в поле \"Порт\"" << "" << "" << "";
        // "77a" fails the integer parse and not the range check, so the integer message is
        // expected.
        QTest::addRow("%s, a letter in the port", kind) << kind << QStringList() << QStringList{"edtTCPPort=77a"}
                                                        << QStringList() << "\"77a\" не является целым числом" << "" << ""
                                                        << "";
    }
    // 65535 is the top of the range and is written unchanged.
    QTest::newRow("Ethernet, port 65535")
        << "Ethernet" << QStringList{"16.1=1"} << QStringList{"chkDHCP=1", "edtTCPPort=65535"}
        << QStringList{"write 21.1.3 := 1", "write 21.1.6 := 0", "write 16.1.1 := 0", "write 21.1.4 := 65535",
                       "write 21.1.9 := 0", "call Disconnect"}
        << "" << ethernetDone << "TfmCheckEthernet" << "";
}

// Runs one writes_data row: fill the page, press Next, and compare each outcome.
void TestNetParamsPages::writes()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, tables);
    QFETCH(QStringList, controls);
    QFETCH(QStringList, written);
    QFETCH(QString, error);
    QFETCH(QString, box);
    QFETCH(QString, next);
    QFETCH(QString, controllerLink);
    TNetFixture f;
    // Tables are preset before the page exists, so FormShow's reading reflects the row.
    PresetTables(tables);
    const std::unique_ptr<TParamPage> page = MakePage(kind);
    page->FormShow();
    // Controls are filled after FormShow, so the row's values override what FormShow showed.
    SetControls(page.get(), controls);
    // Clearing the recorder leaves out the Disconnect that FormShow records, so the protocol holds
    // only what Next does.
    Emulator().Recorder().Clear();
    // ErrorOf runs Next and returns the caught error text, empty when Next completes.
    QCOMPARE(ErrorOf([&] { page->Next(); }), error);
    QCOMPARE(WizardRegister::Protocol(), written);
    // A success shows exactly one information message and a refusal shows none.
    QCOMPARE(f.Boxes.Informations.size(), box.isEmpty() ? 0 : 1);
    if (!box.isEmpty())
        QVERIFY(f.Boxes.Informations.first().endsWith(QStringLiteral(": ") + box));
    // Refused rows expect the default class from PageNamed(""), since the next page is not set.
    QCOMPARE(Controller().NextPageClass, PageNamed(next));
    // An empty controller IP gives an empty link whatever the port, so only rows that set the IP
    // compare a port.
    const QString link = Controller().IP.isEmpty() ? QString() : Controller().IP + u':' + QString::number(Controller().TCPPort);
    QCOMPARE(link, controllerLink);
}

// The register refuses a write: the writes before it stay (nothing the page could check beforehand), and
// the control is let go all the same.
void TestNetParamsPages::registerRefusalKeepsTheWritesBeforeIt()
{
    // Uses the Ethernet page with DHCP on, whose first four writes are known from writes_data.
    TNetFixture f;
    TfmEthernetParams page;
    page.FormShow();
    SetControls(&page, {"chkDHCP=1", "edtTCPPort=7790"});
    Emulator().Recorder().Clear();
    // Results are consumed one per WriteTable: the first three succeed and the fourth, the port in
    // 21.1.4, returns code 51.
    Emulator().Script().QueueResults(TTarvinMethod::WriteTable, {{0, {}}, {0, {}}, {0, {}}, {51, {}}});
    QCOMPARE(ErrorOf([&] { page.Next(); }), "Ошибка 51, Некорректные параметры в команде");
    // The refused write appears with "= 51", 21.1.9 is never written, and Disconnect is still
    // called.
    QCOMPARE(WizardRegister::Protocol(), QStringList({"write 21.1.3 := 1", "write 21.1.6 := 0", "write 16.1.1 := 0",
                                                      "write 21.1.4 := 7790 = 51", "call Disconnect"}));
    // No success message appears after a refused write.
    QVERIFY(f.Boxes.Informations.isEmpty());
}

// Registers the class with the test runner; the .moc include is needed because the class with
// Q_OBJECT is declared in this .cpp file.
REGISTER_TEST(TestNetParamsPages)
#include "tst_fmuNetParams.moc"
