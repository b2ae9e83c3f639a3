/*
 * Tests the process-wide driver accessor. Driver() makes the control on its first call and returns
 * the same object after that. DriverExists() reports whether it exists without making one, and
 * FreeDriver() drops it so the next Driver() makes a new control. Before each test, init resets
 * the emulator and registers the emulated device, and cleanup frees the driver, so every test
 * starts with no driver. Check is expected to raise EAbort for the nonzero codes in its rows and
 * nothing for zero.
 */
#include "Emulator.h"
#include "TestRegistry.h"
#include "bench/core/untDriver.h"

#include <QTest>

// The bench's process-wide driver object and its result check.
class TestDriver : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void existsOnlyAfterFirstUse();
    void failedCreationIsPrefixedAndRetried();
    void freeThenDriverMakesANewControl();
    void check_data();
    void check();
};

void TestDriver::init()
{
    // Clears the emulator's script and recorder, so call numbering such as c1 starts again in each
    // test.
    Emulator().Reset();
    RegisterEmulatedTarvin();
}

void TestDriver::cleanup()
{
    // Without this, the next test would find the driver from this one already made.
    FreeDriver();
}

void TestDriver::existsOnlyAfterFirstUse()
{
    QVERIFY(!DriverExists());
    // Asking twice shows that DriverExists itself never makes the driver.
    QVERIFY(!DriverExists());
    TDriver &driver = Driver();
    QVERIFY(DriverExists());
    QCOMPARE(&Driver(), &driver);
}

void TestDriver::failedCreationIsPrefixedAndRetried()
{
    Emulator().Script().FailCreation(QStringLiteral("Класс не зарегистрирован"));
    // Two rounds: a failed creation leaves no driver behind, so the second Driver() tries again
    // and fails the same way.
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            Driver();
            QFAIL("the driver was created");
        } catch (const EOleError &e) {
            QCOMPARE(e.Message, QStringLiteral("Ошибка создания объекта драйвера: Класс не зарегистрирован"));
        }
        QVERIFY(!DriverExists());
    }
    Emulator().Script().Clear();
    // Once the script is cleared, the next call succeeds and the driver exists.
    QCOMPARE(Driver().Beep(), 0);
    QVERIFY(DriverExists());
}

void TestDriver::freeThenDriverMakesANewControl()
{
    Driver().Password = 5;
    Driver().Beep();
    FreeDriver();
    QVERIFY(!DriverExists());
    QCOMPARE(Driver().Password(), 30);  // a new control starts from its own defaults
    Driver().Beep();
    // c1 and c2 show the Beep after FreeDriver went to a second control, not the first.
    QCOMPARE(Emulator().Recorder().Lines(TCallRecorder::TKind::Call),
             QStringList({"c1 call Beep = 0", "c2 call Beep = 0"}));
}

void TestDriver::check_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("aborts");
    QTest::newRow("success") << 0 << false;
    QTest::newRow("busy") << 80 << true;
    QTest::newRow("no link") << -1 << true;
    // The most negative int still aborts, so no nonzero code is taken for success.
    QTest::newRow("lowest") << std::numeric_limits<int>::min() << true;
}

void TestDriver::check()
{
    QFETCH(int, code);
    QFETCH(bool, aborts);
    bool aborted = false;
    try {
        TDriver::Check(code);
    } catch (const EAbort &) {
        aborted = true;
    }
    QCOMPARE(aborted, aborts);
}

REGISTER_TEST(TestDriver)
#include "tst_untDriver.moc"
