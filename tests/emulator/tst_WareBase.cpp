/*
 * Tests the register's ware base through the driver. UpdateWare stores the entry that WriteBread
 * sets up at code 7, and ReadWare and RemoveWare work on that code. A legacy sale, return or buy
 * with UseWareCode set takes the ware's entry and adds to that ware's receipt and shift sums,
 * which GetWareBaseCashRegs reads back. init resets the emulator, registers the driver and makes
 * the default register fiscal before each test. The last test round-trips the base through the
 * state's JSON and checks that an invalid entry makes the state refused.
 */
#include "Emulator.h"
#include "EmulatorFixtures.h"
#include "MorvexLib_TLB.h"
#include "TestMetaTypes.h"
#include "TestRegistry.h"

#include <QJsonObject>
#include <QTest>

namespace {

TWareBase &Wares()
{
    return Emulator().DefaultRegister()->State().Wares;
}

// Bread, code 7: 12.50 in department 2, tax groups 1 and 3.
void WriteBread(TTarvin &driver)
{
    driver.WareCode = 7;
    driver.Department = 2;
    // Raw currency is in ten-thousandths: 125000 is 12.50.
    driver.Price = Currency::FromRaw(125000);
    driver.StringForPrinting = QStringLiteral("Хлеб");
    driver.Tax1 = 1;
    driver.Tax2 = 0;
    driver.Tax3 = 3;
    driver.Tax4 = 0;
}

// A legacy item by the ware's code, its quantity given.
int SellByCode(TTarvin &driver, int (TTarvin::*item)(), double quantity)
{
    // With UseWareCode set the item comes from the base entry at code 7, so no price or department
    // is set here.
    driver.UseWareCode = true;
    driver.WareCode = 7;
    driver.Quantity = quantity;
    // A member pointer lets Sale, ReturnSale and Buy share this helper.
    return (driver.*item)();
}

int CloseWithCash(TTarvin &driver)
{
    // 1000 in cash covers every receipt these tests open.
    driver.Summ1 = Currency::FromInt(1000);
    return driver.CloseCheck();
}

} // namespace

// The register's ware base: entries by code, and the sums legacy sales by code move.
class TestWareBase : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void entryIsKeptAndReadBack();
    void refusedEntriesChangeNothing_data();
    void refusedEntriesChangeNothing();
    void saleByCodeMovesItsReceiptAndShiftSums();
    void cancelledReceiptLeavesTheShiftAsItWas();
    void unknownCodeSellsNothing();
    void baseSurvivesTheStateFile();
};

void TestWareBase::init()
{
    Emulator().Reset();
    RegisterEmulatedTarvin();
    MakeRegisterFiscal(*Emulator().DefaultRegister());
}

void TestWareBase::entryIsKeptAndReadBack()
{
    TTarvin driver;
    WriteBread(driver);
    // 125049 is 12.5049, stored rounded to the kopeck and read back as 125000.
    driver.Price = Currency::FromRaw(125049);  // finer than a kopeck: rounded
    QCOMPARE(driver.UpdateWare(), 0);
    TTarvin reader;
    reader.WareCode = 7;
    QCOMPARE(reader.ReadWare(), 0);
    QCOMPARE(reader.Department(), 2);
    QCOMPARE(reader.Price(), Currency::FromRaw(125000));
    QCOMPARE(reader.StringForPrinting(), QStringLiteral("Хлеб"));
    QCOMPARE(QList<int>({reader.Tax1(), reader.Tax2(), reader.Tax3(), reader.Tax4()}), QList<int>({1, 0, 3, 0}));
    QCOMPARE(reader.RemoveWare(), 0);
    // After removal both reading and removing the code return 51.
    QCOMPARE(reader.ReadWare(), 51);
    QCOMPARE(reader.RemoveWare(), 51);
}

void TestWareBase::refusedEntriesChangeNothing_data()
{
    namespace D = TarvinDispId;
    QTest::addColumn<int>("property");
    QTest::addColumn<OleVariant>("value");
    // Each row breaks one property of an otherwise valid bread entry: code 0 or 10000, a negative
    // price, department 17, tax group 5 or -1, or a 129-character text.
    QTest::newRow("code 0") << int(D::WareCode) << OleVariant(0);
    QTest::newRow("code past the base") << int(D::WareCode) << OleVariant(10000);
    QTest::newRow("a negative price") << int(D::Price) << OleVariant(Currency::FromInt(-1));
    QTest::newRow("a department past 16") << int(D::Department) << OleVariant(17);
    QTest::newRow("tax group 5") << int(D::Tax4) << OleVariant(5);
    QTest::newRow("tax group -1") << int(D::Tax2) << OleVariant(-1);
    QTest::newRow("a text too long") << int(D::StringForPrinting) << OleVariant(QString(129, u'x'));
}

