/*
 * Tests the "ЛУ" page, which manages the driver's logical devices. TLogicDevicePage types a fixed
 * set of values into the page, AddTwoDevices puts two devices straight into the driver and clears
 * the recorder, and Params holds the property lines the page writes for those typed values. The
 * row test crosses every button with success and a queued failure and compares the shown fields
 * with either the driver's properties or the typed values. Other tests walk numbering,
 * enumeration, activation and deletion, a port of 0, and the computer-browse dialog.
 */
#include "Emulator.h"
#include "EmulatorScript.h"
#include "PageHarness.h"
#include "ServicePages.h"
#include "TestRegistry.h"
#include "bench/core/CompName.h"
#include "bench/core/untDriver.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>

namespace {

struct TLogicDevicePage : TPageHarness
{
    TLogicDevicePage() : TPageHarness(ServicePageGroups(), QStringLiteral("ЛУ")) {}

    // These values differ from both devices AddTwoDevices adds; COM3 and 19200 appear in Params as
    // LDComNumber 3 and LDBaudrate 3.
    void Type()
    {
        SetText(QStringLiteral("edtLDName"), QStringLiteral("Касса 1"));
        Spin("seLDNumber")->setValue(2);
        SetText(QStringLiteral("cbComNumber"), QStringLiteral("COM3"));
        SetText(QStringLiteral("cbBaudRate"), QStringLiteral("19200"));
        Spin("seTimeout")->setValue(150);
        SetText(QStringLiteral("edtComputerName"), QStringLiteral("localhost"));
        Spin("seLDIndex")->setValue(1);
    }
    // Looks the spin box up by object name; a wrong name gives null.
    QSpinBox *Spin(const char *name) const { return Page()->findChild<QSpinBox *>(QLatin1String(name)); }
    // The combo's index plus one is compared with LDComNumber, so index 0 stands for COM1.
    QComboBox *Ports() const { return Page()->findChild<QComboBox *>(QStringLiteral("cbComNumber")); }
};

// Two devices the driver keeps: 1 "Первое" on COM1 and 2 "Второе" on COM5.
void AddTwoDevices()
{
    TDriver &d = Driver();
    d.LDName = QStringLiteral("Первое");
    d.LDComNumber = 1;
    // The driver numbers devices itself: these two get 1 and 2, so the next added one gets 3.
    QCOMPARE(d.AddLD(), 0);
    d.LDName = QStringLiteral("Второе");
    d.LDComNumber = 5;
    // Baudrate 6 is shown as 115200, and timeout 300 becomes the connection's Timeout once device
    // 2 is active.
    d.LDBaudrate = 6;
    d.LDTimeout = 300;
    QCOMPARE(d.AddLD(), 0);
    // Clearing the recorder leaves only the page's own lines for the tests to compare.
    Emulator().Recorder().Clear();
}

// The order the page writes its fields; LDNumber is absent because adding takes the number from
// the driver.
const QStringList Params{"set LDName := \"Касса 1\"", "set LDBaudrate := 3", "set LDComNumber := 3",
                         "set LDComputerName := \"localhost\"", "set LDTimeout := 150"};

} // namespace

// The page "ЛУ": the driver's logical devices.
class TestLogicDevicePage : public QObject
{
    Q_OBJECT

private slots:
    void buttonsWriteCallAndRefresh_data();
    void buttonsWriteCallAndRefresh();
    void devicesAreListedAndTheActiveOneConnects();
    void portZeroSelectsNothing();
    void browseFillsTheNameOnlyWhenConfirmed();
};

void TestLogicDevicePage::buttonsWriteCallAndRefresh_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("record");
    QTest::addColumn<bool>("refresh");
    QTest::addColumn<bool>("fail");
    QTest::addColumn<int>("method");
    using M = TTarvinMethod;
    // Buttons that target one device are preceded by the number 2 that Type puts in the spin box.
    const auto number = QStringList{"set LDNumber := 2"};
    const struct
    {
        const char *Caption;
        M Method;
        QStringList Record;
        bool Refresh;
    } rows[] = {
        {"Добавить ЛУ", M::AddLD, Params + QStringList{"call AddLD"}, true},
        {"Удалить ЛУ", M::DeleteLD, number + QStringList{"call DeleteLD"}, true},
        {"Установить параметры ЛУ", M::SetParamLD, number + Params + QStringList{"call SetParamLD"}, false},
        {"Получить параметры ЛУ", M::GetParamLD, number + QStringList{"call GetParamLD"}, true},
        {"Установить активное ЛУ", M::SetActiveLD, number + QStringList{"call SetActiveLD"}, true},
        {"Получить активное ЛУ", M::GetActiveLD, {"call GetActiveLD"}, true},
        {"Количество ЛУ", M::GetCountLD, {"call GetCountLD"}, true},
        {"Перечислить ЛУ", M::EnumLD, {"set LDIndex := 1", "call EnumLD"}, true},
    };
    // Each of the 8 buttons runs twice, with and without a failure, giving 16 rows.
    for (const auto &row : rows)
        for (const bool fail : {false, true})
            QTest::addRow("%s%s", row.Caption, fail ? ", failing" : "") << QString::fromUtf8(row.Caption)
                                                                        << row.Record << row.Refresh << fail << int(row.Method);
}

