#include "Clock.h"
#include "DriverHold.h"
#include "Emulator.h"
#include "EmulatorScript.h"
#include "PageHarness.h"
#include "ServicePages.h"
#include "TestRegistry.h"
#include "bench/core/CompName.h"
#include "bench/core/untDriver.h"

#include <QComboBox>
#include <QHostInfo>
#include <QPushButton>
#include <QTest>

namespace {

struct TPrintServerPage : TPageHarness
{
    TPrintServerPage() : TPageHarness(ServicePageGroups(), QStringLiteral("Сервер печати")) {}

    void Type(const QString &computer, const QString &port)
    {
        SetText(QStringLiteral("edtComputerName"), computer);
        SetText(QStringLiteral("cbCOMNumber"), port);
    }
    // The page shown again, as when the user comes back to its tab.
    void Reshow()
    {
        Page()->hide();
        Page()->show();
    }
    // Presses the button with that port chosen; the method's result.
    int Result(const QString &caption, const QString &port)
    {
        SetText(QStringLiteral("cbCOMNumber"), port);
        [&] { QVERIFY(Press(caption)); }();
        return LastResult();
    }
};

// Another program's driver on the same computer.
struct TOtherDriver
{
    explicit TOtherDriver(int comNumber) { Driver.ComNumber = comNumber; }
    TTarvin Driver;
};

} // namespace

// The page "Сервер печати": the driver's print server and the bench's driver object.
class TestPrintServerPage : public QObject
{
    Q_OBJECT

private slots:
    void buttonsWriteAndCall_data();
    void buttonsWriteAndCall();
    void serverAnswersUnderThisComputersNameOnly_data();
    void serverAnswersUnderThisComputersNameOnly();
    void portsAreLockedAndTheAdministratorFreesThem();
    void showingReadsOnlyADriverThatExists();
    void deletedDriverIsMadeAfreshByTheNextAction();
    void creationFailureIsShown();
    void deleteIsRefusedWhileAPageLoopRuns();
    void browseFillsTheName();
};

void TestPrintServerPage::buttonsWriteAndCall_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("record");
    QTest::addColumn<bool>("fail");
    QTest::addColumn<int>("method");
    using M = TTarvinMethod;
    const struct
    {
        const char *Caption;
        M Method;
        QStringList Record;
    } rows[] = {
        {"Подключиться к серверу", M::ServerConnect, {"set ComputerName := \"localhost\"", "call ServerConnect"}},
        {"Отключиться от сервера", M::ServerDisconnect, {"call ServerDisconnect"}},
        {"Занять порт", M::LockPort, {"set ComNumber := 2", "call LockPort"}},
        {"Освободить порт", M::UnlockPort, {"call UnlockPort"}},
        {"Освободить порт (администратор)", M::AdminUnlockPort, {"call AdminUnlockPort"}},
        {"Освободить порты (администратор)", M::AdminUnlockPorts, {"call AdminUnlockPorts"}},
    };
    for (const auto &row : rows)
        for (const bool fail : {false, true})
            QTest::addRow("%s%s", row.Caption, fail ? ", failing" : "")
                << QString::fromUtf8(row.Caption) << row.Record << fail << int(row.Method);
}

// No handler stops on a result or shows one: the page keeps what was typed, whatever the answer.
void TestPrintServerPage::buttonsWriteAndCall()
{
    QFETCH(QString, caption);
    QFETCH(QStringList, record);
    QFETCH(bool, fail);
    QFETCH(int, method);
    TPrintServerPage h;
    Driver().ComputerName = QStringLiteral("localhost");
    QCOMPARE(Driver().ServerConnect(), 0);
    Emulator().Recorder().Clear();
    h.Type(QStringLiteral("localhost"), QStringLiteral("COM2"));
    if (fail)
        h.Script().QueueResults(TTarvinMethod(method), {{-1, {}}});
    QVERIFY(h.Press(caption));
    QCOMPARE(h.Record(TPageHarness::TResults::Without), record);
    QCOMPARE(h.LastResult(), fail ? -1 : 0);
    QCOMPARE(h.Text("edtComputerName"), QStringLiteral("localhost"));
    QCOMPARE(h.Text("cbCOMNumber"), QStringLiteral("COM2"));
    QVERIFY(h.Boxes().Errors.isEmpty());
    QVERIFY(h.ButtonsEnabled());
}

