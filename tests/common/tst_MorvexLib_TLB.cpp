/*
 * Checks the TTarvin binding against an emulated control registered under the binding's class id.
 * Each test builds a TTarvin, which gets its control from whatever factory is registered, then
 * reads, writes and calls through it. Property values pass through the automation coercions, so a
 * written variant comes back in the property's own kind. Failures surface as EOleError exceptions
 * that carry a status code. The emulator's script makes a call fail a set number of times, and its
 * recorder logs the calls for checking.
 */
#include "ComClassRegistry.h"
#include "EmulatedTarvin.h"
#include "Emulator.h"
#include "MorvexLib_TLB.h"
#include "TestMetaTypes.h"
#include "TestRegistry.h"

#include <QTest>

namespace D = TarvinDispId;

// The binding over the emulated control: typed members, property kinds and automation errors.
class TestMorvexLib_TLB : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanupTestCase();

    void kindsRoundTrip_data();
    void kindsRoundTrip();
    void typedMembersReadAndWrite();
    void propertyToPropertyCopiesTheValue();
    void readOnlyWriteFailsWithAutomationError();
    void unknownDispIdFails();
    void badValueFailsAndKeepsTheOldOne();
    void scriptedFailuresRaiseNotReturn();
    void interfaceIsFetchedOnce();
    void objectWithoutInterfaceRaisesOnFirstCall();
    void controlsKeepTheirOwnValues();
    void unregisteredClassRaises();
};

void TestMorvexLib_TLB::init()
{
    // Reset comes before registering, so each test starts with fresh controls, scripts and
    // recorded calls. Registering again undoes the factories that other tests replace or remove.
    Emulator().Reset();
    RegisterEmulatedTarvin();
}

void TestMorvexLib_TLB::cleanupTestCase()
{
    // Removed once all tests have run, so later test classes cannot create this emulated control.
    ComClassRegistry::UnregisterClass(TTarvin::ControlData().ClassID);
}

void TestMorvexLib_TLB::kindsRoundTrip_data()
{
    QTest::addColumn<int>("dispId");
    QTest::addColumn<OleVariant>("written");
    QTest::addColumn<QString>("stored");

    // Used by the date row. The stored text shows it again in day.month.year form.
    const TDateTime dateTime = TDateTime::FromDateTime(QDateTime(QDate(2024, 3, 5), QTime(13, 45, 30)));
    // FromRaw counts ten-thousandths, so raw 123456 is 12.3456.
    QTest::newRow("currency") << int(D::Summ1) << OleVariant(Currency::FromRaw(123456)) << "Currency(12.3456)";
    // Text with a comma as the decimal separator is accepted as currency.
    QTest::newRow("currency from text") << int(D::Summ1) << OleVariant("12,3456") << "Currency(12.3456)";
    QTest::newRow("currency from double") << int(D::Summ17) << OleVariant(12.3456) << "Currency(12.3456)";
    QTest::newRow("date and time") << int(D::Date) << OleVariant(dateTime) << "Date(05.03.2024 13:45:30)";
    QTest::newRow("date from text") << int(D::Date2) << OleVariant("05.03.2024") << "Date(05.03.2024)";
    QTest::newRow("bool") << int(D::UseIPAddress) << OleVariant(true) << "True";
    // -1 is the automation true, so it reads back as True.
    QTest::newRow("bool from -1") << int(D::CutType) << OleVariant(-1) << "True";
    QTest::newRow("integer from text") << int(D::Password) << OleVariant("42") << "42";
    // 42.5 rounds half to even, giving 42, not 43.
    QTest::newRow("integer rounds half to even") << int(D::Password) << OleVariant(42.5) << "42";
    QTest::newRow("double from text") << int(D::Quantity) << OleVariant("1,5") << "Double(1.5)";
    QTest::newRow("text from integer") << int(D::StringForPrinting) << OleVariant(123) << "\"123\"";
    QTest::newRow("text from bool") << int(D::StringForPrinting) << OleVariant(true) << "\"True\"";
    QTest::newRow("enumeration") << int(D::BinaryConversion) << OleVariant(1) << "1";
}

