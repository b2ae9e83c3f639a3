#include "Clock.h"
#include "DriverHold.h"
#include "Emulator.h"
#include "EmulatorFixtures.h"
#include "EmulatorScript.h"
#include "PageHarness.h"
#include "PageNotifier.h"
#include "ServicePages.h"
#include "TestRegistry.h"
#include "bench/core/fmuMain.h"
#include "bench/core/untDriver.h"
#include "bench/core/untUtil.h"
#include "fmuConnectionTest.h"
#include "fmuTest.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

namespace {

void Tick(TPageHarness &h, const char *name, bool on)
{
    h.Page()->findChild<QCheckBox *>(QLatin1String(name))->setChecked(on);
}

QString Label(const TPageHarness &h, const char *name)
{
    return h.Page()->findChild<QLabel *>(QLatin1String(name))->text();
}

struct TStatusPage : TPageHarness
{
    TStatusPage() : TPageHarness(ServicePageGroups(), QStringLiteral("Проверка связи")) {}
    TfmConnectionTest *Test() const { return PageAs<TfmConnectionTest>(); }
};

// Calls `enabled` whenever the watched widget is switched on.
class TEnabledWatch : public QObject
{
public:
    TEnabledWatch(QWidget *widget, std::function<void()> enabled) : FWidget(widget), FEnabled(std::move(enabled))
    {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == FWidget && event->type() == QEvent::EnabledChange && FWidget->isEnabled())
            FEnabled();
        return false;
    }

private:
    QWidget *FWidget;
    std::function<void()> FEnabled;
};

// Where a widget stands on its page.
QRect PlaceOn(const QWidget *page, const QWidget *widget)
{
    return QRect(widget->mapTo(page, QPoint(0, 0)), widget->size());
}

struct TReceiptLoopPage : TPageHarness
{
    TReceiptLoopPage() : TPageHarness(ServicePageGroups(), QStringLiteral("Тест"))
    {
        MakeRegisterFiscal(*Emulator().DefaultRegister());
        PageAs<TfmTest>()->SetRandomSeed(7);
    }
    TfmTest *Test() const { return PageAs<TfmTest>(); }
};

} // namespace

// The pages "Проверка связи" and "Тест": loops on a worker, counted and stopped from the page.
class TestLoopPages : public QObject
{
    Q_OBJECT

private slots:
    void statusRequestFollowsTheBoxes_data();
    void statusRequestFollowsTheBoxes();
    void shortRequestSwitchedDuringARun();
    void failuresCountedOrStopTheRun();
    void printTestDuringARunKeepsTheRunsButtons();
    void endStepDisconnectsBeforeTheButtons();
    void hundredLinesAreTimedFromTheFirst_data();
    void hundredLinesAreTimedFromTheFirst();
    void infoPanelShowsTheTestsLastCall();
    void randomTextIsOfTheUpperHalf();
    void oneReceiptCycle();
    void failingLineStopsTheRunBeforeTheCut();
    void errorTextLeavesTheButtonsWhereTheyAre_data();
    void errorTextLeavesTheButtonsWhereTheyAre();
    void stopMidCycleLeavesTheReceiptOpen();
    void destroyingThePageMidRunEndsIt();
};

void TestLoopPages::statusRequestFollowsTheBoxes_data()
{
    QTest::addColumn<bool>("fm");
    QTest::addColumn<bool>("shortStatus");
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("statusCommand");
    QTest::newRow("metrics") << false << false << "GetDeviceMetrics" << "2";
    QTest::newRow("short") << false << true << "GetShortECRStatus" << "1";
    QTest::newRow("storage") << true << false << "FNGetStatus" << "2";
    QTest::newRow("storage before short") << true << true << "FNGetStatus" << "1";
}

