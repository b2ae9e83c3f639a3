/*
 * Qt tests that drive the emulated register through the TTarvin driver and check how its tables,
 * cash registers, extended registers and operation registers are numbered and bounded. They also
 * check how receipts, corrections, cash income, the Z report and a counter sync change those
 * registers. The helpers in the anonymous namespace open a fiscal shift, sell one item of 100.00
 * or read one register, and each helper asserts success through Ok. init pins the clock to one
 * moment and opens a shift on fs-net before every test, and cleanup clears the clock. Tests that
 * need another model reset the emulator to it themselves.
 */
#include "Clock.h"
#include "Emulator.h"
#include "EmulatorFixtures.h"
#include "MorvexLib_TLB.h"
#include "RegisterSteps.h"
#include "TestRegistry.h"

#include <QTest>

namespace {

// Returns the default register's state by reference, so a test can seed operation or cash
// registers directly without going through the driver.
TRegisterState &State()
{
    return Emulator().DefaultRegister()->State();
}

// A fiscal register of the model with its shift open.
void StartShift(const char *model)
{
    // The emulator is reset to the model's profile first, so the register is made fiscal and its
    // session opened on that model's state rather than on what an earlier test left.
    Emulator().Reset(ModelProfile(QString::fromUtf8(model)));
    RegisterEmulatedTarvin();
    MakeRegisterFiscal(*Emulator().DefaultRegister());
    TTarvin driver;
    Ok(driver.OpenSession());
}

// A receipt of the storage's type: one item of 100.00 at 20%, paid `cash` in cash and the rest
// electronically (Summ2).
void Receipt(TTarvin &driver, int type, int cash = 100)
{
    // The split of payments comes from cash: Receipt(driver, 1, 30) pays 30.00 in Summ1 and 70.00
    // in Summ2, and the default of 100 pays everything in cash with Summ2 at 0.
    driver.CheckType = type;
    driver.StringForPrinting = QStringLiteral("Чай");
    driver.Price = Currency::FromInt(100);
    driver.Quantity = 1;
    driver.Summ1Enabled = false;
    driver.Tax1 = 1;
    Ok(driver.FNOperation());
    driver.Summ1 = Currency::FromInt(cash);
    driver.Summ2 = Currency::FromInt(100 - cash);
    driver.StringForPrinting = QString();
    Ok(driver.FNCloseCheckEx());
}

// A correction of the storage's type, 100.00 in cash.
void Correction(TTarvin &driver, int type)
{
    // Indexed by the storage type, which must be 0 to 4: type 1 opens as 0, 2 as 2, 3 as 1 and 4
    // as 3. Receipt then sets CheckType to the storage type itself for the item and the close.
    static constexpr int openTypes[] = {0, 0, 2, 1, 3};  // as the driver opens receipts
    driver.CheckType = openTypes[type];
    Ok(driver.FNOpenCheckCorrection());
    Receipt(driver, type);
}

double CashReg(TTarvin &driver, int number)
{
    driver.RegisterNumber = number;
    // Numbers from 4096 up are read through the extended call and lower ones through the plain
    // call, so 241 goes through GetCashReg and 4096 through GetCashRegEx.
    Ok(number >= 4096 ? driver.GetCashRegEx() : driver.GetCashReg());
    return driver.ContentsOfCashRegister().ToDouble();
}

int OperationReg(TTarvin &driver, int number)
{
    driver.RegisterNumber = number;
    Ok(driver.GetOperationReg());
    return driver.ContentsOfOperationRegister();
}

} // namespace

// What the bench's full status report and register pages walk: the tables from 1 to the driver's 93,
// the cash and extended registers, the operation registers to the model's last, and the storage's
// counters and totals.
class TestRegisterWalk : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void tablesRunWithoutAGapTo93_data();
    void tablesRunWithoutAGapTo93();
    void registersAnswerTheirNames_data();
    void registersAnswerTheirNames();
    void operationRegistersEndAtTheModelsLast_data();
    void operationRegistersEndAtTheModelsLast();
    void aPairCarriesItsLowHalfIntoTheHigh_data();
    void aPairCarriesItsLowHalfIntoTheHigh();
    void receiptsMoveTheExtendedRegistersAndTheZReportClearsTheShifts();
    void syncSetsTheCountersToTheStoragesAndLeavesTheSums();
    void nonClearableSummsArePerPaymentAndCorrectionsPerType_data();
    void nonClearableSummsArePerPaymentAndCorrectionsPerType();
    void nonClearableSummsOfAnotherTypeAreRefused_data();
    void nonClearableSummsOfAnotherTypeAreRefused();
};

void TestRegisterWalk::init()
{
    // A fixed moment keeps the dates of every document the same on each run.
    SetNowFunction([] { return QDateTime(QDate(2026, 6, 1), QTime(12, 0)); });
    StartShift("fs-net");
}

