/*
 * Tests the page that searches the emulated computer's serial ports for registers, lists what it
 * finds and connects to the entry the user picks. Each test opens a wizard window and reaches the
 * page with two Next clicks. The search runs while the test waits, so results are awaited with
 * QTRY macros for up to 10 seconds, or pulled at once with UpdateView. The driver calls and
 * property writes recorded by the emulator show which ports were tried and how the chosen register
 * was connected. Entries sorts the list so the order of finds does not matter, and Select picks an
 * item by its text prefix.
 */
#include "RegisterHold.h"
#include "TestRegistry.h"
#include "WizardWindow.h"
#include "fmuSearchDevice.h"
#include "fmuSelectPortType.h"
#include "fmuSelectWorkType.h"

#include <QLabel>
#include <QTreeWidget>

// The search page over the emulated computer's ports: registers on COM1 (115200) and COM3 (38400,
// firmware of 23.10.2018), nothing on COM2, USB devices on COM4 and COM5 that are never searched.
class TestSearchDevicePage : public QObject
{
    Q_OBJECT

private slots:
    void listsTheRegistersFoundAndConnectsThePicked();
    void firmwareDate_data();
    void firmwareDate();
    void noPortsEndsAtOnce();
    void stopThenRepeat();
    void registerHeldByAnotherProgramIsListedWithTheReason();

private:
    void ShowPage(TWizardWindow &w);
    static QStringList Entries(QTreeWidget *list);
    static bool Select(QTreeWidget *list, const QString &prefix);
};

namespace {

// An entry reads model, port, baud rate and the factory number after "ЗН:".
const QString Com1Entry = QStringLiteral("ЭМУЛЯТОР-Ф 04, COM1, 115200, ЗН: 0000000000012345");
const QString Com3Entry = QStringLiteral("ЭМУЛЯТОР-Ф 04, COM3, 38400, ЗН: 0000000000054321");

} // namespace

void TestSearchDevicePage::ShowPage(TWizardWindow &w)
{
    w.Main();
    w.ClickNext();
    w.ClickNext();
    QVERIFY(w.Shows<TfmSearchDevice>());
}

QStringList TestSearchDevicePage::Entries(QTreeWidget *list)
{
    QStringList entries;
    // Only the first column of top-level items is read, and sorting makes the result independent
    // of the order the ports answered in.
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        entries << list->topLevelItem(i)->text(0);
    entries.sort();
    return entries;
}

bool TestSearchDevicePage::Select(QTreeWidget *list, const QString &prefix)
{
    // The first item whose text starts with the prefix is made current. Select returns false when
    // none matches, which lets QTRY_VERIFY poll it until the entry appears.
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->text(0).startsWith(prefix)) {
            list->setCurrentItem(list->topLevelItem(i));
            return true;
        }
    return false;
}

