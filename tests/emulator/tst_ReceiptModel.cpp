#include "Clock.h"
#include "Emulator.h"
#include "EmulatorFixtures.h"
#include "MorvexLib_TLB.h"
#include "TestRegistry.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

void Ok(int code)
{
    QCOMPARE(code, 0);
}

QStringList Tape()
{
    return Emulator().DefaultRegister()->Tape().Text();
}

// An item of 100.00 through the item operation, as the fiscal-storage receipt page sends it.
int Operation(TTarvin &driver, int checkType, int tax, const char *name = "Чай")
{
    driver.CheckType = checkType;
    driver.StringForPrinting = QString::fromUtf8(name);
    driver.Price = Currency::FromInt(100);
    driver.Quantity = 1;
    driver.Summ1Enabled = false;
    driver.Tax1 = tax;
    return driver.FNOperation();
}

// Pays the receipt's total in cash and closes it as the receipt page does.
void CloseEx(TTarvin &driver)
{
    Ok(driver.CheckSubTotal());
    driver.Summ1 = driver.Summ1();
    Ok(driver.FNCloseCheckEx());
}

// The archived document's tags, a block each as the driver reads them.
QStringList ArchivedTlv(TTarvin &driver, int number)
{
    driver.DocumentNumber = number;
    Ok(driver.FNRequestFiscalDocumentTLV());
    QStringList blocks;
    while (driver.FNReadFiscalDocumentTLV() == 0)
        blocks << driver.TLVData();
    return blocks;
}

QList<int> TagNumbers(const QStringList &blocks)
{
    QList<int> numbers;
    for (const QString &block : blocks)
        numbers << block.mid(3, 2).toInt(nullptr, 16) * 256 + block.left(2).toInt(nullptr, 16);
    return numbers;
}

} // namespace

// Receipts as the fiscal-storage receipt pages make them: the numbering of receipt types each
// command takes, the tags sent to an item, the ten tax codes, and fiscal signs of all 32 bits.
class TestReceiptModel : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void eachCommandNumbersReceiptTypesAsItsCaller_data();
    void eachCommandNumbersReceiptTypesAsItsCaller();
    void tagsSentToAnItemStayInsideIt();
    void allTenTaxCodesAreTaken_data();
    void allTenTaxCodesAreTaken();
    void closingTaxSumsReplaceTheRegistersOwn();
    void fiscalSignPast2To31IsUnsignedEverywhere();
    void resetCancelsTheOpenReceipt();
    void countersFollowTheStoragesReceipts();
};

void TestReceiptModel::init()
{
    SetNowFunction([] { return QDateTime(QDate(2026, 6, 1), QTime(12, 0)); });
    Emulator().Reset();
    RegisterEmulatedTarvin();
    MakeRegisterFiscal(*Emulator().DefaultRegister());
    TTarvin driver;
    Ok(driver.OpenSession());
    Emulator().DefaultRegister()->Tape().Clear();
}

void TestReceiptModel::cleanup()
{
    SetNowFunction({});
}

void TestReceiptModel::eachCommandNumbersReceiptTypesAsItsCaller_data()
{
    QTest::addColumn<int>("openCheckType");  // -1: the item operation opens the receipt
    QTest::addColumn<int>("operationType");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("title");      // printed under the receipt's heading
    QTest::addColumn<int>("documentType");   // as the archive keeps it (tag 1054)
    QTest::newRow("Приход") << -1 << 1 << 0 << "ПРИХОД" << 1;
    QTest::newRow("Возврат прихода") << -1 << 2 << 0 << "ВОЗВРАТ ПРИХОДА" << 2;
    QTest::newRow("Расход") << -1 << 3 << 0 << "РАСХОД" << 3;
    QTest::newRow("Возврат расхода") << -1 << 4 << 0 << "ВОЗВРАТ РАСХОДА" << 4;
    QTest::newRow("item type 0 refused") << -1 << 0 << 51 << "" << 0;
    QTest::newRow("item type 5 refused") << -1 << 5 << 51 << "" << 0;
    // OpenCheck keeps the driver's numbering: 0 sale, 1 buy, 2 return of sale, 3 return of buy.
    QTest::newRow("sale opened, Приход") << 0 << 1 << 0 << "ПРИХОД" << 1;
    QTest::newRow("buy opened, Расход") << 1 << 3 << 0 << "РАСХОД" << 3;
    QTest::newRow("return of sale opened, Возврат прихода") << 2 << 2 << 0 << "ВОЗВРАТ ПРИХОДА" << 2;
    QTest::newRow("return of buy opened, Возврат расхода") << 3 << 4 << 0 << "ВОЗВРАТ РАСХОДА" << 4;
    QTest::newRow("sale opened, an expense item refused") << 0 << 3 << 88 << "ПРИХОД" << 0;
}

