/*
 * Drives the Связь and Поиск устройства pages through TPageHarness. TConnectionPage sets spin
 * boxes by value and other fields by text, and reads spin values and the connection check box. The
 * tests check which properties each button writes before its call, and that fields are read back
 * from the driver only after a successful call. They also check that the check box mirrors the
 * driver without writing to it, how the TCP port code maps to the port sent, that the page can be
 * shown with no driver object, and what the device search writes to the memo.
 */
#include "Emulator.h"
#include "EmulatorScript.h"
#include "PageHarness.h"
#include "ServicePages.h"
#include "TestRegistry.h"
#include "bench/core/untDriver.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>

namespace {

struct TConnectionPage : TPageHarness
{
    TConnectionPage() : TPageHarness(ServicePageGroups(), QStringLiteral("Связь")) {}

    void Set(const TFields &fields)
    {
        // Spin boxes take the text as an integer value; any other control goes through SetText.
        for (const auto &[name, text] : fields) {
            if (auto *spin = Page()->findChild<QSpinBox *>(name))
                spin->setValue(text.toInt());
            else
                SetText(name, text);
        }
    }
    int Spin(const char *name) const { return Page()->findChild<QSpinBox *>(QLatin1String(name))->value(); }
    QCheckBox *Connected() const { return Page()->findChild<QCheckBox *>(QStringLiteral("chkConnected")); }
};

} // namespace


// The pages "Связь" and "Поиск устройства": the driver's link and its search for the register.
class TestConnectionPages : public QObject
{
    Q_OBJECT

private slots:
    void buttonsWriteThenCallThenShowTheLink_data();
    void buttonsWriteThenCallThenShowTheLink();
    void exchangeParametersReadBackOnlyOnSuccess();
    void linkStateFollowsTheDriverAndTheUsersClick();
    void tcpFieldsOnlyForTheSocketButAlwaysSent();
    void showingThePageMakesNoDriver();
    void findDeviceTells_data();
    void findDeviceTells();
};

void TestConnectionPages::buttonsWriteThenCallThenShowTheLink_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<TFields>("fields");
    QTest::addColumn<QStringList>("record");
    // One set of field values is shared by every row, so each row shows which of them its button
    // writes.
    const TFields link{{"cbCOMNumber", "COM3"}, {"cbBaudRate", "38400"}, {"seTimeout", "250"}, {"seTCPPortCode", "30"},
                       {"cbPortNumber", "USB"}, {"seConnectionTimeout", "700"}};
    // COM3 goes out as 3 and 38400 as 4, its combo index; port code 30 goes out as 4158, which is
    // 4128 plus the code. Connecting writes no PortNumber.
    QTest::newRow("connect: no interface") << "Установить связь" << link
        << QStringList{"set ComNumber := 3", "set BaudRate := 4", "set Timeout := 250", "set TCPPort := 4158", "call Connect"};
    QTest::newRow("disconnect") << "Разорвать связь" << link << QStringList{"call Disconnect"};
    // USB goes out as PortNumber 2.
    QTest::newRow("set parameters") << "Установить параметры" << link
        << QStringList{"set Timeout := 250", "set BaudRate := 4", "set TCPPort := 4158", "set PortNumber := 2",
                       "call SetExchangeParam"};
    // Getting the parameters writes only the port number.
    QTest::newRow("get parameters") << "Получить параметры" << link << QStringList{"set PortNumber := 2", "call GetExchangeParam"};
    // Each wait writes only the connection timeout.
    QTest::newRow("wait for the link") << "Ожидать подключения" << link
        << QStringList{"set ConnectionTimeout := 700", "call WaitConnection"};
    QTest::newRow("wait for printing") << "Ожидать завершения печати" << link
        << QStringList{"set ConnectionTimeout := 700", "call WaitForPrinting"};
    QTest::newRow("wait for the receipt") << "Ожидать закрытия чека" << link
        << QStringList{"set ConnectionTimeout := 700", "call WaitForCheckClose"};
}

// No handler stops on a result; each ends showing the link.
void TestConnectionPages::buttonsWriteThenCallThenShowTheLink()
{
    QFETCH(QString, caption);
    QFETCH(TFields, fields);
    QFETCH(QStringList, record);
    TConnectionPage h;
    h.Set(fields);
    QVERIFY(h.Press(caption));
    QCOMPARE(h.Record(TPageHarness::TResults::Without), record);
    // Whatever the button, the check box afterwards matches the driver's own link state.
    QCOMPARE(h.Connected()->isChecked(), Driver().Connected());
    QVERIFY(h.Boxes().Errors.isEmpty());
    QVERIFY(h.ButtonsEnabled());
}