void TestMorvexLib_TLB::kindsRoundTrip()
{
    QFETCH(int, dispId);
    QFETCH(OleVariant, written);
    QFETCH(QString, stored);

    // A fresh driver for each row, so no value carries over from an earlier row.
    TTarvin driver;
    driver.SetOleVariantProp(dispId, written);
    QCOMPARE(driver.GetOleVariantProp(dispId).DebugText(), stored);
}

void TestMorvexLib_TLB::typedMembersReadAndWrite()
{
    TTarvin driver;
    driver.Summ1 = Currency::FromRaw(123456);
    // Value is the raw count: 123456 for 12.3456.
    QCOMPARE(driver.Summ1().Value, 123456);

    const QDate day(2026, 12, 14);
    const QTime time(8, 30, 15);
    driver.Date = TDateTime::FromDate(day);
    driver.Time = TDateTime::FromTime(time);
    // Date and Time are separate properties. Only together do they give back the whole moment.
    QCOMPARE(QDateTime(driver.Date().Date(), driver.Time().Time()), QDateTime(day, time));

    driver.UseIPAddress = true;
    QCOMPARE(driver.GetIntegerProp(D::UseIPAddress), -1);  // WordBool true travels as -1
    driver.UseIPAddress = false;
    QCOMPARE(bool(driver.UseIPAddress), false);

    driver.StringForPrinting = QStringLiteral("Тест");
    const QString text = driver.StringForPrinting;
    QCOMPARE(text, QStringLiteral("Тест"));
    driver.Quantity = 0.5;
    QCOMPARE(driver.Quantity(), 0.5);
    // The double 0.5 read as currency is raw 5000, on the same ten-thousandths scale.
    QCOMPARE(driver.GetCurrencyProp(D::Quantity).Value, 5000);

    QCOMPARE(driver.Beep(), 0);
    QCOMPARE(driver.ResultCode(), 0);
    QCOMPARE(driver.ResultCodeDescription(), QStringLiteral("Ошибок нет"));
    // Major times 1000 plus minor. Version 4.13 gives 4013, the lowest that passes.
    QCOMPARE(driver.DriverMajorVersion() * 1000 + driver.DriverMinorVersion() >= 4013, true);
}

void TestMorvexLib_TLB::propertyToPropertyCopiesTheValue()
{
    TTarvin driver;
    driver.Password = 7;
    // The value is read once and written. The later write of 8 to Password leaves SysAdminPassword
    // at 7, so no link between the two is kept.
    driver.SysAdminPassword = driver.Password;
    QCOMPARE(driver.SysAdminPassword(), 7);
    driver.Password = 8;
    QCOMPARE(driver.SysAdminPassword(), 7);
}

void TestMorvexLib_TLB::readOnlyWriteFailsWithAutomationError()
{
    TTarvin driver;
    try {
        // ResultCode is read-only here. The refused write must leave it at 0.
        driver.SetIntegerProp(D::ResultCode, 5);
        QFAIL("a read-only property was written");
    } catch (const EOleError &e) {
        QCOMPARE(e.ErrorCode, OleStatus::CTL_E_SETNOTSUPPORTED);
    }
    QCOMPARE(driver.ResultCode(), 0);
}

void TestMorvexLib_TLB::unknownDispIdFails()
{
    TTarvin driver;
    // The control has neither id, so both the read and the write raise instead of returning a
    // status.
    QVERIFY_THROWS_EXCEPTION(EOleError, driver.GetIntegerProp(3));
    QVERIFY_THROWS_EXCEPTION(EOleError, driver.SetIntegerProp(247201, 1));
}

void TestMorvexLib_TLB::badValueFailsAndKeepsTheOldOne()
{
    TTarvin driver;
    driver.Password = 30;
    try {
        // Text that is not a number cannot become Password's integer, and the earlier 30 must
        // survive.
        driver.SetWideStringProp(D::Password, QStringLiteral("abc"));
        QFAIL("text was taken as a number");
    } catch (const EOleError &e) {
        QCOMPARE(e.ErrorCode, OleStatus::DISP_E_TYPEMISMATCH);
    }
    QCOMPARE(driver.Password(), 30);
}