void TestRegisterWalk::cleanup()
{
    // Clears the fixed clock so that later tests do not run on it.
    SetNowFunction({});
}

void TestRegisterWalk::tablesRunWithoutAGapTo93_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("last");
    // The last table each model answers, so fs-old has tables 1 to 26 and fm has tables 1 to 6.
    QTest::newRow("fs-net") << "fs-net" << 24;
    QTest::newRow("fs-new") << "fs-new" << 24;
    QTest::newRow("fs-old") << "fs-old" << 26;
    QTest::newRow("fm") << "fm" << 6;
}

// Tables are probed from 1 until the first nonzero answer, which must be 93 and must come at last
// + 1. For example, on fs-old tables 1 to 26 answer 0 and table 27 answers 93. Tables at last + 2
// and at 99 must also answer 93, so nothing lies beyond the gap.
void TestRegisterWalk::tablesRunWithoutAGapTo93()
{
    QFETCH(QString, model);
    QFETCH(int, last);
    Emulator().Reset(ModelProfile(model));
    TTarvin driver;
    int table = 1;
    for (;; ++table) {
        driver.TableNumber = table;
        if (driver.GetTableStruct() != 0)
            break;
        QVERIFY(!driver.TableName().isEmpty());
        QVERIFY(driver.RowNumber() >= 1 && driver.FieldNumber() >= 1);
    }
    QCOMPARE(driver.ResultCode(), 93);
    QCOMPARE(table, last + 1);
    for (int past : {last + 2, 99}) {
        driver.TableNumber = past;
        QCOMPARE(driver.GetTableStruct(), 93);
    }
}

void TestRegisterWalk::registersAnswerTheirNames_data()
{
    QTest::addColumn<bool>("extended");  // read by GetCashRegEx
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("name");
    const bool cash = false;
    const bool extended = true;
    // Plain cash registers answer 0 to 255 and refuse 256 and -1 with 51. Extended ones answer
    // 4096 to 4490 and refuse 4095, 4491, and 241 read through the extended call.
    QTest::newRow("cash 0") << cash << 0 << 0 << "Приход по отделу 1";
    QTest::newRow("cash 104") << cash << 104 << 0 << "Приход: налог по ставке НДС 20%";
    QTest::newRow("cash 241") << cash << 241 << 0 << "Накопление наличности в кассе";
    QTest::newRow("cash 255") << cash << 255 << 0 << "Денежный регистр 255";
    QTest::newRow("cash 256") << cash << 256 << 51 << "";
    QTest::newRow("cash -1") << cash << -1 << 51 << "";
    QTest::newRow("ex 4096") << extended << 4096 << 0 << "Приход за смену, наличными";
    QTest::newRow("ex 4163") << extended << 4163 << 0 << "Приход всего, электронными (тип оплаты 4)";
    QTest::newRow("ex 4175") << extended << 4175 << 0 << "Приход всего, встречным предоставлением";
    QTest::newRow("ex 4235") << extended << 4235 << 0 << "Приход за смену: постоплатой";
    QTest::newRow("ex 4225") << extended << 4225 << 0 << "Необнуляемая сумма: возврат прихода";
    QTest::newRow("ex 4228") << extended << 4228 << 0 << "Чеков за смену";
    QTest::newRow("ex 4237") << extended << 4237 << 0 << "Приход за смену: налог НДС 20%";
    QTest::newRow("ex 4282") << extended << 4282 << 0 << "Возврат расхода за смену: чеков";
    QTest::newRow("ex 4285") << extended << 4285 << 0 << "Коррекция: приход за смену: чеков";
    QTest::newRow("ex 4294") << extended << 4294 << 0 << "Приход всего: сумма";
    QTest::newRow("ex 4353") << extended << 4353 << 0 << "Коррекция: возврат расхода всего: сумма";
    QTest::newRow("ex 4360") << extended << 4360 << 0 << "Сумма аннулированных чеков за смену";
    QTest::newRow("ex 4490") << extended << 4490 << 0 << "Резерв 4490";
    QTest::newRow("ex 4095") << extended << 4095 << 51 << "";
    QTest::newRow("ex 4491") << extended << 4491 << 51 << "";
    QTest::newRow("ex 241: only through GetCashReg") << extended << 241 << 51 << "";
}

void TestRegisterWalk::registersAnswerTheirNames()
{
    QFETCH(bool, extended);
    QFETCH(int, number);
    QFETCH(int, result);
    QFETCH(QString, name);
    TTarvin driver;
    driver.RegisterNumber = number;
    QCOMPARE(extended ? driver.GetCashRegEx() : driver.GetCashReg(), result);
    // Name and content are checked only on success; every register is zero because init has just
    // opened a shift with nothing sold.
    if (result == 0) {
        QCOMPARE(extended ? driver.NameCashRegEx() : driver.NameCashReg(), name);
        QCOMPARE(driver.ContentsOfCashRegister(), Currency{});  // a fresh shift's
    }
}

