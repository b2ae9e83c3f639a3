/*
 * Tests the tests page against the emulated register. Its lock test repeats, until stopped, a
 * receipt that locks the port, prints a separator and ten lines with a wait after each, then
 * feeds, cuts and unlocks. The page also has a print-speed test and a font test. TTestsPage
 * replaces the page's tick and sleep functions with a fake clock, so elapsed time is exactly what
 * the page sleeps, and a sleep hook can press buttons partway through a run. Receipt builds one
 * receipt's expected calls, and LockTestFigures is checked alone under a Russian locale. Tests
 * compare calls, the six figure labels, the speed label, button states and whether DriverHold is
 * released.
 */
#include "Clock.h"
#include "DriverHold.h"
#include "Emulator.h"
#include "EmulatorScript.h"
#include "ModelProfile.h"
#include "PageHarness.h"
#include "ReceiptsPrintingPages.h"
#include "TestRegistry.h"
#include "bench/core/untDriver.h"
#include "fmuPrintTest.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <utility>

namespace {

// The page "Тесты" on a fake clock: the tick moves only when the page sleeps, and each sleep may act
// (press "Прервать", say).
struct TTestsPage : TPageHarness
{
    TTestsPage() : TPageHarness(ReceiptsPrintingPageGroups(), QStringLiteral("Тесты"))
    {
        // The lock test feeds as the driver was set before: a feed the register takes.
        Driver().StringQuantity = 3;
        // The page reads its clock through this function. The tick stays put unless a sleep
        // advances it or a test installs its own function.
        SetTickFunction([this] { return Tick; });
        SetSleepFunction([this](int ms) {
            // Tick is what the page measures from; Slept is the total the tests compare.
            Tick += ms;
            Slept += ms;
            // OnSleep runs after the clock has moved, so a stop it presses sees elapsed time that
            // includes this sleep.
            if (OnSleep)
                OnSleep();
            // A run its test failed to end stops after a minute of the fake clock, not never.
            if (Slept > 60000)
                Named("btnStop")->click();
        });
    }
    ~TTestsPage()
    {
        // Clearing both functions means the page no longer calls lambdas that capture this harness
        // once it is gone.
        SetSleepFunction({});
        SetTickFunction({});
    }

    QPushButton *Named(const char *name) const { return Page()->findChild<QPushButton *>(QLatin1String(name)); }
    // The lock test's stop once the page has slept `ms` in all.
    void StopAfter(int ms)
    {
        // This replaces any earlier OnSleep. The check is >=, so the stop falls on the first sleep
        // that brings the total to ms.
        OnSleep = [this, ms] {
            if (Slept >= ms)
                Named("btnStop")->click();
        };
    }
    QStringList Figures() const
    {
        QStringList texts;
        // The order is repetitions, errors, speed, error rate, then the two time figures, which is
        // the same order as LockTestFigures' list.
        for (const char *name : {"lblRepCount", "lblErrCount", "lblTxSpeed", "lblErrRate", "lblTimeLeft", "lblCommandTime"})
            texts << Page()->findChild<QLabel *>(QLatin1String(name))->text();
        return texts;
    }
    QString Speed() const { return Page()->findChild<QLabel *>(QStringLiteral("lblPrintSpeed"))->text(); }
    void StopOnError(bool on) { Page()->findChild<QCheckBox *>(QStringLiteral("chbStopOnError"))->setChecked(on); }

    qint64 Tick = 1000;
    int Slept = 0;
    std::function<void()> OnSleep;
};

// The calls of one locked receipt with their results: `failing` is the number of the first of the ten
// lines whose PrintString gets 88 (0: none does).
QStringList Receipt(int failing = 0)
{
    // A receipt opens with the lock, the separator line and its wait, then the numbered lines,
    // each followed by its wait.
    QStringList calls{"LockPort = 0", "PrintString = 0", "WaitForPrinting = 0"};
    for (int n = 1; n <= 10; ++n) {
        calls << (n == failing ? QStringLiteral("PrintString = 88") : QStringLiteral("PrintString = 0"))
              << QStringLiteral("WaitForPrinting = 0");
        if (n == failing)
            break;
    }
    return calls << "FeedDocument = 0" << "CutCheck = 0" << "UnlockPort = 0";
}

// These are the 40- and 48-character lines the font test prints for fonts 1 and 2.
const QString Forty = QStringLiteral("0123456789012345678901234567890123456789");
const QString FortyEight = QStringLiteral("012345678901234567890123456789012345678901234567");

} // namespace