void TestPrintServerPage::serverAnswersUnderThisComputersNameOnly_data()
{
    QTest::addColumn<QString>("computer");
    QTest::addColumn<int>("result");
    QTest::addColumn<QList<int>>("waits");
    QTest::newRow("localhost") << QStringLiteral("LocalHost") << 0 << QList<int>();
    QTest::newRow("this computer") << QHostInfo::localHostName() << 0 << QList<int>();
    QTest::newRow("another computer") << QStringLiteral("KASSA-7") << -1 << QList<int>{500};
    QTest::newRow("no name") << QString() << -1 << QList<int>{500};
}

// Only this computer runs a server; another name is given up after the driver's wait. Disconnecting
// needs a connection.
void TestPrintServerPage::serverAnswersUnderThisComputersNameOnly()
{
    QFETCH(QString, computer);
    QFETCH(int, result);
    QFETCH(QList<int>, waits);
    TPrintServerPage h;
    QList<int> waited;
    SetSleepFunction([&](int ms) { waited << ms; });
    h.Type(computer, QStringLiteral("COM1"));
    const int connected = h.Result(QStringLiteral("Подключиться к серверу"), QStringLiteral("COM1"));
    SetSleepFunction({});
    QCOMPARE(connected, result);
    QCOMPARE(waited, waits);
    QCOMPARE(h.Result(QStringLiteral("Отключиться от сервера"), QStringLiteral("COM1")), result == 0 ? 0 : -30);
    QCOMPARE(Driver().ResultCodeDescription(), result == 0 ? QStringLiteral("Ошибок нет") : QStringLiteral("Нет подключения к серверу"));
}

// The page's driver holds its port against other programs until it frees it; the administrator frees
// one port, or all, whoever holds them, and only through the server.
void TestPrintServerPage::portsAreLockedAndTheAdministratorFreesThem()
{
    TPrintServerPage h;
    TOtherDriver other(2);
    const QString admin = QStringLiteral("Освободить порт (администратор)");
    QCOMPARE(h.Result(admin, QStringLiteral("COM2")), -30);

    QCOMPARE(h.Result(QStringLiteral("Занять порт"), QStringLiteral("COM2")), 0);
    QCOMPARE(other.Driver.LockPort(), -2);
    QCOMPARE(h.Result(QStringLiteral("Освободить порт"), QStringLiteral("COM2")), 0);
    QCOMPARE(other.Driver.LockPort(), 0);
    QCOMPARE(h.Result(QStringLiteral("Занять порт"), QStringLiteral("COM2")), -2);
    QCOMPARE(h.Result(QStringLiteral("Занять порт"), QStringLiteral("COM256")), -3);

    h.Type(QStringLiteral("localhost"), QStringLiteral("COM2"));
    QCOMPARE(h.Result(QStringLiteral("Подключиться к серверу"), QStringLiteral("COM2")), 0);
    QCOMPARE(h.Result(QStringLiteral("Занять порт"), QStringLiteral("COM2")), -2);
    QCOMPARE(h.Result(admin, QStringLiteral("COM2")), 0);
    QCOMPARE(h.Result(QStringLiteral("Занять порт"), QStringLiteral("COM2")), 0);

    TOtherDriver third(3);
    QCOMPARE(third.Driver.LockPort(), 0);
    QCOMPARE(h.Result(QStringLiteral("Освободить порты (администратор)"), QStringLiteral("COM2")), 0);
    other.Driver.ComNumber = 3;
    QCOMPARE(other.Driver.LockPort(), 0);
    other.Driver.ComNumber = 2;
    QCOMPARE(other.Driver.LockPort(), 0);
}

