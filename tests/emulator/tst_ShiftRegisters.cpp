#include "Clock.h"
#include "Emulator.h"
#include "EmulatorFixtures.h"
#include "MorvexLib_TLB.h"
#include "RegisterSteps.h"
#include "TestMetaTypes.h"
#include "TestRegistry.h"

#include <QTest>

// Named, not anonymous: the unity build puts this file beside others with helpers of their own.
namespace ShiftRegistersTest {

TRegisterState &DefaultState()
{
    return Emulator().DefaultRegister()->State();
}

// The registers from `first` to `last` that hold anything, "number=value" in roubles (a count as its
// number), as GetCashReg, GetCashRegEx or GetOperationReg reads them.
QString RegistersHolding(TTarvin &d, TMethod get, int first, int last)
{
    QStringList held;
    for (int number = first; number <= last; ++number) {
        d.RegisterNumber = number;
        if ((d.*get)() != 0)
            return QStringLiteral("refused %1").arg(number);
        const double value = get == &TTarvin::GetOperationReg ? d.ContentsOfOperationRegister()
                                                               : d.ContentsOfCashRegister().ToDouble();
        if (value != 0)
            held << QStringLiteral("%1=%2").arg(number).arg(value);
    }
    return held.join(u' ');
}

QString CashRegisters(TTarvin &d)
{
    return RegistersHolding(d, &TTarvin::GetCashReg, 0, 255);
}

QString ExtendedRegisters(TTarvin &d)
{
    return RegistersHolding(d, &TTarvin::GetCashRegEx, 4096, 4490);
}

QString OperationRegisters(TTarvin &d)
{
    return RegistersHolding(d, &TTarvin::GetOperationReg, 0, 255);
}

// An item of 100.00 at VAT 20% in the last department, as the receipt page sends it.
int LastDepartmentItem(TTarvin &d, int type)
{
    d.CheckType = type;
    d.StringForPrinting = QStringLiteral("Чай");
    d.Price = Currency::FromInt(100);
    d.Quantity = 1;
    d.Summ1Enabled = false;
    d.Tax1 = 1;
    d.Department = 16;
    return d.FNOperation();
}

int CloseInCash(TTarvin &d)
{
    d.Summ1 = Currency::FromInt(100);
    d.StringForPrinting = QString();
    return d.FNCloseCheckEx();
}

using TReceipt = int (*)(TTarvin &d, int type);

// A receipt of the type, its item and its close.
int OneReceipt(TTarvin &d, int type)
{
    const int item = LastDepartmentItem(d, type);
    return item != 0 ? item : CloseInCash(d);
}

// A correction receipt with the item, opened with the driver's numbering of types.
int CorrectionWithItem(TTarvin &d, int type)
{
    static constexpr int opening[] = {0, 0, 2, 1, 3};
    d.CheckType = opening[type];
    if (const int code = d.FNOpenCheckCorrection())
        return code;
    return OneReceipt(d, type);
}

// A correction of format 1.05 built from its sums: 100.00 in cash, VAT 20% of 16.67.
int BuiltCorrection(TTarvin &d, int type)
{
    if (const int code = d.FNBeginCorrectionReceipt())
        return code;
    d.Summ1 = Currency::FromInt(100);
    d.Summ2 = Currency::FromInt(100);
    for (TDispId sum : {TarvinDispId::Summ3, TarvinDispId::Summ4, TarvinDispId::Summ5, TarvinDispId::Summ6,
                        TarvinDispId::Summ8, TarvinDispId::Summ9, TarvinDispId::Summ10, TarvinDispId::Summ11,
                        TarvinDispId::Summ12})
        d.SetOleVariantProp(sum, Currency());
    d.Summ7 = Currency::FromRaw(166700);
    d.AddTaxesEnabled = false;
    d.CorrectionType = 0;
    d.CalculationSign = type;
    d.TaxType = 1;
    return d.FNBuildCorrectionReceipt2();
}

} // namespace ShiftRegistersTest

using namespace ShiftRegistersTest;

Q_DECLARE_METATYPE(TReceipt)

// The register's bookkeeping: what one receipt of each type moves, what the shift's close clears, and
// what a fiscal memory records of a shift.
class TestShiftRegisters : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        SetNowFunction([] { return QDateTime(QDate(2026, 6, 1), QTime(12, 0)); });
        Emulator().Reset();
        RegisterEmulatedTarvin();
        MakeRegisterFiscal(*Emulator().DefaultRegister());
        TTarvin d;
        QCOMPARE(d.OpenSession(), 0);
    }
    void cleanup() { SetNowFunction({}); }

    void registersAfterOneReceiptOfEachType_data();
    void registersAfterOneReceiptOfEachType();
    void everyShiftRegisterIsClearedAtTheClose();
    void fiscalMemoryRecordsTheShiftByType();
    void shiftReportsCountTheShiftsOwnReceipts_data();
    void shiftReportsCountTheShiftsOwnReceipts();
};

