/*
 * Tests the "fm" model's fiscal memory through the driver. Fiscalize registers the register under
 * inspector password 0 and sets the new password to 5. SellInAShift closes one shift per sale, so
 * each call adds one shift record. The tests then query ranges and print reports under password 5.
 * init resets the emulator to the "fm" profile and registers the driver, and cleanup clears the
 * tick function the interruption test installs, so its fake clock does not reach later tests.
 */
#include "Clock.h"
#include "Emulator.h"
#include "MorvexLib_TLB.h"
#include "RegisterSteps.h"
#include "TestRegistry.h"

#include <QTest>

namespace {

TRegisterState &State()
{
    return Emulator().DefaultRegister()->State();
}

// A fiscalization under the inspector's default password 0, the new one 5.
int Fiscalize(TTarvin &d)
{
    // Password 0 works only for the first fiscalization: afterwards the inspector password is 5,
    // and a second call under 0 returns 79.
    d.Password = 0;
    d.NewPasswordTI = 5;
    d.RNM = QStringLiteral("1234567890");
    d.INN = QStringLiteral("7700000000");
    return d.Fiscalization();
}

// A sale of `rubles` in its own shift, closed: one record of the fiscal memory.
void SellInAShift(TTarvin &d, int rubles)
{
    // Sales and the closing shift report go under password 30, not the inspector's.
    d.Password = 30;
    d.Price = Currency::FromInt(rubles);
    d.Quantity = 1;
    d.Department = 1;
    QCOMPARE(d.Sale(), 0);
    d.Summ1 = Currency::FromInt(rubles);
    QCOMPARE(d.CloseCheck(), 0);
    // The report with cleaning closes the shift, which is what writes its record.
    QCOMPARE(d.PrintReportWithCleaning(), 0);
}

} // namespace

// The tax inspector's side of the fiscal-memory model: fiscalizations, shift records and their reports.
class TestTaxInspectorModel : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        Emulator().Reset(ModelProfile(QStringLiteral("fm")));
        RegisterEmulatedTarvin();
    }
    void cleanup() { SetTickFunction({}); }

    void fiscalizationTakesTheNewPassword();
    void closedShiftsAreRecordedAndReported();
    void fullReportCanBeInterruptedWhilePrinting();
    void storageModelsHaveNoInspector();
    void fiscalMemoryIsSaved();
};

void TestTaxInspectorModel::fiscalizationTakesTheNewPassword()
{
    TTarvin d;
    QCOMPARE(Fiscalize(d), 0);
    QCOMPARE(d.RegistrationNumber(), 1);
    // One registration is used, and 15 remain free.
    QCOMPARE(d.FreeRegistration(), 15);
    QCOMPARE(d.EnteredTaxPassword(), 0);
    QCOMPARE(Tape().first(), QStringLiteral("ФИСКАЛИЗАЦИЯ"));
    // The old password is wrong from now on.
    QCOMPARE(Fiscalize(d), 79);
    QVERIFY(State().FiscalMemory.Blocked);
    d.Password = 5;
    d.RegistrationNumber = 1;
    // Reading registration 1 under the right password 5 returns its parameters and clears the
    // block.
    QCOMPARE(d.GetFiscalizationParameters(), 0);
    QCOMPARE(d.NewPasswordTI(), 5);
    QCOMPARE(d.RNM(), QStringLiteral("1234567890"));
    QVERIFY(!State().FiscalMemory.Blocked);
    QCOMPARE(d.GetECRStatus(), 0);
    QCOMPARE(d.FreeRegistration(), 15);
    QCOMPARE(d.INN(), QStringLiteral("7700000000"));
}