// The page "Тесты": printing with the port locked, the print speed, the fonts.
class TestPrintTestPage : public QObject
{
    Q_OBJECT

private slots:
    void lockFigures_data();
    void lockFigures();
    void lockedReceiptLines();
    void busyPortIsNoErrorAndWaitsLess();
    void failedLineIsCountedAndMayStopTheRun_data();
    void failedLineIsCountedAndMayStopTheRun();
    void raisedLockLeavesTheLastResultStanding();
    void raisedPrintStillUnlocksAndDisconnects();
    void figuresForOneClockSequence();
    void onlyItsOwnButtonsSwitch();
    void otherTestDuringTheLockTest_data();
    void otherTestDuringTheLockTest();
    void speedWithinTheStartsMillisecondIsZero();
    void speedLinesAndFigure_data();
    void speedLinesAndFigure();
    void fontTest_data();
    void fontTest();
};

void TestPrintTestPage::lockFigures_data()
{
    QTest::addColumn<qint64>("repetitions");
    QTest::addColumn<qint64>("errors");
    QTest::addColumn<qint64>("elapsed");
    QTest::addColumn<QStringList>("figures");
    // One repetition in 1 ms is 1000 a second, 0 whole seconds and 1 ms each.
    QTest::newRow("one in a millisecond") << qint64(1) << qint64(0) << qint64(1)
                                          << QStringList{"1", "0", "1000", "0,00", "0", "1"};
    // 3 repetitions in 2999 ms: speed 3000/2999 rounds down to 1, one error in three is 33,33,
    // 2999 ms is 2 whole seconds, and 2999/3 rounds down to 999 ms each.
    QTest::newRow("a third failed") << qint64(3) << qint64(1) << qint64(2999)
                                    << QStringList{"3", "1", "1", "33,33", "2", "999"};
    // Past 32 bits in the speed's product.
    QTest::newRow("a long run") << qint64(5000000) << qint64(2500000) << qint64(4000000)
                                << QStringList{"5000000", "2500000", "1250", "50,00", "4000", "0"};
}

void TestPrintTestPage::lockFigures()
{
    QFETCH(qint64, repetitions);
    QFETCH(qint64, errors);
    QFETCH(qint64, elapsed);
    QFETCH(QStringList, figures);
    const QLocale previous;
    // The Russian locale supplies the comma decimals. The default is restored before QCOMPARE, so
    // a failing row cannot leave it changed.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    const QStringList shown = LockTestFigures(repetitions, errors, elapsed);
    QLocale::setDefault(previous);
    QCOMPARE(shown, figures);
}

void TestPrintTestPage::lockedReceiptLines()
{
    TTestsPage h;
    // The stop at 500 ms falls in the first receipt's last wait, so exactly one receipt is
    // recorded.
    h.StopAfter(500);
    QVERIFY(h.Press(QStringLiteral("Начать")));
    const QString id = QString::number(QCoreApplication::applicationPid());
    QStringList writes;
    // Only the assignments are kept; each numbered line carries this process's pid as its ID.
    for (const QString &line : h.Record())
        if (line.startsWith(QLatin1String("set ")))
            writes << line;
    QCOMPARE(writes.join(u'\n'), QStringLiteral("set StringForPrinting := \"-------------------------------\"\n"
                                                "set StringForPrinting := \"1: Строка для печати(ID:%1)\"\n"
                                                "set StringForPrinting := \"2: Строка для печати(ID:%1)\"\n"
                                                "set StringForPrinting := \"3: Строка для печати(ID:%1)\"\n"
                                                "set StringForPrinting := \"4: Строка для печати(ID:%1)\"\n"
                                                "set StringForPrinting := \"5: Строка для печати(ID:%1)\"\n"
                                                "set StringForPrinting := \"6: Строка для печати(ID:%1)\"\n"
                                                "set StringForPrinting := \"7: Строка для печати(ID:%1)\"\n"
                                                "set StringForPrinting := \"8: Строка для печати(ID:%1)\"\n"
                                                "set StringForPrinting := \"9: Строка для печати(ID:%1)\"\n"
                                                "set StringForPrinting := \"10: Строка для печати(ID:%1)\"\n"
                                                "set CutType := True")
                                     .arg(id));
    // Disconnect follows the unlock once the run has stopped.
    QCOMPARE(h.Calls(), Receipt() << "Disconnect = 0");
}