void TestLoopPages::statusRequestFollowsTheBoxes()
{
    QFETCH(bool, fm);
    QFETCH(bool, shortStatus);
    QFETCH(QString, method);
    QFETCH(QString, statusCommand);
    TStatusPage h;
    MakeRegisterFiscal(*Emulator().DefaultRegister());
    Tick(h, "chkCheckFM", fm);
    Tick(h, "chkUseShortStatus", shortStatus);
    QVERIFY(h.Press(QStringLiteral("Начать")));
    QVERIFY(h.Test()->Running());
    QVERIFY(!h.Button(QStringLiteral("Начать"))->isEnabled());
    QVERIFY(!h.Page()->findChild<QCheckBox *>(QStringLiteral("chkCheckFM"))->isEnabled());
    QTRY_VERIFY(h.Test()->Cycles() >= 3);
    // Clicked, not pressed: pressing would clear the record of the run's calls.
    h.Button(QStringLiteral("Прервать"))->click();
    QTRY_VERIFY(!h.Test()->Running());
    QCOMPARE(Driver().CheckFMConnection(), fm);
    QCOMPARE(QString::number(Driver().StatusCommand()), statusCommand);
    QStringList methods = Methods(h);
    QCOMPARE(methods.takeLast(), "Disconnect");
    QVERIFY(!methods.isEmpty());
    QVERIFY(std::all_of(methods.cbegin(), methods.cend(), [&](const QString &m) { return m == method; }));
    QVERIFY(h.Button(QStringLiteral("Начать"))->isEnabled());
    QVERIFY(!h.Button(QStringLiteral("Прервать"))->isEnabled());
}

// The short request is read at every cycle; the request kind sent at the start stays.
void TestLoopPages::shortRequestSwitchedDuringARun()
{
    TStatusPage h;
    QVERIFY(h.Press(QStringLiteral("Начать")));
    // The run's figures, not its record, show its progress: the record grows as fast as the loop runs.
    QTRY_VERIFY(h.Test()->Cycles() >= 2);
    QVERIFY(Methods(h).contains(QStringLiteral("GetDeviceMetrics")));
    Tick(h, "chkUseShortStatus", true);
    Emulator().Recorder().Clear();
    const qint64 switched = h.Test()->Cycles();
    QTRY_VERIFY(h.Test()->Cycles() >= switched + 2);
    h.Button(QStringLiteral("Прервать"))->click();
    QTRY_VERIFY(!h.Test()->Running());
    const QStringList methods = Methods(h);
    const qsizetype firstShort = methods.indexOf(QStringLiteral("GetShortECRStatus"));
    QVERIFY(firstShort >= 0);
    QVERIFY(!methods.mid(firstShort).contains(QStringLiteral("GetDeviceMetrics")));
}

// Failed cycles are counted; with stop on error the first one counted after a millisecond ends the run.
void TestLoopPages::failuresCountedOrStopTheRun()
{
    TStatusPage h;
    Tick(h, "chbStopOnError", true);
    Tick(h, "chkUseShortStatus", true);
    Emulator().Script().QueueResults(TTarvinMethod::GetShortECRStatus, QList<TEmulatorScript::TResult>(100000, {-1, {}}));
    QVERIFY(h.Press(QStringLiteral("Начать")));
    QTRY_VERIFY_WITH_TIMEOUT(!h.Test()->Running(), 10000);
    const QStringList methods = Methods(h);
    QCOMPARE(methods.last(), "Disconnect");
    QVERIFY(h.Calls().mid(0, methods.size() - 1).filter(QStringLiteral(" = -1")).size() == methods.size() - 1);
    Emulator().Script().Clear();

    // Without it, the run goes on through failures.
    Tick(h, "chbStopOnError", false);
    Emulator().Script().QueueResults(TTarvinMethod::GetShortECRStatus, {{-1, {}}, {-1, {}}});
    QVERIFY(h.Press(QStringLiteral("Начать")));
    QTRY_VERIFY(h.Test()->Cycles() >= 5);
    QTRY_COMPARE(Label(h, "lblErrCount"), QStringLiteral("2"));
    QVERIFY(h.Test()->Running());
    QVERIFY(h.Press(QStringLiteral("Прервать")));
    QTRY_VERIFY(!h.Test()->Running());
    QVERIFY(h.Boxes().Errors.isEmpty());
}