void TestRegisterWalk::operationRegistersEndAtTheModelsLast_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("last");
    QTest::newRow("fs-net") << "fs-net" << 255;
    QTest::newRow("fs-new") << "fs-new" << 255;
    QTest::newRow("fs-old: fewer") << "fs-old" << 199;
    QTest::newRow("fm") << "fm" << 255;
}

void TestRegisterWalk::operationRegistersEndAtTheModelsLast()
{
    QFETCH(QString, model);
    QFETCH(int, last);
    Emulator().Reset(ModelProfile(model));
    TTarvin driver;
    // Four probes per model: 0 and the model's last succeed, while last + 1 and -1 answer 51. On
    // fs-old 199 succeeds and 200 is refused.
    for (const auto &[number, result] : {std::pair{0, 0}, {last, 0}, {last + 1, 51}, {-1, 51}}) {
        driver.RegisterNumber = number;
        QCOMPARE(driver.GetOperationReg(), result);
    }
}

// A cash income counts in the third pair, which a fiscal memory's model keeps one register earlier.
void TestRegisterWalk::aPairCarriesItsLowHalfIntoTheHigh_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("low");
    QTest::newRow("fiscal storage") << "fs-net" << 198;
    QTest::newRow("fiscal memory") << "fm" << 197;
}

void TestRegisterWalk::aPairCarriesItsLowHalfIntoTheHigh()
{
    QFETCH(QString, model);
    QFETCH(int, low);
    // Opens a new shift on the row's model, replacing the fs-net shift that init opened.
    StartShift(model.toUtf8().constData());
    // The low half is seeded at 0xFFFF so that the one operation the cash income counts overflows
    // it into the high half.
    State().OperationRegisters[low] = 0xFFFF;
    State().OperationRegisters[low + 1] = 2;
    TTarvin driver;
    driver.Summ1 = Currency::FromInt(10);
    Ok(driver.CashIncome());
    QCOMPARE(OperationReg(driver, low), 0);
    QCOMPARE(OperationReg(driver, low + 1), 3);  // 0x2FFFF + 1
}

void TestRegisterWalk::receiptsMoveTheExtendedRegistersAndTheZReportClearsTheShifts()
{
    TTarvin driver;
    // The first receipt pays 30.00 in cash and 70.00 electronically and the second pays 100.00 in
    // cash, so the shift holds 130 in cash, 70 electronic and 200 in all. The cash income of 50
    // then brings register 241 to 180.
    Receipt(driver, 1, 30);
    Receipt(driver, 1);
    driver.Summ1 = Currency::FromInt(50);
    Ok(driver.CashIncome());
    QCOMPARE(OperationReg(driver, 185), 2);  // receipts
    QCOMPARE(OperationReg(driver, 196), 2);  // their lines
    QCOMPARE(OperationReg(driver, 198), 1);  // cash in and out
    // register -> content after the shift, after its Z report
    const std::tuple<int, double, double> expected[] = {
        {4096, 130, 0},   {4097, 70, 0},   {4160, 130, 130}, {4161, 70, 70}, {4224, 200, 200},
        {4228, 2, 0},     {4229, 3, 0},    {4230, 2, 0},     {4231, 200, 0}, {4232, 130, 0},
        {4237, 33.34, 0}, {4243, 2, 0},    {4294, 200, 200}, {4306, 2, 2},   {4293, 2, 2},
        {4292, 0, 1},     {4355, 1, 0},    {4356, 50, 0},    {241, 180, 180}};
    // 4237 reads 33.34, which is two receipts' 16.67, the 20/120 share of 100.00 rounded on each
    // receipt. In the third column the shift registers fall to 0, the totals such as 4160, 4224
    // and 4294 keep their values, and 4292 rises from 0 to 1.
    for (const auto &[number, shift, after] : expected)
        QCOMPARE(CashReg(driver, number), shift);
    Ok(driver.PrintReportWithCleaning());
    for (const auto &[number, shift, after] : expected)
        QCOMPARE(CashReg(driver, number), after);
}