void TestShiftRegisters::registersAfterOneReceiptOfEachType_data()
{
    QTest::addColumn<TReceipt>("receipt");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("cash");        // 0-255, the drawer holding 1000.00 before
    QTest::addColumn<QString>("operations");  // 0-255
    QTest::addColumn<QString>("extended");    // 4096-4490
    // Income and a return of expense bring money in; the last department of each type is 15, 31, 47
    // and 63; VAT 20% of 100.00 is 16.67.
    QTest::newRow("income") << TReceipt(OneReceipt) << 1 << "15=100 64=100 104=16.67 241=1100 242=100"
                            << "144=1 185=1 196=1"
                            << "4096=100 4160=100 4224=100 4228=1 4229=1 4230=1 4231=100 4232=100 4237=16.67 "
                               "4243=1 4293=1 4294=100 4295=100 4300=16.67 4306=1";
    QTest::newRow("return of income") << TReceipt(OneReceipt) << 2 << "31=100 74=100 114=16.67 241=900 243=100"
                                      << "145=1 185=1 196=1"
                                      << "4112=100 4176=100 4225=100 4228=1 4229=1 4230=1 4244=100 4245=100 "
                                         "4250=16.67 4256=1 4293=1 4307=100 4308=100 4313=16.67 4319=1";
    QTest::newRow("expense") << TReceipt(OneReceipt) << 3 << "47=100 84=100 124=16.67 241=900 244=100"
                             << "146=1 185=1 196=1"
                             << "4128=100 4192=100 4226=100 4228=1 4229=1 4230=1 4257=100 4258=100 4263=16.67 "
                                "4269=1 4293=1 4320=100 4321=100 4326=16.67 4332=1";
    QTest::newRow("return of expense") << TReceipt(OneReceipt) << 4 << "63=100 94=100 134=16.67 241=1100 245=100"
                                       << "147=1 185=1 196=1"
                                       << "4144=100 4208=100 4227=100 4228=1 4229=1 4230=1 4270=100 4271=100 "
                                          "4276=16.67 4282=1 4293=1 4333=100 4334=100 4339=16.67 4345=1";
    // A correction moves the drawer, the storage's totals and the corrections' registers, and counts as
    // a receipt closed, but not in the shift's sums nor its receipt counters.
    QTest::newRow("correction of expense with its item")
        << TReceipt(CorrectionWithItem) << 3 << "241=900" << "185=1 196=1"
        << "4128=100 4192=100 4226=100 4229=1 4283=1 4288=100 4289=1 4346=1 4351=100 4352=1";
    QTest::newRow("correction of income built from its sums")
        << TReceipt(BuiltCorrection) << 1 << "241=1100" << "185=1"
        << "4096=100 4160=100 4224=100 4229=1 4283=1 4284=100 4285=1 4346=1 4347=100 4348=1";
}

void TestShiftRegisters::registersAfterOneReceiptOfEachType()
{
    QFETCH(TReceipt, receipt);
    QFETCH(int, type);
    QFETCH(QString, cash);
    QFETCH(QString, operations);
    QFETCH(QString, extended);
    DefaultState().CashRegisters[241] = Currency::FromInt(1000);
    TTarvin d;
    QCOMPARE(receipt(d, type), 0);
    QCOMPARE(CashRegisters(d), cash);
    QCOMPARE(OperationRegisters(d), operations);
    QCOMPARE(ExtendedRegisters(d), extended);
}

// Every register holding something at the close: the shift's sums are cleared, the drawer, the
// counters and the totals of all time stay, and the close is counted.
void TestShiftRegisters::everyShiftRegisterIsClearedAtTheClose()
{
    QMap<int, Currency> &registers = DefaultState().CashRegisters;
    for (int number = 0; number <= 255; ++number)
        registers[number] = Currency::FromInt(number + 1);
    for (int number = 4096; number <= 4490; ++number)
        registers[number] = Currency::FromInt(number);
    TTarvin d;
    QCOMPARE(d.FNCloseSession(), 0);
    // Kept: the unnamed 144-240 and 246-255, the drawer (241); the totals by payment (4160-4223) and
    // the storage's totals (4224-4227, its own), the shifts closed, one more (4292), all receipts
    // (4293), the blocks of all time (4294-4345), the corrections of all time (4346-4354), reserves.
    QString kept;
    for (int number = 144; number <= 241; ++number)
        kept += QStringLiteral("%1=%2 ").arg(number).arg(number + 1);
    for (int number = 246; number <= 255; ++number)
        kept += QStringLiteral("%1=%2 ").arg(number).arg(number + 1);
    QCOMPARE(CashRegisters(d), kept.trimmed());
    QString keptEx;
    for (int number = 4160; number <= 4223; ++number)
        keptEx += QStringLiteral("%1=%2 ").arg(number).arg(number);
    keptEx += QStringLiteral("4292=4293 ");
    for (int number = 4293; number <= 4354; ++number)
        keptEx += QStringLiteral("%1=%2 ").arg(number).arg(number);
    for (int number = 4362; number <= 4490; ++number)
        keptEx += QStringLiteral("%1=%2 ").arg(number).arg(number);
    QCOMPARE(ExtendedRegisters(d), keptEx.trimmed());
}