// A port another program holds: a 100 ms wait, no error, and the next turn prints.
void TestPrintTestPage::busyPortIsNoErrorAndWaitsLess()
{
    TTestsPage h;
    h.StopOnError(true);
    // LockPort's -2 is the busy port; the expected calls show the lock retried and the receipt
    // printed next.
    h.Script().QueueResults(TTarvinMethod::LockPort, {{-2, {}}});
    h.StopAfter(600);
    QVERIFY(h.Press(QStringLiteral("Начать")));
    QCOMPARE(h.Calls(), QStringList{"LockPort = -2"} + Receipt() << "Disconnect = 0");
    QCOMPARE(h.Slept, 600);
    // 600 ms are the 100 ms busy wait plus the receipt's 500. Two repetitions count the busy turn:
    // speed 2000/600 rounds down to 3, no whole second, and 600/2 = 300 ms each.
    QCOMPARE(h.Figures(), QStringList({"2", "0", "3", "0,00", "0", "300"}));
}

void TestPrintTestPage::failedLineIsCountedAndMayStopTheRun_data()
{
    QTest::addColumn<bool>("stopOnError");
    QTest::addColumn<QStringList>("methods");
    QTest::addColumn<QStringList>("figures");
    QTest::newRow("stop on error") << true << (Receipt(4) << "Disconnect = 0")
                                   << QStringList{"1", "1", "2", "100,00", "0", "500"};
    // Going on adds a full receipt, making 1000 ms: 2 repetitions, still 2 a second, 50,00, 1
    // whole second, 500 ms each.
    QTest::newRow("go on") << false << (Receipt(4) + Receipt() << "Disconnect = 0")
                           << QStringList{"2", "1", "2", "50,00", "1", "500"};
}

void TestPrintTestPage::failedLineIsCountedAndMayStopTheRun()
{
    QFETCH(bool, stopOnError);
    QFETCH(QStringList, methods);
    QFETCH(QStringList, figures);
    TTestsPage h;
    h.StopOnError(stopOnError);
    h.Script().QueueResults(TTarvinMethod::PrintString, {{0, {}}, {0, {}}, {0, {}}, {0, {}}, {88, {}}});
    h.StopAfter(1000);
    QVERIFY(h.Press(QStringLiteral("Начать")));
    QCOMPARE(h.Calls(), methods);
    QCOMPARE(h.Figures(), figures);
    // A failed line is counted in the figures but is not shown in an error box.
    QCOMPARE(h.Boxes().Errors, QStringList());
}

// The failed receipt's result stands for a lock that raised: taken for a busy port, it is no error.
void TestPrintTestPage::raisedLockLeavesTheLastResultStanding()
{
    TTestsPage h;
    h.Script().QueueResults(TTarvinMethod::PrintString, {{0, {}}, {88, {}}});
    bool armed = false;
    // The first sleep is the failed receipt's wait, and arming there makes the next LockPort raise
    // once.
    h.OnSleep = [&] {
        // During the failed receipt's wait: the next lock raises.
        if (!armed)
            h.Script().FailMethod(TTarvinMethod::LockPort, {OleStatus::E_FAIL, QStringLiteral("Сбой")}, 1);
        armed = true;
        if (h.Slept >= 1100)
            h.Named("btnStop")->click();
    };
    QVERIFY(h.Press(QStringLiteral("Начать")));
    const QStringList calls = h.Record();
    QVERIFY(calls.contains(QStringLiteral("call LockPort ! 80004005 Сбой")));
    // Three locks are made: the first, the one that raises, and the retry after it.
    QCOMPARE(h.Calls().filter(QStringLiteral("LockPort")).size(), 3);
    // 1100 ms is 500 + 100 after the raised lock + 500. Three repetitions with one error give
    // 3000/1100 rounded down to 2, 33,33, 1 whole second and 1100/3 rounded down to 366.
    QCOMPARE(h.Figures(), QStringList({"3", "1", "2", "33,33", "1", "366"}));
    QCOMPARE(h.Boxes().Errors, QStringList());
}