void TestReceiptModel::eachCommandNumbersReceiptTypesAsItsCaller()
{
    QFETCH(int, openCheckType);
    QFETCH(int, operationType);
    QFETCH(int, result);
    QFETCH(QString, title);
    QFETCH(int, documentType);
    TTarvin driver;
    if (openCheckType >= 0) {
        driver.CheckType = openCheckType;
        Ok(driver.OpenCheck());
    }
    QCOMPARE(Operation(driver, operationType, 1), result);
    QCOMPARE(Tape().value(1), title);
    if (documentType == 0)
        return;
    CloseEx(driver);
    Ok(driver.FNFindDocument());
    QCOMPARE(driver.DocumentType(), 3);
    QCOMPARE(driver.OperationType(), documentType);
}

// Agent and supplier tags sent to an item (1222, 1223, 1224, 1226) are members of the item's
// structure (1059) in the archive and are printed under the item; a tag sent to the receipt is not.
void TestReceiptModel::tagsSentToAnItemStayInsideIt()
{
    TTarvin driver;
    Ok(Operation(driver, 1, 1));
    driver.TagNumber = 1222;
    driver.TagType = 0;
    driver.TagValueInt = 4;
    Ok(driver.FNSendTagOperation());
    driver.TagNumber = 1008;
    driver.TagType = 7;
    driver.TagValueStr = QStringLiteral("a@b.ru");
    Ok(driver.FNSendTag());
    driver.TagNumber = 1226;
    driver.TagValueStr = QStringLiteral("500100732259");
    Ok(driver.FNSendTagOperation());
    Ok(Operation(driver, 1, 2, "Соль"));
    driver.TagNumber = 1224;
    Ok(driver.FNBeginSTLVTag());
    driver.TagNumber = 1225;
    driver.TagType = 7;
    driver.TagValueStr = QStringLiteral("ООО Поставщик");
    Ok(driver.FNAddTag());
    driver.TagNumber = 1224;
    Ok(driver.FNSendSTLVTagOperation());
    CloseEx(driver);

    const QStringList blocks = ArchivedTlv(driver, driver.DocumentNumber());
    QCOMPARE(TagNumbers(blocks), QList<int>({1008, 1059, 1059, 1054, 1020, 1031, 1081}));
    // Name, price, quantity, sum, tax code 1, its tax 16.67, then the two tags sent to the item.
    QCOMPARE(blocks[1], QStringLiteral("23 04 39 00 06 04 03 00 97 A0 A9 37 04 02 00 10 27 FF 03 02 00 00 01 "
                                       "13 04 02 00 10 27 AF 04 01 00 01 B0 04 02 00 83 06 C6 04 01 00 04 "
                                       "CA 04 0C 00 35 30 30 31 30 30 37 33 32 32 35 39"));
    QVERIFY(blocks[2].endsWith(QStringLiteral("C8 04 11 00 C9 04 0D 00 8E 8E 8E 20 8F AE E1 E2 A0 A2 E9 A8 AA")));
    QCOMPARE(Tape().mid(0, 12), QStringList({"КАССОВЫЙ ЧЕК", "ПРИХОД", "Чай", "1 X 100.00 = 100.00", "НДС 20%",
                                             "  1222: 4", "  1226: 500100732259", "Соль", "1 X 100.00 = 100.00",
                                             "НДС 10%", "  1224:", "    1225: ООО Поставщик"}));
}

void TestReceiptModel::allTenTaxCodesAreTaken_data()
{
    QTest::addColumn<int>("tax");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("total");  // the receipt's line for the rate, the item being 100.00
    QTest::newRow("1") << 1 << "НДС 20%" << "СУММА НДС 20% =16.67";
    QTest::newRow("2") << 2 << "НДС 10%" << "СУММА НДС 10% =9.09";
    QTest::newRow("3") << 3 << "НДС 0%" << "СУММА С НДС 0% =100.00";
    QTest::newRow("4") << 4 << "БЕЗ НДС" << "СУММА БЕЗ НДС =100.00";
    QTest::newRow("5") << 5 << "НДС 20/120" << "СУММА НДС 20/120 =16.67";
    QTest::newRow("6") << 6 << "НДС 10/110" << "СУММА НДС 10/110 =9.09";
    QTest::newRow("7") << 7 << "НДС 5%" << "СУММА НДС 5% =4.76";
    QTest::newRow("8") << 8 << "НДС 7%" << "СУММА НДС 7% =6.54";
    QTest::newRow("9") << 9 << "НДС 5/105" << "СУММА НДС 5/105 =4.76";
    QTest::newRow("10") << 10 << "НДС 7/107" << "СУММА НДС 7/107 =6.54";
}