void TestMorvexLib_TLB::scriptedFailuresRaiseNotReturn()
{
    TTarvin driver;
    // The last argument is how many times the failure fires: once each, for a method call and a
    // property read.
    Emulator().Script().FailMethod(TTarvinMethod::FNGetStatus, {OleStatus::E_FAIL, QStringLiteral("Сбой вызова")}, 1);
    Emulator().Script().FailProperty(D::ECRMode, {OleStatus::E_FAIL, QStringLiteral("Сбой чтения")}, 1);
    try {
        driver.FNGetStatus();
        QFAIL("a failing call returned");
    } catch (const EOleError &e) {
        QCOMPARE(e.Message, QStringLiteral("Сбой вызова"));
        QCOMPARE(e.ErrorCode, OleStatus::E_FAIL);
    }
    QVERIFY_THROWS_EXCEPTION(EOleError, driver.ECRMode());
    // Scripted once: the next calls go through.
    QCOMPARE(driver.FNGetStatus(), 0);
    QCOMPARE(driver.ECRMode(), 0);
    // Under the Call kind only method calls are logged: first the failing call with its status and
    // message, then the passing one with its result. The ECRMode reads are not among these lines.
    QCOMPARE(Emulator().Recorder().Lines(TCallRecorder::TKind::Call),
             QStringList({"c1 call FNGetStatus ! 80004005 Сбой вызова", "c1 call FNGetStatus = 0"}));
}

void TestMorvexLib_TLB::interfaceIsFetchedOnce()
{
    std::shared_ptr<TEmulatedTarvin> control;
    ComClassRegistry::RegisterClass(TTarvin::ControlData().ClassID, [&] {
        // Kept so the test can ask the created control how often its interface was queried.
        control = std::static_pointer_cast<TEmulatedTarvin>(Emulator().CreateControl());
        return control;
    });
    TTarvin driver;
    QCOMPARE(control->InterfaceQueries(), 0);
    driver.Password = 1;  // properties go through the dispatch interface
    QCOMPARE(control->InterfaceQueries(), 0);
    // Beep and Connect both need the dual interface. After both calls there is one query, so the
    // first fetched interface is kept and reused.
    driver.Beep();
    driver.Connect();
    QCOMPARE(driver.ControlInterface(), driver.DefaultInterface());
    QCOMPARE(control->InterfaceQueries(), 1);
}

// An object that offers properties but not the dual interface.
class TDispatchOnly : public IDispatchControl
{
public:
    // Every property read succeeds with 0 and every write is accepted, so only method calls reach
    // the missing interface.
    TOleStatus GetProperty(TDispId, OleVariant &value) override
    {
        value = 0;
        return {};
    }
    TOleStatus SetProperty(TDispId, const OleVariant &) override { return {}; }
    // An empty pointer: this control has no dual interface to give.
    std::shared_ptr<ITarvin50> QueryTarvin50() override { return {}; }
};

void TestMorvexLib_TLB::objectWithoutInterfaceRaisesOnFirstCall()
{
    ComClassRegistry::RegisterClass(TTarvin::ControlData().ClassID, [] { return std::make_shared<TDispatchOnly>(); });
    TTarvin driver;
    // Properties still work. The missing interface shows only on the first method call, as
    // E_NOINTERFACE.
    QCOMPARE(driver.Password(), 0);
    try {
        driver.Beep();
        QFAIL("a call went through a missing interface");
    } catch (const EOleError &e) {
        QCOMPARE(e.ErrorCode, OleStatus::E_NOINTERFACE);
    }
}

void TestMorvexLib_TLB::controlsKeepTheirOwnValues()
{
    TTarvin first;
    TTarvin second;
    first.ComNumber = 5;
    // The second control still has its default 1, because each TTarvin gets its own emulated
    // control.
    QCOMPARE(second.ComNumber(), 1);
    QCOMPARE(first.ComNumber(), 5);
}

void TestMorvexLib_TLB::unregisteredClassRaises()
{
    // With the class gone, constructing the binding itself throws.
    ComClassRegistry::UnregisterClass(TTarvin::ControlData().ClassID);
    try {
        TTarvin driver;
        QFAIL("created an unregistered control");
    } catch (const EOleError &e) {
        QCOMPARE(e.ErrorCode, OleStatus::REGDB_E_CLASSNOTREG);
    }
}

REGISTER_TEST(TestMorvexLib_TLB)
#include "tst_MorvexLib_TLB.moc"