// The end step disconnects first and then gives the buttons back; the counters stay as the timer last
// showed them, none at all for a run stopped before its first tick.
void TestLoopPages::endStepDisconnectsBeforeTheButtons()
{
    TStatusPage h;
    Tick(h, "chkUseShortStatus", true);
    QString lastCall;
    const TEnabledWatch watch(h.Button(QStringLiteral("Начать")),
                              [&] { lastCall = Emulator().Recorder().Lines(TCallRecorder::TKind::Call).constLast(); });
    QElapsedTimer run;
    run.start();
    QVERIFY(h.Press(QStringLiteral("Начать")));
    QTRY_VERIFY(h.Test()->Cycles() >= 1);
    h.Button(QStringLiteral("Прервать"))->click();
    QTRY_VERIFY(!h.Test()->Running());
    QCOMPARE(lastCall, QStringLiteral("c1 call Disconnect = 0"));
    // Under the timer's 300 ms no tick can have come.
    if (run.elapsed() < 300)
        QCOMPARE(Label(h, "lblRepCount"), QStringLiteral("0"));
}

// The 100-line test works during a run and leaves the run's buttons as they were: "Начать" stays off.
void TestLoopPages::printTestDuringARunKeepsTheRunsButtons()
{
    TStatusPage h;
    Tick(h, "chkUseShortStatus", true);
    QVERIFY(h.Press(QStringLiteral("Начать")));
    QVERIFY(h.Button(QStringLiteral("Тест соединения"))->isEnabled());
    h.Button(QStringLiteral("Тест соединения"))->click();
    QVERIFY(!h.Text("edtTime").isEmpty());
    QVERIFY(h.Test()->Running());
    QVERIFY(!h.Button(QStringLiteral("Начать"))->isEnabled());
    QVERIFY(h.Button(QStringLiteral("Прервать"))->isEnabled());
    QVERIFY(h.Press(QStringLiteral("Прервать")));
    QTRY_VERIFY(!h.Test()->Running());
    QVERIFY(h.Press(QStringLiteral("Начать")));
    QVERIFY(h.Press(QStringLiteral("Прервать")));
    QTRY_VERIFY(!h.Test()->Running());
    QVERIFY(h.Boxes().Errors.isEmpty());
}

// The text is set once, then the time taken from the first line to the cut; here each driver access
// takes 10 ms. The first refused line ends the printing, the cut comes all the same.
void TestLoopPages::hundredLinesAreTimedFromTheFirst_data()
{
    QTest::addColumn<QList<int>>("codes");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("time");
    QTest::newRow("all printed") << QList<int>() << QStringList(100, QStringLiteral("call PrintString = 0")) << "1020";
    QTest::newRow("the fifth refused")
        << QList<int>({0, 0, 0, 0, 107})
        << QStringList({"call PrintString = 0", "call PrintString = 0", "call PrintString = 0", "call PrintString = 0",
                        "call PrintString = 107"})
        << "70";
}

void TestLoopPages::hundredLinesAreTimedFromTheFirst()
{
    QFETCH(QList<int>, codes);
    QFETCH(QStringList, lines);
    QFETCH(QString, time);
    TStatusPage h;
    SetTickFunction([&h] { return qint64(10 * h.Record().size()); });
    const auto restore = qScopeGuard([] { SetTickFunction({}); });
    h.Script().QueueCodes(TTarvinMethod::PrintString, codes);
    QVERIFY(h.Press(QStringLiteral("Тест соединения")));
    QCOMPARE(h.Record(), QStringList({"set StringForPrinting := \"Строка для печати\""}) + lines
                             + QStringList({"set CutType := True", "call CutCheck = 0"}));
    QCOMPARE(h.Text("edtTime"), time);
    QVERIFY(h.Button(QStringLiteral("Тест соединения"))->isEnabled());
    QVERIFY(h.Button(QStringLiteral("Начать"))->isEnabled());
    QVERIFY(!h.Button(QStringLiteral("Прервать"))->isEnabled());
}