void TestConnectionPages::exchangeParametersReadBackOnlyOnSuccess()
{
    TConnectionPage h;
    h.Set({{"seTimeout", "1"}, {"cbBaudRate", "2400"}, {"seTCPPortCode", "0"}});
    // The first read fails with 51, so the fields keep what was typed.
    h.Script().QueueResults(TTarvinMethod::GetExchangeParam, {{51, {}}});
    QVERIFY(h.Press(QStringLiteral("Получить параметры")));
    QCOMPARE(h.Spin("seTimeout"), 1);
    QCOMPARE(h.Text("cbBaudRate"), QStringLiteral("2400"));
    QCOMPARE(h.Spin("seTCPPortCode"), 0);

    QVERIFY(h.Press(QStringLiteral("Получить параметры")));
    QCOMPARE(h.LastResult(), 0);
    QCOMPARE(h.Spin("seTimeout"), Driver().Timeout());
    // The baud rate combo's index is the driver's BaudRate number.
    QCOMPARE(h.Page()->findChild<QComboBox *>(QStringLiteral("cbBaudRate"))->currentIndex(), Driver().BaudRate());
}

// The box shows the driver's state without writing it; the user's click writes it.
void TestConnectionPages::linkStateFollowsTheDriverAndTheUsersClick()
{
    TConnectionPage h;
    h.Set({{"cbBaudRate", "115200"}});
    QVERIFY(h.Press(QStringLiteral("Установить связь")));
    QVERIFY(h.Connected()->isChecked());
    // Clearing the record leaves only what the click itself writes.
    Emulator().Recorder().Clear();
    h.Connected()->click();
    QCOMPARE(h.Record(TPageHarness::TResults::Without), QStringList({"set Connected := False"}));
    QVERIFY(!h.Connected()->isChecked());
    QVERIFY(!Driver().Connected());
    h.Connected()->click();
    QVERIFY(Driver().Connected());
    Driver().Disconnect();
    Emulator().Recorder().Clear();
    // A link dropped without the page shows up after a refresh, which unchecks the box and records
    // no write or call.
    h.Page()->UpdatePage();
    QVERIFY(!h.Connected()->isChecked());
    QCOMPARE(h.Record(), QStringList());
}

void TestConnectionPages::tcpFieldsOnlyForTheSocketButAlwaysSent()
{
    TConnectionPage h;
    auto *code = h.Page()->findChild<QSpinBox *>(QStringLiteral("seTCPPortCode"));
    // The port code is enabled only while TCP socket is the chosen port.
    QVERIFY(!code->isEnabled());
    h.SetText(QStringLiteral("cbPortNumber"), QStringLiteral("TCP socket"));
    QVERIFY(code->isEnabled());
    QVERIFY(h.Page()->findChild<QWidget *>(QStringLiteral("lblTcpPortReal"))->isEnabled());
    h.SetText(QStringLiteral("cbPortNumber"), QStringLiteral("WiFi"));
    QVERIFY(!code->isEnabled());
    // Ports whose middle byte is not 0x03 are shown by their code and come back as another port.
    Driver().TCPPort = 7778;
    // Hiding and showing the page reloads its fields from the driver.
    h.Page()->hide();
    h.Page()->show();
    QCOMPARE(h.Text("edtTCPPortReal"), QStringLiteral("7778"));
    QCOMPARE(code->value(), 0x12);
    QVERIFY(h.Press(QStringLiteral("Установить параметры")));
    // Code 0x12 goes out as 4146, again 4128 plus the code, and not as the 7778 set on the driver.
    QVERIFY(h.Record().contains(QStringLiteral("set TCPPort := 4146")));
}

// Until a button makes the driver object, showing the page and refreshing it change nothing.
void TestConnectionPages::showingThePageMakesNoDriver()
{
    TConnectionPage h;
    // With the driver object freed, hiding, showing and refreshing must not make a new one.
    FreeDriver();
    h.Page()->hide();
    h.Page()->show();
    h.Page()->UpdatePage();
    QVERIFY(!DriverExists());
    // The page still lists 256 COM ports and shows its defaults, COM1 and RS-232.
    QCOMPARE(h.Page()->findChild<QComboBox *>(QStringLiteral("cbCOMNumber"))->count(), 256);
    QCOMPARE(h.Text("cbCOMNumber"), QStringLiteral("COM1"));
    QCOMPARE(h.Text("cbPortNumber"), QStringLiteral("RS-232"));
}

void TestConnectionPages::findDeviceTells_data()
{
    QTest::addColumn<int>("result");
    QTest::addColumn<QStringList>("memo");
    // Only a result of 0 adds the port and speed; 1 and -1 give the same not-found line.
    QTest::newRow("found") << 0 << QStringList{"Устройство найдено.", "Порт: COM1, Скорость: 115200"};
    QTest::newRow("not found") << 1 << QStringList{"Устройство не найдено."};
    QTest::newRow("no link") << -1 << QStringList{"Устройство не найдено."};
}

void TestConnectionPages::findDeviceTells()
{
    QFETCH(int, result);
    QFETCH(QStringList, memo);
    TPageHarness h(ServicePageGroups(), QStringLiteral("Поиск устройства"));
    // The emulator answers 0 by default, so only the other results are queued.
    if (result != 0)
        h.Script().QueueResults(TTarvinMethod::FindDevice, {{result, {}}});
    QVERIFY(h.Press(QStringLiteral("Поиск")));
    QCOMPARE(h.Record(TPageHarness::TResults::Without), QStringList({"call FindDevice"}));
    QCOMPARE(h.Memo(), memo);
    QVERIFY(h.Boxes().Errors.isEmpty());
}

REGISTER_TEST(TestConnectionPages)
#include "tst_fmuConnection.moc"