void TestTaxInspectorModel::closedShiftsAreRecordedAndReported()
{
    TTarvin d;
    d.Password = 0;
    // 88 before any fiscalization, even under password 0.
    QCOMPARE(d.GetRangeDatesAndSessions(), 88);  // nothing recorded before a fiscalization
    QCOMPARE(Fiscalize(d), 0);
    SellInAShift(d, 100);
    SellInAShift(d, 20);
    d.Password = 5;
    QCOMPARE(d.GetRangeDatesAndSessions(), 0);
    QCOMPARE(d.FirstSessionNumber(), 1);
    QCOMPARE(d.LastSessionNumber(), 2);
    // The range 2..5 reaches past the last record, 2: the report is cut to the recorded shifts,
    // LastSessionNumber reads back as 2, and Summ1 holds only the second shift's 20.
    d.FirstSessionNumber = 2;
    d.LastSessionNumber = 5;
    QCOMPARE(d.GetShortReportInSessionRange(), 0);
    QCOMPARE(d.Summ1(), Currency::FromInt(20));
    QCOMPARE(d.LastSessionNumber(), 2);
    // Both shifts closed today, so a one-day date range sums 100 + 20 = 120.
    d.FirstSessionDate = TDateTime::FromDate(Now().date());
    d.LastSessionDate = TDateTime::FromDate(Now().date());
    QCOMPARE(d.GetShortReportInDatesRange(), 0);
    QCOMPARE(d.Summ1(), Currency::FromInt(120));
    // With ReportType false the printed report's last five tape lines are the totals compared
    // below.
    d.ReportType = false;
    QCOMPARE(d.FiscalReportForDatesRange(), 0);
    QCOMPARE(Tape().mid(Tape().size() - 5),
             QStringList({"ИТОГО", "ПРОДАЖИ =120.00", "ПОКУПКИ =0.00", "ВОЗВРАТЫ ПРОДАЖ =0.00", "ВОЗВРАТЫ ПОКУПОК =0.00"}));
}

// A long report keeps printing a while per shift: the inspector may interrupt it meanwhile, and the
// register takes no other operation of his until it ends.
void TestTaxInspectorModel::fullReportCanBeInterruptedWhilePrinting()
{
    // The tick function returns `tick` by reference, so advancing the variable moves the
    // register's clock.
    qint64 tick = 1000;
    SetTickFunction([&tick] { return tick; });
    TTarvin d;
    QCOMPARE(Fiscalize(d), 0);
    SellInAShift(d, 100);
    d.Password = 5;
    d.ReportType = true;
    d.FirstSessionNumber = 1;
    d.LastSessionNumber = 1;
    // The full report is still printing at tick 1000: the register refuses the operational report
    // with 88 until it ends or is interrupted.
    QCOMPARE(d.FiscalReportForSessionRange(), 0);
    QCOMPARE(d.PrintOperationalTaxReport(), 88);
    QCOMPARE(d.InterruptFullReport(), 0);
    QCOMPARE(Tape().last(), QStringLiteral("ОТЧЕТ ПРЕРВАН"));
    // Once interrupted there is nothing left to interrupt, so a second call returns 88.
    QCOMPARE(d.InterruptFullReport(), 88);
    QCOMPARE(d.FiscalReportForSessionRange(), 0);
    // 2000 ticks later the one-shift report has finished by itself: interrupting returns 88 and
    // other operations are taken again.
    tick += 2000;
    QCOMPARE(d.InterruptFullReport(), 88);
    QCOMPARE(d.PrintOperationalTaxReport(), 0);
}

void TestTaxInspectorModel::storageModelsHaveNoInspector()
{
    // The default profile is reset here in place of "fm", and it answers 55 both to fiscalization
    // and to interruption.
    Emulator().Reset();
    TTarvin d;
    QCOMPARE(Fiscalize(d), 55);
    QCOMPARE(d.InterruptFullReport(), 55);
}

void TestTaxInspectorModel::fiscalMemoryIsSaved()
{
    TTarvin d;
    QCOMPARE(Fiscalize(d), 0);
    SellInAShift(d, 100);
    // Password 1 is wrong for the inspector: 79, and the memory is now blocked, so the JSON round
    // trip below must also carry the Blocked flag.
    d.Password = 1;
    QCOMPARE(d.PrintOperationalTaxReport(), 79);
    TRegisterState read;
    QVERIFY(TRegisterState::FromJson(State().ToJson(), State().Archive, read));
    QCOMPARE(read.FiscalMemory.ToJson(), State().FiscalMemory.ToJson());
    QVERIFY(read.FiscalMemory.Blocked);
    QCOMPARE(read.FiscalMemory.Shifts.size(), 1);
    QCOMPARE(read.FiscalMemory.Shifts[0].Summ[0], Currency::FromInt(100));
    QJsonObject damaged = State().ToJson();
    // A fiscal memory object holding only a tax password of -1 makes the whole state refused.
    damaged.insert("fiscalMemory", QJsonObject{{"taxPassword", -1}});
    QVERIFY(!TRegisterState::FromJson(damaged, State().Archive, read));
}

REGISTER_TEST(TestTaxInspectorModel)

#include "tst_TaxInspectorModel.moc"