void TestSearchDevicePage::listsTheRegistersFoundAndConnectsThePicked()
{
    TWizardWindow w;
    ShowPage(w);
    auto *lblStatus = w.Control<QLabel, TfmSearchDevice>("lblStatus");
    auto *lvDevices = w.Control<QTreeWidget, TfmSearchDevice>("lvDevices");
    QTRY_COMPARE_WITH_TIMEOUT(lblStatus->text(), "Поиск завершен", 10000);
    QCOMPARE(Entries(lvDevices), QStringList({Com1Entry, Com3Entry}));
    QVERIFY((w.Control<QWidget, TfmSearchDevice>("gifProgress"))->isHidden());
    QVERIFY((w.Control<QPushButton, TfmSearchDevice>("btnStart"))->isEnabled());
    QVERIFY(!(w.Control<QPushButton, TfmSearchDevice>("btnStop"))->isEnabled());
    // Found entries are focused, never picked for the user.
    QVERIFY(!w.Button("btnNext")->isEnabled());

    // The USB devices with vendor 0E8D and product 2012 are never searched.
    QStringList ports;
    for (const QString &line : Emulator().Recorder().Lines(TCallRecorder::TKind::Write))
        if (line.contains(QLatin1String(" set PortNumber := ")))
            ports << line.section(QLatin1String(":= "), 1);
    ports.sort();
    // Every searched port is written at least once, but each number appears only once here, so
    // ports 4 and 5 are never tried.
    QCOMPARE(ports, QStringList({"1", "2", "3"}));

    QVERIFY(Select(lvDevices, QStringLiteral("ЭМУЛЯТОР-Ф 04, COM3")));
    QVERIFY(w.Button("btnNext")->isEnabled());
    w.ClickNext();
    // The COM3 register's firmware is too old, so Next keeps the page and shows the error box.
    QVERIFY(w.Shows<TfmSearchDevice>());
    QCOMPARE(w.Boxes.Errors, QStringList({"Прошивка ККТ устарела (23.10.2018).\n Требуется обновить прошивку"}));

    QVERIFY(Select(lvDevices, QStringLiteral("ЭМУЛЯТОР-Ф 04, COM1")));
    Emulator().Recorder().Clear();
    w.ClickNext();
    QVERIFY(w.Shows<TfmSelectWorkType>());
    QCOMPARE(Controller().KKTName, "ЭМУЛЯТОР-Ф 04");
    QCOMPARE(Controller().KKTSN, "0000000000012345");
    // The recorder was cleared just before Next, so these lines start with connecting to the
    // chosen COM1 entry: disconnect, set the link from the entry, then query the status.
    const QStringList lines = Emulator().Recorder().Lines(TCallRecorder::TKind::Write | TCallRecorder::TKind::Call);
    QCOMPARE(lines.mid(0, 7), QStringList({"c1 call Disconnect = 0", "c1 set ConnectionType := 0", "c1 set ProtocolType := 0",
                                           "c1 set ComNumber := 1", "c1 set BaudRate := 6", "c1 set Timeout := 1000",
                                           "c1 call GetECRStatus = 0"}));
}

void TestSearchDevicePage::firmwareDate_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("23.10.2018") << QDate(2018, 10, 23) << false;
    // The two rows sit one day apart, on either side of the oldest firmware date accepted: the
    // first is refused, the second passes.
    QTest::newRow("24.10.2018") << QDate(2018, 10, 24) << true;
}

void TestSearchDevicePage::firmwareDate()
{
    QFETCH(QDate, date);
    QFETCH(bool, accepted);
    TWizardWindow w;
    Emulator().DefaultRegister()->SetSoftDate(date);
    ShowPage(w);
    auto *lvDevices = w.Control<QTreeWidget, TfmSearchDevice>("lvDevices");
    QTRY_VERIFY_WITH_TIMEOUT(Select(lvDevices, QStringLiteral("ЭМУЛЯТОР-Ф 04, COM1")), 10000);
    w.ClickNext();
    QCOMPARE(w.Shows<TfmSelectWorkType>(), accepted);
    QCOMPARE(w.Boxes.Errors.isEmpty(), accepted);
}

void TestSearchDevicePage::noPortsEndsAtOnce()
{
    TWizardWindow w;
    // The port source returns an empty list, so there is nothing to search.
    SetSerialPortSource([] { return TSerialDevices(); });
    ShowPage(w);
    // UpdateView pulls the page's state at once instead of waiting, and with no ports the search
    // is already over.
    w.Page<TfmSearchDevice>()->UpdateView();
    QCOMPARE((w.Control<QLabel, TfmSearchDevice>("lblStatus"))->text(), "Поиск завершен");
    QCOMPARE((w.Control<QTreeWidget, TfmSearchDevice>("lvDevices"))->topLevelItemCount(), 0);
    QVERIFY((w.Control<QPushButton, TfmSearchDevice>("btnStart"))->isEnabled());
}