// During a status run the main window's info panel shows the result of the test's cut, however long a
// running loop is given before the panel reads it.
void TestLoopPages::infoPanelShowsTheTestsLastCall()
{
    TStatusPage h;
    QTemporaryDir dir;
    SetBenchSettingsFile(dir.filePath(QStringLiteral("settings.ini")));
    const auto restore = qScopeGuard([] { SetBenchSettingsFile({}); });
    TfmConnectionTest *page = nullptr;
    bool testing = false;
    // Connected before the window is made, so it runs before the panel reads the driver.
    const QMetaObject::Connection pause = QObject::connect(&PageNotifier(), &TPageNotifier::Changed, [&](TChangeType type) {
        if (!testing || type != TChangeType::ctStop)
            return;
        const qint64 from = page->Cycles();
        QElapsedTimer waited;
        waited.start();
        while (page->Cycles() < from + 2 && waited.elapsed() < 300)
            QThread::msleep(1);
    });
    const auto disconnect = qScopeGuard([&] { QObject::disconnect(pause); });
    TfmMain window(ServicePageGroups());
    page = window.Pages().PageByClass<TfmConnectionTest>();
    page->findChild<QCheckBox *>(QStringLiteral("chkUseShortStatus"))->setChecked(true);
    page->findChild<QPushButton *>(QStringLiteral("btnStart"))->click();
    QTRY_VERIFY(page->Cycles() >= 2);

    h.Script().QueueResults(TTarvinMethod::CutCheck, {{80, {}}});
    testing = true;
    page->findChild<QPushButton *>(QStringLiteral("btnTestConnect"))->click();
    testing = false;
    QCOMPARE(window.findChild<QLineEdit *>(QStringLiteral("edtResult"))->text(),
             QStringLiteral("(80) Идет печать предыдущей команды"));
    QVERIFY(page->Running());
    page->findChild<QPushButton *>(QStringLiteral("btnStop"))->click();
    QTRY_VERIFY(!page->Running());
}

void TestLoopPages::randomTextIsOfTheUpperHalf()
{
    QRandomGenerator random(1);
    qsizetype longest = 0;
    for (int i = 0; i < 500; ++i) {
        const QString text = GetRandomStr(random);
        longest = std::max(longest, text.size());
        QVERIFY(std::all_of(text.cbegin(), text.cend(), [](QChar ch) { return ch.unicode() >= 0xC0 && ch.unicode() <= 0xD3; }));
    }
    QCOMPARE(longest, 39);
}

// One cycle: ten lines, the cut, sixteen registers, a receipt opened and cancelled; then the end step.
void TestLoopPages::oneReceiptCycle()
{
    TReceiptLoopPage h;
    h.SetText(QStringLiteral("edtCount"), QStringLiteral("1"));
    QVERIFY(h.Press(QStringLiteral("Начать")));
    QTRY_VERIFY(!h.Test()->Running());
    QStringList expected;
    for (int line = 0; line < 10; ++line)
        expected << "PrintString" << "WaitForPrinting";
    expected << "CutCheck" << "WaitForPrinting";
    for (int n = 193; n <= 208; ++n)
        expected << "GetCashReg";
    expected << "OpenCheck" << "CancelCheck" << "Disconnect";
    QCOMPARE(Methods(h), expected);
    const QStringList record = h.Record();
    QVERIFY(record.contains(QStringLiteral("set RegisterNumber := 208")));
    QVERIFY(record.contains(QStringLiteral("set CheckType := 0")));
    QCOMPARE(Label(h, "lblRepCount"), QStringLiteral("1"));
    QCOMPARE(Label(h, "lblErrorCount"), QStringLiteral("0"));
    QVERIFY(h.Button(QStringLiteral("Начать"))->isEnabled());
    QVERIFY(!h.Button(QStringLiteral("Прервать"))->isEnabled());
}