void TestReceiptModel::allTenTaxCodesAreTaken()
{
    QFETCH(int, tax);
    QFETCH(QString, rate);
    QFETCH(QString, total);
    TTarvin driver;
    Ok(Operation(driver, 1, tax));
    CloseEx(driver);
    QCOMPARE(Tape().mid(2, 3), QStringList({"Чай", "1 X 100.00 = 100.00", rate}));
    QCOMPARE(Tape().mid(5, 3), QStringList({"ИТОГ =100.00", "НАЛИЧНЫМИ =100.00", total}));
}

// A closing gives its own tax sums (TaxValue1..10, those at 5% and 7% only with AddTaxesEnabled);
// 0 leaves the register's. Codes past 10, and legacy tax groups past 6, are refused.
void TestReceiptModel::closingTaxSumsReplaceTheRegistersOwn()
{
    TTarvin driver;
    QCOMPARE(Operation(driver, 1, 11), 51);
    Ok(Operation(driver, 1, 1));
    Ok(Operation(driver, 1, 7));
    driver.TaxValue1 = Currency::FromRaw(166000);
    driver.TaxValue7 = Currency::FromInt(5);
    driver.AddTaxesEnabled = false;
    CloseEx(driver);
    QCOMPARE(Tape().mid(8, 3), QStringList({"ИТОГ =200.00", "НАЛИЧНЫМИ =200.00", "СУММА НДС 20% =16.60"}));
    QCOMPARE(Tape().value(11), QStringLiteral("СУММА НДС 5% =4.76"));

    Emulator().DefaultRegister()->Tape().Clear();
    Ok(Operation(driver, 1, 7));
    driver.AddTaxesEnabled = true;  // TaxValue1 still gives 16.60: nothing at 20%, no line for it
    CloseEx(driver);
    QCOMPARE(Tape().mid(4, 4), QStringList({"НДС 5%", "ИТОГ =100.00", "НАЛИЧНЫМИ =100.00", "СУММА НДС 5% =5.00"}));

    driver.StringForPrinting = QStringLiteral("Хлеб");
    driver.Price = Currency::FromInt(10);
    driver.Tax1 = 7;
    QCOMPARE(driver.Sale(), 51);
    driver.Tax1 = 6;
    Ok(driver.Sale());
}

// The storage's fiscal sign is an unsigned 32-bit number: the Integer property holds its bits, and
// the text, the tape, the archive and the saved state show it whole.
void TestReceiptModel::fiscalSignPast2To31IsUnsignedEverywhere()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("register.json"));
    UseSavedRegister(file);
    TTarvin driver;
    Ok(Operation(driver, 1, 1));
    CloseEx(driver);
    QCOMPARE(driver.DocumentNumber(), 2);
    QCOMPARE(driver.FiscalSign(), qint32(3203944583u));
    QCOMPARE(driver.FiscalSignAsString(), QStringLiteral("3203944583"));
    QCOMPARE(Tape().mid(Tape().size() - 2, 1), QStringList({"ФД:2 ФП:3203944583"}));

    Emulator().Reset();  // a new process
    UseSavedRegister(file);
    TTarvin restarted;
    restarted.DocumentNumber = 2;
    Ok(restarted.FNFindDocument());
    QCOMPARE(restarted.FiscalSignAsString(), QStringLiteral("3203944583"));
    Ok(restarted.FNReadFiscalBarcode());
    QVERIFY(restarted.BarCode().contains(QStringLiteral("&fp=3203944583&")));
}

void TestReceiptModel::resetCancelsTheOpenReceipt()
{
    TTarvin driver;
    Ok(Operation(driver, 1, 1));
    Ok(driver.ResetECR());
    QCOMPARE(Tape().last(), QStringLiteral("ЧЕК АННУЛИРОВАН"));
    Ok(driver.GetECRStatus());
    QCOMPARE(driver.ECRMode(), 2);  // an open shift, nothing begun
    Ok(driver.ResetECR());          // nothing to cancel
    Ok(Operation(driver, 3, 1));
    CloseEx(driver);
}

// The receipt counters (registers 144 to 147) are set to the receipts of each type in the archive.
void TestReceiptModel::countersFollowTheStoragesReceipts()
{
    TTarvin driver;
    for (const int type : {1, 1, 3}) {
        Ok(Operation(driver, type, 1));
        CloseEx(driver);
    }
    QMap<int, int> &registers = Emulator().DefaultRegister()->State().OperationRegisters;
    registers[144] = 40;
    registers[146] = 0;
    Ok(Operation(driver, 2, 1));
    QCOMPARE(driver.FNCountersSync(), 88);  // not with a receipt open
    Ok(driver.CancelCheck());
    Ok(driver.FNCountersSync());
    for (const auto &[number, count] : {std::pair{144, 2}, {145, 0}, {146, 1}, {147, 0}}) {
        driver.RegisterNumber = number;
        Ok(driver.GetOperationReg());
        QCOMPARE(driver.ContentsOfOperationRegister(), count);
    }
}

REGISTER_TEST(TestReceiptModel)
#include "tst_ReceiptModel.moc"