void TestPrintTestPage::raisedPrintStillUnlocksAndDisconnects()
{
    TTestsPage h;
    // The separator's PrintString raises; the record shows the run ending there and still
    // unlocking and disconnecting.
    h.Script().FailMethod(TTarvinMethod::PrintString, {OleStatus::E_FAIL, QStringLiteral("Сбой")}, 1);
    QVERIFY(h.Press(QStringLiteral("Начать")));
    QCOMPARE(h.Record(TPageHarness::TResults::Without),
             QStringList({"call LockPort", "set StringForPrinting := \"-------------------------------\"",
                          "call PrintString ! 80004005 Сбой", "call UnlockPort", "call Disconnect"}));
    // The page still sleeps 500 ms once after the raise.
    QCOMPARE(h.Slept, 500);
    QCOMPARE(h.Boxes().Errors, QStringList{"Сбой"});
    // A receipt that raised counts in none of the figures.
    QCOMPARE(h.Figures(), QStringList({"0", "0", "0", "0", "0", "0"}));
    QVERIFY(h.Named("btnStart")->isEnabled());
    QVERIFY(!h.Named("btnStop")->isEnabled());
    // The driver hold is released even after the raise.
    QVERIFY(!DriverHold().Held());
}

// A failed receipt, a busy port, a receipt stopped 250 ms into its wait: 850 ms in all.
void TestPrintTestPage::figuresForOneClockSequence()
{
    TTestsPage h;
    h.Script().QueueResults(TTarvinMethod::PrintString, {{0, {}}, {0, {}}, {88, {}}});
    h.Script().QueueResults(TTarvinMethod::LockPort, {{0, {}}, {-2, {}}});
    h.StopAfter(850);
    QVERIFY(h.Press(QStringLiteral("Начать")));
    QCOMPARE(h.Calls(), Receipt(2) + QStringList{"LockPort = -2"} + Receipt() << "Disconnect = 0");
    // Three repetitions: 3000/850 rounds down to 3, one error is 33,33, 0 whole seconds, and 850/3
    // rounds down to 283.
    QCOMPARE(h.Figures(), QStringList({"3", "1", "3", "33,33", "0", "283"}));
}

void TestPrintTestPage::onlyItsOwnButtonsSwitch()
{
    TTestsPage h;
    QStringList offDuringTheRun;
    bool held = false;
    // At the first sleep the hook notes the disabled buttons and who holds the driver, then stops
    // the run.
    h.OnSleep = [&] {
        for (QPushButton *button : h.Page()->findChildren<QPushButton *>())
            if (!button->isEnabled())
                offDuringTheRun << button->objectName();
        held = DriverHold().Holder() == h.Page();
        h.Named("btnStop")->click();
    };
    QVERIFY(h.Press(QStringLiteral("Начать")));
    offDuringTheRun.sort();
    // During the run only the start button and the speed test's stop are off, so the speed and
    // font test buttons stay usable.
    QCOMPARE(offDuringTheRun, QStringList({"btnStart", "btnStopPrintSpeed"}));
    QVERIFY(held);
    QCOMPARE(h.Calls().constLast(), "Disconnect = 0");
    QVERIFY(h.Named("btnStart")->isEnabled());
    QVERIFY(!h.Named("btnStop")->isEnabled());
    QVERIFY(!DriverHold().Held());
}