void TestRegisterWalk::syncSetsTheCountersToTheStoragesAndLeavesTheSums()
{
    TTarvin driver;
    // Two income receipts, one expense receipt and a correction of a return of income are sold.
    // Counters are then seeded at 40 and the sum 4231 at 7, so the sync must replace the counters
    // with the storage's counts and leave the sum at 7.
    for (const int type : {1, 1, 3})
        Receipt(driver, type);
    Correction(driver, 2);
    QMap<int, Currency> &registers = State().CashRegisters;
    for (const int number : {4228, 4243, 4269, 4287, 4293})
        registers[number] = Currency::FromInt(40);
    registers[4231] = Currency::FromInt(7);
    Ok(driver.FNCountersSync());
    // register -> count; 4231, a sum, as it was
    const std::pair<int, double> expected[] = {{4228, 3}, {4243, 2}, {4256, 0}, {4269, 1}, {4283, 1}, {4287, 1},
                                               {4293, 3}, {4319, 0}, {4346, 1}, {4350, 1}, {4292, 0}, {4231, 7}};
    for (const auto &[number, count] : expected)
        QCOMPARE(CashReg(driver, number), count);
    QCOMPARE(OperationReg(driver, 144), 2);

    // After the Z report a second sync brings the shift counters 4228 and 4243 to 0, keeps 4293 at
    // 3 and raises 4292 to 1.
    Ok(driver.PrintReportWithCleaning());
    Ok(driver.FNCountersSync());
    for (const auto &[number, count] : {std::pair{4228, 0.0}, {4243, 0.0}, {4293, 3.0}, {4292, 1.0}})
        QCOMPARE(CashReg(driver, number), count);
}

void TestRegisterWalk::nonClearableSummsArePerPaymentAndCorrectionsPerType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QList<double>>("summs");  // Summ1.., the rest 0
    // Rows shorter than four are padded with 0 by value(). Income cash is 230: 30 from the first
    // sale, 100 from the cash receipt and 100 from the income correction. Return of income is 30
    // plus 100 from its correction, which gives 130.
    QTest::newRow("income") << 1 << QList<double>{230, 70};
    QTest::newRow("return of income") << 2 << QList<double>{130, 70};
    QTest::newRow("expense") << 3 << QList<double>{30, 70};
    QTest::newRow("return of expense") << 4 << QList<double>{30, 70};
    QTest::newRow("corrections") << 5 << QList<double>{100, 100, 0, 0};
}

// A sale of each type paid 30.00 in cash and 70.00 electronically, an income and a return of income
// in cash, and a correction of each of those two.
void TestRegisterWalk::nonClearableSummsArePerPaymentAndCorrectionsPerType()
{
    QFETCH(int, type);
    QFETCH(QList<double>, summs);
    TTarvin driver;
    driver.Summ1 = Currency::FromInt(500);
    Ok(driver.CashIncome());  // for the cash returned
    for (int each = 1; each <= 4; ++each)
        Receipt(driver, each, 30);
    Receipt(driver, 1);
    Correction(driver, 1);
    Correction(driver, 2);
    driver.CheckType = type;
    // The extended query fills Summ1 to Summ4 for the type asked; Summ16 must stay 0 and CheckType
    // must come back unchanged.
    Ok(driver.FNGetNonClearableSummEx());
    double total = 0;
    const TDispId first[] = {TarvinDispId::Summ1, TarvinDispId::Summ2, TarvinDispId::Summ3, TarvinDispId::Summ4};
    for (int index = 0; index < 4; ++index) {
        const double summ = driver.GetCurrencyProp(first[index]).ToDouble();
        QCOMPARE(summ, summs.value(index));
        total += summ;
    }
    QCOMPARE(driver.Summ16().ToDouble(), 0.0);
    QCOMPARE(driver.CheckType(), type);
    if (type == 5)
        return;
    Ok(driver.FNGetNonClearableSumm());  // the type's total, corrections included
    // The plain query puts the type's total in the Summ matching the type, so for income Summ1
    // must be 230 + 70 = 300. Type 5 has already returned, since first holds only four properties.
    QCOMPARE(driver.GetCurrencyProp(first[type - 1]).ToDouble(), total);
}

void TestRegisterWalk::nonClearableSummsOfAnotherTypeAreRefused_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("result");
    QTest::newRow("type 0") << "fs-net" << 0 << 51;
    QTest::newRow("type 6") << "fs-net" << 6 << 51;
    QTest::newRow("a fiscal memory") << "fm" << 1 << 55;
}

void TestRegisterWalk::nonClearableSummsOfAnotherTypeAreRefused()
{
    QFETCH(QString, model);
    QFETCH(int, type);
    QFETCH(int, result);
    // On fs-net only types 1 to 5 are accepted, so 0 and 6 answer 51; the fm model refuses even
    // type 1 with 55.
    Emulator().Reset(ModelProfile(model));
    TTarvin driver;
    driver.CheckType = type;
    QCOMPARE(driver.FNGetNonClearableSummEx(), result);
}

REGISTER_TEST(TestRegisterWalk)

#include "tst_RegisterWalk.moc"