// No handler stops on a result: all but "Установить параметры ЛУ" show the driver's properties after
// the call, also after a failure; that one keeps what was typed.
void TestLogicDevicePage::buttonsWriteCallAndRefresh()
{
    QFETCH(QString, caption);
    QFETCH(QStringList, record);
    QFETCH(bool, refresh);
    QFETCH(bool, fail);
    QFETCH(int, method);
    TLogicDevicePage h;
    AddTwoDevices();
    // Device 1 is made active so that reading the active device has something to return.
    Driver().LDNumber = 1;
    QCOMPARE(Driver().SetActiveLD(), 0);
    Emulator().Recorder().Clear();
    h.Type();
    // "-" is no count the driver can give, so a refreshed field shows the driver's count in its
    // place.
    h.SetText(QStringLiteral("edtLDCount"), QStringLiteral("-"));
    if (fail)
        h.Script().QueueResults(TTarvinMethod(method), {{-20, {}}});
    QVERIFY(h.Press(caption));
    QCOMPARE(h.Record(TPageHarness::TResults::Without), record);
    QCOMPARE(h.LastResult() != 0, fail);
    TDriver &d = Driver();
    const QStringList shown{h.Text("edtLDName"), h.Text("edtLDCount"), h.Text("edtComputerName"),
                            QString::number(h.Spin("seLDNumber")->value()), QString::number(h.Ports()->currentIndex() + 1)};
    const QStringList driver{d.LDName(), QString::number(d.LDCount()), d.LDComputerName(), QString::number(d.LDNumber()),
                             QString::number(d.LDComNumber())};
    const QStringList typed{"Касса 1", "-", "localhost", "2", "3"};
    QCOMPARE(shown, refresh ? driver : typed);
    QVERIFY(h.Boxes().Errors.isEmpty());
    QVERIFY(h.ButtonsEnabled());
}

// The driver gives numbers, lists its devices by index, and the active one's settings become the
// connection's; an unknown number is refused and the page still shows the count.
void TestLogicDevicePage::devicesAreListedAndTheActiveOneConnects()
{
    TLogicDevicePage h;
    AddTwoDevices();
    h.Type();
    QVERIFY(h.Press(QStringLiteral("Добавить ЛУ")));
    QCOMPARE(h.Spin("seLDNumber")->value(), 3);
    QCOMPARE(h.Text("edtLDCount"), QStringLiteral("3"));

    h.Spin("seLDIndex")->setValue(1);
    QVERIFY(h.Press(QStringLiteral("Перечислить ЛУ")));
    QCOMPARE(h.Text("edtLDName"), QStringLiteral("Второе"));
    QCOMPARE(h.Text("cbComNumber"), QStringLiteral("COM5"));
    QCOMPARE(h.Text("cbBaudRate"), QStringLiteral("115200"));

    // Index 1 was the second device, so indices start at 0; the refresh put its number 2 in the
    // spin box, and activating it copies COM5 and 300 into the connection.
    QVERIFY(h.Press(QStringLiteral("Установить активное ЛУ")));
    QCOMPARE(h.LastResult(), 0);
    QCOMPARE(Driver().ComNumber(), 5);
    QCOMPARE(Driver().Timeout(), 300);
    h.Spin("seLDNumber")->setValue(1);
    QVERIFY(h.Press(QStringLiteral("Получить активное ЛУ")));
    QCOMPARE(h.Spin("seLDNumber")->value(), 2);

    // The spin box still holds 2, so the active device is deleted and the count drops from 3 to 2.
    QVERIFY(h.Press(QStringLiteral("Удалить ЛУ")));
    QCOMPARE(h.Text("edtLDCount"), QStringLiteral("2"));
    QVERIFY(h.Press(QStringLiteral("Получить параметры ЛУ")));
    // Number 2 no longer exists, and neither does the active device; index 2 lies past the two
    // left; all three give -20.
    QCOMPARE(h.LastResult(), -20);
    QVERIFY(h.Press(QStringLiteral("Получить активное ЛУ")));
    QCOMPARE(h.LastResult(), -20);
    h.Spin("seLDIndex")->setValue(2);
    QVERIFY(h.Press(QStringLiteral("Перечислить ЛУ")));
    QCOMPARE(h.LastResult(), -20);
    QCOMPARE(h.Text("edtLDCount"), QStringLiteral("2"));
}

void TestLogicDevicePage::portZeroSelectsNothing()
{
    TLogicDevicePage h;
    h.Type();
    // After the refresh, port 0 leaves the combo with no selection, index -1, rather than the
    // first port.
    Driver().LDComNumber = 0;
    QVERIFY(h.Press(QStringLiteral("Количество ЛУ")));
    QCOMPARE(h.Ports()->currentIndex(), -1);
}

void TestLogicDevicePage::browseFillsTheNameOnlyWhenConfirmed()
{
    TLogicDevicePage h;
    h.Type();
    QString offered = QStringLiteral("-");
    bool confirm = false;
    // The stub records the name it is offered, overwrites it, and confirms only when allowed and
    // with the expected title.
    SetBrowseComputerDialog([&](QWidget *, QString &name, const QString &title) {
        offered = name;
        name = QStringLiteral("SERVER");
        return confirm && title == QStringLiteral("Укажите имя компьютера");
    });
    QVERIFY(h.Press(QStringLiteral("...")));
    QCOMPARE(h.Text("edtComputerName"), QStringLiteral("localhost"));
    // The field held "localhost", yet the dialog was offered an empty name.
    QCOMPARE(offered, QString());
    confirm = true;
    QVERIFY(h.Press(QStringLiteral("...")));
    // The stub is reset before the checks, since a failing QCOMPARE returns and would leave it set
    // for later tests.
    SetBrowseComputerDialog({});
    QCOMPARE(h.Text("edtComputerName"), QStringLiteral("SERVER"));
    // Browsing sets no driver property and calls no driver method.
    QCOMPARE(h.Record(), QStringList());
}

REGISTER_TEST(TestLogicDevicePage)

#include "tst_fmuLogicDevice.moc"