void TestPrintTestPage::otherTestDuringTheLockTest_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("printed");
    QTest::newRow("speed") << "btnPrintSpeed" << "set StringForPrinting := \"Строка  1\"";
    QTest::newRow("fonts") << "btnFontTest" << "set StringForPrinting := \"Шрифт 1\"";
}

// Run from the lock test's wait: the lock test keeps the driver and its own buttons, and goes on.
void TestPrintTestPage::otherTestDuringTheLockTest()
{
    QFETCH(QString, button);
    QFETCH(QString, printed);
    TTestsPage h;
    bool heldAfter = false;
    bool lockButtonsAfter = false;
    bool started = false;
    h.OnSleep = [&] {
        // std::exchange makes the hook act on the first sleep only; later sleeps, the other test's
        // included, pass through.
        if (std::exchange(started, true))
            return;
        h.Page()->findChild<QPushButton *>(button)->click();
        heldAfter = DriverHold().Holder() == h.Page();
        // This is checked right after the other test returns: the lock test's buttons are as they
        // were during its run.
        lockButtonsAfter = !h.Named("btnStart")->isEnabled() && h.Named("btnStop")->isEnabled()
                           && !h.Named("btnStopPrintSpeed")->isEnabled();
        h.Named("btnStop")->click();
    };
    QVERIFY(h.Press(QStringLiteral("Начать")));
    QVERIFY(heldAfter);
    QVERIFY(lockButtonsAfter);
    QVERIFY(h.Record().contains(printed));
    QCOMPARE(h.Calls().constLast(), "Disconnect = 0");
    QVERIFY(!DriverHold().Held());
    QVERIFY(h.Named("btnStart")->isEnabled());
    QVERIFY(!h.Named("btnStop")->isEnabled());
}

// The default tick never moves without a sleep, so the line prints within the start's millisecond
// and the speed shows 0,000.
void TestPrintTestPage::speedWithinTheStartsMillisecondIsZero()
{
    TTestsPage h;
    QVERIFY(h.Press(QStringLiteral("Тест скорости печати")));
    // Speed lines use font 1 on the receipt ribbon only.
    QCOMPARE(h.Record(), QStringList({"set FontType := 1", "set UseReceiptRibbon := True", "set UseJournalRibbon := False",
                                      "set StringForPrinting := \"Строка  1\"", "call PrintString = 0"}));
    QCOMPARE(h.Speed(), "0,000");
}

void TestPrintTestPage::speedLinesAndFigure_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<int>("stopAtLook");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("speed");
    // Three lines run from look 1 (1001) to look 4 (1016): 15 ms, so 3 × 1000 / 15 = 200,000.
    QTest::newRow("three lines") << 3 << QList<int>{} << 0 << QStringList{"Строка  1", "Строка  2", "Строка  3"}
                                 << "200,000";
    QTest::newRow("a refused line ends it") << 7 << QList<int>{0, 88} << 0 << QStringList{"Строка  1", "Строка  2"}
                                            << "333,333";
    // Pressing stop at look 2 leaves the same single line in 3 ms.
    QTest::newRow("stopped after the first") << 7 << QList<int>{} << 2 << QStringList{"Строка  1"} << "333,333";
}

// The n-th look at the clock reads 1000 + n², the first the start: the lines take 3, 5 and 7 ms.
void TestPrintTestPage::speedLinesAndFigure()
{
    QFETCH(int, count);
    QFETCH(QList<int>, answers);
    QFETCH(int, stopAtLook);
    QFETCH(QStringList, lines);
    QFETCH(QString, speed);
    TTestsPage h;
    qint64 looks = 0;
    // This replaces the harness's tick. Each look is counted, and look number stopAtLook presses
    // the speed test's stop; 0 never matches.
    SetTickFunction([&] {
        if (++looks == stopAtLook)
            h.Named("btnStopPrintSpeed")->click();
        return 1000 + looks * looks;
    });
    h.SetText(QStringLiteral("sePrintCount"), QString::number(count));
    h.Script().QueueCodes(TTarvinMethod::PrintString, answers);
    QVERIFY(h.Press(QStringLiteral("Тест скорости печати")));
    QStringList printed;
    for (const QString &line : h.Record())
        if (line.startsWith(QLatin1String("set StringForPrinting := ")))
            printed << line.section(u'"', 1, 1);
    QCOMPARE(printed, lines);
    QCOMPARE(h.Speed(), speed);
    QVERIFY(h.Named("btnPrintSpeed")->isEnabled());
    QVERIFY(!h.Named("btnStopPrintSpeed")->isEnabled());
    QVERIFY(!h.Named("btnStop")->isEnabled());
    // Afterwards only the speed test's start is enabled among the three buttons, and the driver
    // hold is released.
    QVERIFY(!DriverHold().Held());
}