void TestLoopPages::failingLineStopsTheRunBeforeTheCut()
{
    TReceiptLoopPage h;
    h.Page()->findChild<QCheckBox *>(QStringLiteral("chkStopOnError"))->setChecked(true);
    h.Script().QueueResults(TTarvinMethod::PrintString, {{0, {}}, {107, {}}});
    QVERIFY(h.Press(QStringLiteral("Начать")));
    QTRY_VERIFY(!h.Test()->Running());
    QCOMPARE(Methods(h), QStringList({"PrintString", "WaitForPrinting", "PrintString", "Disconnect"}));
    QVERIFY(Label(h, "lblError").startsWith(QStringLiteral("Ошибка: 107, ")));
    QCOMPARE(Label(h, "lblErrorCount"), QStringLiteral("1"));
    // A count that is no number starts nothing.
    h.SetText(QStringLiteral("edtCount"), QStringLiteral("x"));
    QVERIFY(h.Press(QStringLiteral("Начать")));
    QCOMPARE(h.Boxes().Errors, QStringList({"\"x\" не является целым числом"}));
    QVERIFY(!h.Test()->Running());
}

// The error row keeps its height: "Начать" and "Прервать" stay where they were when a text shows in it,
// also one longer than a line.
void TestLoopPages::errorTextLeavesTheButtonsWhereTheyAre_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("error");
    QTest::newRow("short") << 107 << "Ошибка: 107, Неизвестная ошибка";
    QTest::newRow("long") << 1 << "Ошибка: 1, ФН: Неизвестная команда, неверный формат посылки или неизвестные параметры";
}

void TestLoopPages::errorTextLeavesTheButtonsWhereTheyAre()
{
    QFETCH(int, code);
    QFETCH(QString, error);
    TReceiptLoopPage h;
    QWidget *page = h.Page();
    QPushButton *start = h.Button(QStringLiteral("Начать"));
    QPushButton *stop = h.Button(QStringLiteral("Прервать"));
    QVERIFY(QTest::qWaitForWindowExposed(page));
    const QList<QRect> before{PlaceOn(page, start), PlaceOn(page, stop)};
    page->findChild<QCheckBox *>(QStringLiteral("chkStopOnError"))->setChecked(true);
    h.Script().QueueCodes(TTarvinMethod::PrintString, {code});
    QVERIFY(h.Press(QStringLiteral("Начать")));
    QTRY_VERIFY(!h.Test()->Running());
    QCOMPARE(Label(h, "lblError"), error);
    QCOMPARE(page->findChild<QLabel *>(QStringLiteral("lblError"))->toolTip(), error);
    QCoreApplication::sendPostedEvents();
    QCOMPARE(QList<QRect>({PlaceOn(page, start), PlaceOn(page, stop)}), before);
}

// "Прервать" during a cycle: the receipt opened in it is left open.
void TestLoopPages::stopMidCycleLeavesTheReceiptOpen()
{
    TReceiptLoopPage h;
    h.SetText(QStringLiteral("edtCount"), QStringLiteral("0"));
    QVERIFY(h.Press(QStringLiteral("Начать")));
    QTRY_VERIFY(Methods(h).contains(QStringLiteral("CancelCheck")));
    h.Test()->findChild<QPushButton *>(QStringLiteral("btnStop"))->click();
    QTRY_VERIFY(!h.Test()->Running());
    const QStringList methods = Methods(h);
    QCOMPARE(methods.last(), "Disconnect");
    QVERIFY(methods.count(QStringLiteral("OpenCheck")) >= 1);
    // Whether the stop came before or after the cycle's OpenCheck, no receipt ends cancelled twice.
    QVERIFY(methods.count(QStringLiteral("OpenCheck")) - methods.count(QStringLiteral("CancelCheck")) <= 1);
}

// Freeing a running page stops its worker and waits for it: nothing of it runs afterwards.
void TestLoopPages::destroyingThePageMidRunEndsIt()
{
    auto h = std::make_unique<TReceiptLoopPage>();
    h->SetText(QStringLiteral("edtCount"), QStringLiteral("0"));
    QVERIFY(h->Press(QStringLiteral("Начать")));
    QTRY_VERIFY(Methods(*h).contains(QStringLiteral("CancelCheck")));
    h.reset();
    QVERIFY(!DriverHold().Held());
    const qsizetype calls = Emulator().Recorder().Records().size();
    QTest::qWait(50);
    QCOMPARE(Emulator().Recorder().Records().size(), calls);
}

REGISTER_TEST(TestLoopPages)
#include "tst_fmuConnectionTest.moc"