// Showing the page fills its fields from the driver's computer and port, but never makes the driver
// object; port 0 selects nothing.
void TestPrintServerPage::showingReadsOnlyADriverThatExists()
{
    TPrintServerPage h;
    h.Type(QStringLiteral("typed"), QStringLiteral("COM7"));
    h.Reshow();
    QVERIFY(!DriverExists());
    QCOMPARE(h.Text("edtComputerName"), QStringLiteral("typed"));

    Driver().ComputerName = QStringLiteral("KASSA-1");
    Driver().ComNumber = 4;
    h.Reshow();
    QCOMPARE(h.Text("edtComputerName"), QStringLiteral("KASSA-1"));
    QCOMPARE(h.Text("cbCOMNumber"), QStringLiteral("COM4"));
    Driver().ComNumber = 0;
    h.Reshow();
    QCOMPARE(h.Page()->findChild<QComboBox *>(QStringLiteral("cbCOMNumber"))->currentIndex(), -1);
}

// "Удалить драйвер" frees the object: the next action makes a new control, without the old one's
// server connection and port lock, while what the driver keeps for every control stays.
void TestPrintServerPage::deletedDriverIsMadeAfreshByTheNextAction()
{
    TPrintServerPage h;
    QVERIFY(h.Press(QStringLiteral("Создать драйвер")));
    QVERIFY(DriverExists());
    QCOMPARE(h.Record(), QStringList());
    Driver().LDName = QStringLiteral("Касса");
    QCOMPARE(Driver().AddLD(), 0);
    h.Type(QStringLiteral("localhost"), QStringLiteral("COM2"));
    QCOMPARE(h.Result(QStringLiteral("Подключиться к серверу"), QStringLiteral("COM2")), 0);
    QCOMPARE(h.Result(QStringLiteral("Занять порт"), QStringLiteral("COM2")), 0);

    QVERIFY(h.Press(QStringLiteral("Удалить драйвер")));
    QVERIFY(!DriverExists());
    TOtherDriver other(2);
    QCOMPARE(other.Driver.LockPort(), 0);
    QCOMPARE(h.Result(QStringLiteral("Отключиться от сервера"), QStringLiteral("COM2")), -30);
    QCOMPARE(Emulator().Recorder().Lines(TCallRecorder::TKind::Call).last(), QStringLiteral("c3 call ServerDisconnect = -30"));
    QCOMPARE(Driver().GetCountLD(), 0);
    QCOMPARE(Driver().LDCount(), 1);
}

// Clicked without the harness's press, which makes the object first.
void TestPrintServerPage::creationFailureIsShown()
{
    TPrintServerPage h;
    QPushButton *create = h.Button(QStringLiteral("Создать драйвер"));
    h.Script().FailCreation(QStringLiteral("Класс не зарегистрирован"));
    create->click();
    QCOMPARE(h.Boxes().Errors, QStringList{"Ошибка создания объекта драйвера: Класс не зарегистрирован"});
    QVERIFY(!DriverExists());
    h.Script().Clear();
    create->click();
    QVERIFY(DriverExists());
    QVERIFY(h.ButtonsEnabled());
}

// A loop of another page that lets window messages run keeps using the object between its calls.
void TestPrintServerPage::deleteIsRefusedWhileAPageLoopRuns()
{
    TPrintServerPage h;
    Driver();
    TPage looping;
    DriverHold().Join(&looping, [] {});
    QVERIFY(h.Press(QStringLiteral("Удалить драйвер")));
    DriverHold().Leave(&looping);
    QVERIFY(DriverExists());
    QCOMPARE(h.Boxes().Errors,
             QStringList{"Драйвер занят: остановите операцию на другой странице, затем удалите драйвер."});
    QVERIFY(h.Press(QStringLiteral("Удалить драйвер")));
    QVERIFY(!DriverExists());
}

void TestPrintServerPage::browseFillsTheName()
{
    TPrintServerPage h;
    SetBrowseComputerDialog([](QWidget *, QString &name, const QString &title) {
        name = QStringLiteral("SERVER");
        return title == QStringLiteral("Укажите имя компьютера");
    });
    QVERIFY(h.Press(QStringLiteral("...")));
    SetBrowseComputerDialog({});
    QCOMPARE(h.Text("edtComputerName"), QStringLiteral("SERVER"));
    QCOMPARE(h.Record(), QStringList());
}

REGISTER_TEST(TestPrintServerPage)

#include "tst_fmuPrintServer.moc"