void TestPrintTestPage::fontTest_data()
{
    QTest::addColumn<int>("method");
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<QStringList>("record");
    // Before its loop the font test sets the ribbons and reads font 1's metrics once.
    const QStringList start{"set UseReceiptRibbon := True", "set UseJournalRibbon := False", "set FontType := 1",
                            "call GetFontMetrics = 0"};
    // Each font gets its type, a metrics read, a heading "Шрифт n", and a line as wide as that
    // font allows.
    const QStringList font1{"set FontType := 1", "call GetFontMetrics = 0", "set StringForPrinting := \"Шрифт 1\"",
                            "call PrintStringWithFont = 0", "set StringForPrinting := \"" + Forty + "\"",
                            "call PrintStringWithFont = 0"};
    const QStringList font2{"set FontType := 2", "call GetFontMetrics = 0", "set StringForPrinting := \"Шрифт 2\"",
                            "call PrintStringWithFont = 0", "set StringForPrinting := \"" + FortyEight + "\"",
                            "call PrintStringWithFont = 0"};
    using M = TTarvinMethod;
    QTest::newRow("both fonts") << int(M::GetFontMetrics) << QList<int>{} << start + font1 + font2;
    // A failing first metrics read ends the test before anything is printed.
    QTest::newRow("no metrics at all") << int(M::GetFontMetrics) << QList<int>{51}
                                       << (start.mid(0, 3) << "call GetFontMetrics = 51");
    // The third metrics read, font 2's, failing ends the test after font 1.
    QTest::newRow("font 2 without metrics")
        << int(M::GetFontMetrics) << QList<int>{0, 0, 51}
        << start + font1 + QStringList{"set FontType := 2", "call GetFontMetrics = 51"};
    // The third PrintStringWithFont, font 2's heading, failing ends the test before font 2's full
    // line.
    QTest::newRow("font 2 heading refused")
        << int(M::PrintStringWithFont) << QList<int>{0, 0, 88}
        << start + font1 + font2.mid(0, 3) + QStringList{"call PrintStringWithFont = 88"};
}

// Font 1 reports no character width (40 characters), font 2 12 dots of 576 (48).
void TestPrintTestPage::fontTest()
{
    QFETCH(int, method);
    QFETCH(QList<int>, answers);
    QFETCH(QStringList, record);
    TTestsPage h;
    TModelProfile profile = ModelProfile(QStringLiteral("fs-net"));
    profile.Fonts = {{576, 0, 24}, {576, 12, 24}};
    // The emulator is reset with this copy, so the metrics calls answer from these two fonts.
    Emulator().Reset(profile);
    h.Script().QueueCodes(TTarvinMethod(method), answers);
    QVERIFY(h.Press(QStringLiteral("Тест печати шрифтов")));
    QCOMPARE(h.Record(), record);
    QVERIFY(h.Named("btnFontTest")->isEnabled());
    QVERIFY(!h.Named("btnStop")->isEnabled());
    QVERIFY(!h.Named("btnStopPrintSpeed")->isEnabled());
    // Metrics or print failures end the test without an error box, and its buttons return to idle.
    QCOMPARE(h.Boxes().Errors, QStringList());
}

REGISTER_TEST(TestPrintTestPage)
#include "tst_fmuPrintTest.moc"