// A fiscal memory records each shift's sales, buys and their returns, each in its place.
void TestShiftRegisters::fiscalMemoryRecordsTheShiftByType()
{
    Emulator().Reset(ModelProfile(QStringLiteral("fm")));
    RegisterEmulatedTarvin();
    TTarvin d;
    d.Password = 0;
    d.NewPasswordTI = 0;
    d.RNM = QStringLiteral("1234567890");
    d.INN = QStringLiteral("7700000000");
    QCOMPARE(d.Fiscalization(), 0);
    d.Password = 30;
    DefaultState().CashRegisters[241] = Currency::FromInt(1000);
    const std::pair<TMethod, int> sales[] = {
        {&TTarvin::Sale, 10}, {&TTarvin::Buy, 20}, {&TTarvin::ReturnSale, 30}, {&TTarvin::ReturnBuy, 40}};
    for (const auto &[sell, rubles] : sales) {
        d.Price = Currency::FromInt(rubles);
        d.Quantity = 1;
        d.Department = 1;
        QCOMPARE((d.*sell)(), 0);
        d.Summ1 = Currency::FromInt(rubles);
        QCOMPARE(d.CloseCheck(), 0);
    }
    QCOMPARE(d.PrintReportWithCleaning(), 0);
    d.Password = 0;
    d.FirstSessionNumber = 1;
    d.LastSessionNumber = 1;
    QCOMPARE(d.GetShortReportInSessionRange(), 0);
    // "Продажа:", "Покупка:", "Возврат продаж:", "Возврат покупок:"
    QCOMPARE(QList<double>({d.Summ1().ToDouble(), d.Summ2().ToDouble(), d.Summ3().ToDouble(), d.Summ4().ToDouble()}),
             QList<double>({10, 20, 30, 40}));
}

void TestShiftRegisters::shiftReportsCountTheShiftsOwnReceipts_data()
{
    QTest::addColumn<TMethod>("report");
    QTest::addColumn<bool>("closing");  // the shift's closing report, with its receipts (1118)
    QTest::newRow("X report") << TMethod(&TTarvin::PrintReportWithoutCleaning) << false;
    QTest::newRow("Z report") << TMethod(&TTarvin::PrintReportWithCleaning) << true;
    QTest::newRow("shift closing") << TMethod(&TTarvin::FNCloseSession) << true;
}

// A shift of two sales and a return, then one of a sale: the second shift's reports count its own
// receipt, as its closing's 1118 and 1194 do; the receipt counters a page reads run on from the first.
void TestShiftRegisters::shiftReportsCountTheShiftsOwnReceipts()
{
    QFETCH(TMethod, report);
    QFETCH(bool, closing);
    DefaultState().CashRegisters[241] = Currency::FromInt(1000);
    TTarvin d;
    for (const int type : {1, 1, 2})
        QCOMPARE(OneReceipt(d, type), 0);
    QCOMPARE(d.FNCloseSession(), 0);
    QCOMPARE(d.FNOpenSession(), 0);
    QCOMPARE(OneReceipt(d, 1), 0);
    Emulator().DefaultRegister()->Tape().Clear();
    QCOMPARE((d.*report)(), 0);
    QStringList counts;
    for (const QString &line : Emulator().DefaultRegister()->Tape().Text())
        if (line.startsWith(QStringLiteral("Количество чеков")) || line.startsWith(QStringLiteral("Чеков за смену")))
            counts << line;
    QStringList expected{"Количество чеков прихода: 1", "Количество чеков возврата прихода: 0",
                         "Количество чеков расхода: 0", "Количество чеков возврата расхода: 0"};
    if (closing)
        expected << QStringLiteral("Чеков за смену: 1");
    QCOMPARE(counts, expected);
    QCOMPARE(OperationRegisters(d).section(u' ', 0, 1), QStringLiteral("144=3 145=1"));
}

REGISTER_TEST(TestShiftRegisters)
#include "tst_ShiftRegisters.moc"