void TestWareBase::refusedEntriesChangeNothing()
{
    QFETCH(int, property);
    QFETCH(OleVariant, value);
    TTarvin driver;
    WriteBread(driver);
    QCOMPARE(driver.UpdateWare(), 0);
    const TWareBase before = Wares();
    // The property is set by its dispatch id, which changes only the one being tested.
    driver.SetOleVariantProp(property, value);
    QCOMPARE(driver.UpdateWare(), 51);
    // The refused update neither adds a code nor overwrites the stored entry 7.
    QCOMPARE(Wares().keys(), before.keys());
    QCOMPARE(Wares().value(7).Text, QStringLiteral("Хлеб"));
}

void TestWareBase::saleByCodeMovesItsReceiptAndShiftSums()
{
    TTarvin driver;
    WriteBread(driver);
    QCOMPARE(driver.UpdateWare(), 0);
    // 2 + 1 units at 12.50 make 37.50, or 375000 raw, in the open receipt.
    QCOMPARE(SellByCode(driver, &TTarvin::Sale, 2), 0);
    QCOMPARE(SellByCode(driver, &TTarvin::Sale, 1), 0);
    driver.WareCode = 7;
    QCOMPARE(driver.GetWareBaseCashRegs(), 0);
    QCOMPARE(driver.RegSaleRec(), Currency::FromRaw(375000));
    // While the receipt is open the shift still reads 0.
    QCOMPARE(driver.RegSaleSession(), Currency());  // the shift takes the receipt as it closes
    QCOMPARE(CloseWithCash(driver), 0);
    // The return opens a new receipt: the sale sum reads 0 there, the return sum is 12.50, and the
    // shift now holds the closed receipt's 37.50.
    QCOMPARE(SellByCode(driver, &TTarvin::ReturnSale, 1), 0);
    QCOMPARE(driver.GetWareBaseCashRegs(), 0);
    QCOMPARE(driver.WareCode(), 7);
    QCOMPARE(driver.RegSaleRec(), Currency());
    QCOMPARE(driver.RegSaleReturnRec(), Currency::FromRaw(125000));
    QCOMPARE(driver.RegSaleSession(), Currency::FromRaw(375000));
    QCOMPARE(CloseWithCash(driver), 0);
    // Closing the shift zeroes the shift sums, both sales and returns.
    QCOMPARE(driver.PrintReportWithCleaning(), 0);
    QCOMPARE(driver.GetWareBaseCashRegs(), 0);
    QCOMPARE(driver.RegSaleSession(), Currency());
    QCOMPARE(driver.RegSaleReturnSession(), Currency());
    QCOMPARE(driver.RegSaleReturnRec(), Currency::FromRaw(125000));  // the last receipt's, until the next one
}

void TestWareBase::cancelledReceiptLeavesTheShiftAsItWas()
{
    TTarvin driver;
    WriteBread(driver);
    QCOMPARE(driver.UpdateWare(), 0);
    // Four units bought and then cancelled leave both the receipt's and the shift's buy sums at 0.
    QCOMPARE(SellByCode(driver, &TTarvin::Buy, 4), 0);
    QCOMPARE(driver.CancelCheck(), 0);
    QCOMPARE(driver.GetWareBaseCashRegs(), 0);
    QCOMPARE(driver.RegBuyRec(), Currency());
    QCOMPARE(driver.RegBuySession(), Currency());
}

void TestWareBase::unknownCodeSellsNothing()
{
    TTarvin driver;
    // Without an entry at code 7 the sale returns 51 and no receipt is opened.
    QCOMPARE(SellByCode(driver, &TTarvin::Sale, 1), 51);
    QVERIFY(!Emulator().DefaultRegister()->Receipt().Open);
}

void TestWareBase::baseSurvivesTheStateFile()
{
    TTarvin driver;
    WriteBread(driver);
    QCOMPARE(driver.UpdateWare(), 0);
    QCOMPARE(SellByCode(driver, &TTarvin::Sale, 2), 0);
    QCOMPARE(CloseWithCash(driver), 0);
    const TRegisterState &state = Emulator().DefaultRegister()->State();
    TRegisterState read;
    QVERIFY(TRegisterState::FromJson(state.ToJson(), state.Archive, read));
    QCOMPARE(read.Wares.value(7).Text, QStringLiteral("Хлеб"));
    QCOMPARE(read.Wares.value(7).Taxes, (std::array<int, 4>{1, 0, 3, 0}));
    // 2 × 12.50 = 25.00, or 250000, in the still-open shift's sales sum.
    QCOMPARE(read.Wares.value(7).ShiftSums[0], Currency::FromRaw(250000));
    // Writing what was read gives back the same JSON.
    QCOMPARE(read.ToJson(), state.ToJson());
    // A ware no register keeps makes the file damaged.
    QJsonObject damaged = state.ToJson();
    QJsonObject wares = damaged.value("wares").toObject();
    QJsonObject bread = wares.value("7").toObject();
    // Department 40 is past the range the base accepts, as 17 is refused above, so the whole state
    // is refused.
    bread.insert("department", 40);
    wares.insert("7", bread);
    damaged.insert("wares", wares);
    QVERIFY(!TRegisterState::FromJson(damaged, state.Archive, read));
}

REGISTER_TEST(TestWareBase)

#include "tst_WareBase.moc"