void TestSearchDevicePage::stopThenRepeat()
{
    TWizardWindow w;
    // COM2's first attempt waits until the test lets it go.
    const std::shared_ptr<TPortGate> gate = Emulator().World().Gate(2, 6);
    gate->Close();
    ShowPage(w);
    auto *page = w.Page<TfmSearchDevice>();
    auto *lblStatus = w.Control<QLabel, TfmSearchDevice>("lblStatus");
    auto *lvDevices = w.Control<QTreeWidget, TfmSearchDevice>("lvDevices");
    // Once the attempt on COM2 has reached the gate, the search is known to be running, so the
    // status label and the buttons can be checked.
    QVERIFY(gate->WaitForArrival(10000));
    page->UpdateView();
    QCOMPARE(lblStatus->text(), "Поиск устройств..");
    QVERIFY(!(w.Control<QPushButton, TfmSearchDevice>("btnStart"))->isEnabled());

    // Stop is clicked while COM2 is still held, and the gate is opened only after that, so the
    // search ends without going on to COM2's further attempts.
    w.Control<QPushButton, TfmSearchDevice>("btnStop")->click();
    gate->Open();
    QTRY_COMPARE_WITH_TIMEOUT(lblStatus->text(), "Поиск завершен", 10000);

    // Stopped, COM2 made one attempt only; a repeat searches every port again.
    QCOMPARE(Emulator().Recorder().Lines(TCallRecorder::TKind::Write).filter(QStringLiteral("set ComNumber := 2")).size(), 1);
    auto *btnStart = w.Control<QPushButton, TfmSearchDevice>("btnStart");
    btnStart->setFocus();
    btnStart->click();
    // Clicking Start clears the old entries before the new search finds anything.
    QCOMPARE(lvDevices->topLevelItemCount(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(Entries(lvDevices), QStringList({Com1Entry, Com3Entry}), 10000);
    // The focus went from the button switched off to the one switched on and back, never on its own
    // way to a button of the window.
    QTRY_COMPARE(w.Main().focusWidget(), btnStart);
}

// The bench holds the register: its port is listed with the reason, not passed over, and cannot be
// picked; once the bench lets go, "Повторить поиск" finds the register.
void TestSearchDevicePage::registerHeldByAnotherProgramIsListedWithTheReason()
{
    TWizardWindow w;
    QTemporaryDir dir;
    const QString state = dir.filePath(QStringLiteral("register.json"));
    // The emulated register keeps its state in this file, so the register can be held through that
    // file by another holder.
    UseSavedRegister(state);
    auto bench = std::make_unique<TRegisterHold>();
    QString problem;
    // Take returns 0 when the hold succeeds. The problem text is filled only on failure.
    QCOMPARE(bench->Take(state, problem), 0);
    ShowPage(w);
    auto *lblStatus = w.Control<QLabel, TfmSearchDevice>("lblStatus");
    auto *lvDevices = w.Control<QTreeWidget, TfmSearchDevice>("lvDevices");
    QTRY_COMPARE_WITH_TIMEOUT(lblStatus->text(), "Поиск завершен", 10000);
    // A held port is listed as the port name, the code -2 and the reason, in place of the model
    // and number.
    QCOMPARE(Entries(lvDevices), QStringList({"COM1: -2, Порт занят другим приложением", Com3Entry}));
    QVERIFY(Select(lvDevices, QStringLiteral("COM1:")));
    // Select found the entry, yet nothing is selected, so the held entry cannot be picked and Next
    // stays disabled.
    QVERIFY(lvDevices->selectedItems().isEmpty());
    QVERIFY(!w.Button("btnNext")->isEnabled());

    // Destroying the holder lets the register go before the repeated search.
    bench.reset();
    w.Control<QPushButton, TfmSearchDevice>("btnStart")->click();
    QTRY_VERIFY_WITH_TIMEOUT(Select(lvDevices, QStringLiteral("ЭМУЛЯТОР-Ф 04, COM1, 115200, ЗН: ")), 10000);
    // Both registers are listed once more, and none of the entries still carries the reason.
    QTRY_COMPARE_WITH_TIMEOUT(Entries(lvDevices).size(), 2, 10000);
    QVERIFY(Entries(lvDevices).filter(QStringLiteral("Порт занят")).isEmpty());
    w.ClickNext();
    QVERIFY(w.Shows<TfmSelectWorkType>());
}

REGISTER_TEST(TestSearchDevicePage)
#include "tst_fmuSearchDevice.moc"
