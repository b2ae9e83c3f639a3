#include "Clock.h"
#include "Emulator.h"
#include "EmulatorFixtures.h"
#include "MorvexLib_TLB.h"
#include "RegisterSteps.h"
#include "TestMetaTypes.h"
#include "TestRegistry.h"

#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <limits>

namespace {

// Properties by name, "Numerator=1 Denominator=3", each converted by the control as a page's text is.
void SetProperties(TTarvin &driver, const QString &settings)
{
    for (const QString &setting : settings.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const std::string name = setting.section(QLatin1Char('='), 0, 0).toStdString();
        const auto found = std::find_if(std::begin(TarvinTable::Properties), std::end(TarvinTable::Properties),
                                        [&](const TPropertyInfo &info) { return info.Name == name; });
        QVERIFY2(found != std::end(TarvinTable::Properties), name.c_str());
        driver.SetOleVariantProp(found->DispId, OleVariant(setting.section(QLatin1Char('='), 1)));
    }
}

// An item of 100.00 through the item operation, as the fiscal-storage receipt page sends it, with
// any other properties given by name.
int Operation(TTarvin &driver, int checkType, int tax, const char *name = "Чай", const QString &settings = {})
{
    driver.CheckType = checkType;
    driver.StringForPrinting = QString::fromUtf8(name);
    driver.Price = Currency::FromInt(100);
    driver.Quantity = 1;
    driver.Summ1Enabled = false;
    driver.Tax1 = tax;
    SetProperties(driver, settings);
    return driver.FNOperation();
}

// A legacy sale of 100.00 at tax group 1 in department 1, as the legacy receipt page sends it, with
// any other properties given by name.
int LegacySale(TTarvin &driver, const char *name = "Чай", const QString &settings = {})
{
    driver.StringForPrinting = QString::fromUtf8(name);
    driver.Price = Currency::FromInt(100);
    driver.Quantity = 1;
    driver.Department = 1;
    driver.Tax1 = 1;
    SetProperties(driver, settings);
    return driver.Sale();
}

// Pays the receipt's total in cash and closes it as the receipt page does, with no text of its own.
void CloseEx(TTarvin &driver)
{
    Ok(driver.CheckSubTotal());
    driver.Summ1 = driver.Summ1();
    driver.StringForPrinting = QString();
    Ok(driver.FNCloseCheckEx());
}

// The archived document's tags, a block each as the driver reads them.
QStringList ArchivedTlv(TTarvin &driver, int number)
{
    driver.DocumentNumber = number;
    Ok(driver.FNRequestFiscalDocumentTLV());
    QStringList blocks;
    while (driver.FNReadFiscalDocumentTLV() == 0)
        blocks << driver.TLVDataHex();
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
    void agentTagsGoWhereTheyAreSent();
    void itemPropertiesReachTheItemsStructure_data();
    void itemPropertiesReachTheItemsStructure();
    void fractionalQuantityIsArchivedAndPrintedAsAFraction();
    void closingNamesTheTaxationSystemAndRounds_data();
    void closingNamesTheTaxationSystemAndRounds();
    void closingPrintsItsTextAndRoundingBeforeTheTotal();
    void correctionReceiptIsADocumentOfItsOwn();
    void repeatDocumentCopiesWhatTheLastDocumentPrinted();
    void cashPastWhatTheDrawerHoldsIsRefused();
    void allTenTaxCodesAreTaken_data();
    void allTenTaxCodesAreTaken();
    void closingTaxSumsReplaceTheRegistersOwn();
    void fiscalSignPast2To31IsUnsignedEverywhere();
    void resetCancelsTheOpenReceipt();
    void countersFollowTheStoragesReceipts();
    void legacyLinesChangeTheTotalAndArePrinted_data();
    void legacyLinesChangeTheTotalAndArePrinted();
    void storageGetsTheItemsAsTheStornosAndDiscountsLeaveThem();
    void legacyClosingsTakeTheirPaymentsAndDiscounts_data();
    void legacyClosingsTakeTheirPaymentsAndDiscounts();
    void eachPaymentIsKeptAsItsKind_data();
    void eachPaymentIsKeptAsItsKind();
    void sumsRoundToTheKopeck_data();
    void sumsRoundToTheKopeck();
    void commandsOutOfTheirStateAreRefused_data();
    void commandsOutOfTheirStateAreRefused();
    void beepIsMarkedOnThePaper();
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
    QCOMPARE(TagNumbers(blocks), QList<int>({1008, 1059, 1059, 1054, 1055, 1020, 1031, 1081, 1215, 1216, 1217, 1102, 1103,
                                             1018, 1037, 1060, 1042, 1038, 1041, 1040, 1012, 1077}));
    // Name, price, quantity, sum, tax code 1, its tax 16.67, full payment, goods, pieces, then the
    // two tags sent to the item.
    QCOMPARE(blocks[1], QStringLiteral("23 04 48 00 06 04 03 00 97 A0 A9 37 04 02 00 10 27 FF 03 02 00 00 01 "
                                       "13 04 02 00 10 27 AF 04 01 00 01 B0 04 02 00 83 06 BE 04 01 00 04 "
                                       "BC 04 01 00 01 3C 08 01 00 00 C6 04 01 00 04 "
                                       "CA 04 0C 00 35 30 30 31 30 30 37 33 32 32 35 39"));
    QVERIFY(blocks[2].endsWith(QStringLiteral("C8 04 11 00 C9 04 0D 00 8E 8E 8E 20 8F AE E1 E2 A0 A2 E9 A8 AA")));
    QCOMPARE(Tape().mid(0, 12), QStringList({"КАССОВЫЙ ЧЕК", "ПРИХОД", "Чай", "1 шт. X 100.00 = 100.00", "НДС 20%",
                                             "  1222: 4", "  1226: 500100732259", "Соль", "1 шт. X 100.00 = 100.00",
                                             "НДС 10%", "  1224:", "    1225: ООО Поставщик"}));
}

// The agent's tags: the agent sign (1222), its data (1223, a phone and operation may repeat) and the
// supplier's (1224, its phones may repeat, 1226) on the item; the agent sign for the whole receipt
// (1057) and each agent datum alone on the receipt.
void TestReceiptModel::agentTagsGoWhereTheyAreSent()
{
    TTarvin driver;
    Ok(Operation(driver, 1, 1));
    const auto sendString = [&](int number, const char *text, int (TTarvin::*method)()) {
        driver.TagNumber = number;
        driver.TagType = 7;
        driver.TagValueStr = QString::fromUtf8(text);
        Ok((driver.*method)());
    };
    driver.TagNumber = 1057;
    driver.TagType = 0;
    driver.TagValueInt = 2;
    Ok(driver.FNSendTag());
    for (const int number : {1005, 1016, 1026, 1044, 1073, 1074, 1075, 1171})
        sendString(number, "1", &TTarvin::FNSendTag);
    driver.TagNumber = 1222;
    driver.TagType = 0;
    driver.TagValueInt = 2;
    Ok(driver.FNSendTagOperation());
    driver.TagNumber = 1223;
    Ok(driver.FNBeginSTLVTag());
    sendString(1005, "Москва", &TTarvin::FNAddTag);
    sendString(1016, "7700000001", &TTarvin::FNAddTag);
    sendString(1026, "ООО Оператор", &TTarvin::FNAddTag);
    sendString(1044, "Перевод", &TTarvin::FNAddTag);
    sendString(1073, "+79990000001", &TTarvin::FNAddTag);
    sendString(1073, "+79990000002", &TTarvin::FNAddTag);
    sendString(1074, "+79990000003", &TTarvin::FNAddTag);
    sendString(1075, "+79990000004", &TTarvin::FNAddTag);
    sendString(1075, "+79990000005", &TTarvin::FNAddTag);
    driver.TagNumber = 1223;
    Ok(driver.FNSendSTLVTagOperation());
    driver.TagNumber = 1224;
    Ok(driver.FNBeginSTLVTag());
    sendString(1171, "+79990000006", &TTarvin::FNAddTag);
    sendString(1171, "+79990000007", &TTarvin::FNAddTag);
    sendString(1225, "ООО Поставщик", &TTarvin::FNAddTag);
    driver.TagNumber = 1224;
    Ok(driver.FNSendSTLVTagOperation());
    sendString(1226, "500100732259", &TTarvin::FNSendTagOperation);
    CloseEx(driver);

    QCOMPARE(TagNumbers(ArchivedTlv(driver, driver.DocumentNumber())),
             QList<int>({1057, 1005, 1016, 1026, 1044, 1073, 1074, 1075, 1171, 1059, 1054, 1055, 1020, 1031, 1081, 1215,
                         1216, 1217, 1102, 1018, 1037, 1060, 1042, 1038, 1041, 1040, 1012, 1077}));
    QVERIFY(FirstItemMembers().endsWith(
        "2108:0=0,1222:0=2,"
        "1223:8{1005:7=\"Москва\",1016:7=\"7700000001\",1026:7=\"ООО Оператор\",1044:7=\"Перевод\","
        "1073:7=\"+79990000001\",1073:7=\"+79990000002\",1074:7=\"+79990000003\",1075:7=\"+79990000004\","
        "1075:7=\"+79990000005\"},"
        "1224:8{1171:7=\"+79990000006\",1171:7=\"+79990000007\",1225:7=\"ООО Поставщик\"},"
        "1226:7=\"500100732259\""));
}

void TestReceiptModel::itemPropertiesReachTheItemsStructure_data()
{
    QTest::addColumn<QString>("settings");  // beside an item of 100.00 at 20%
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("members");   // of its 1059, from the quantity on
    QTest::newRow("nothing more: full payment of goods in pieces")
        << "" << 0
        << "1023:11=Double(1),1043:3=\"10000\",1199:0=1,1200:3=\"1667\",1214:0=4,1212:0=1,2108:0=0";
    QTest::newRow("signs and measure")
        << "PaymentTypeSign=1 PaymentItemSign=4 MeasureUnit=41 Department=16" << 0
        << "1023:11=Double(1),1043:3=\"10000\",1199:0=1,1200:3=\"1667\",1214:0=1,1212:0=4,2108:0=41";
    QTest::newRow("marked goods with a status")
        << "PaymentItemSign=31 ProductAssignedStatus=255" << 0
        << "1023:11=Double(1),1043:3=\"10000\",1199:0=1,1200:3=\"1667\",1214:0=4,1212:0=31,2108:0=0,2110:0=255";
    QTest::newRow("its own tax")
        << "TaxValueEnabled=True TaxValue=5.5" << 0
        << "1023:11=Double(1),1043:3=\"10000\",1199:0=1,1200:3=\"550\",1214:0=4,1212:0=1,2108:0=0";
    QTest::newRow("a third: the sum to the kopeck, the fraction kept")
        << "DivisionalQuantity=True Numerator=1 Denominator=3 Quantity=0" << 0
        << "1023:11=Double(0.333333333333333),1291:8{1293:3=\"1\",1294:3=\"3\"},1043:3=\"3333\",1199:0=1,"
           "1200:3=\"556\",1214:0=4,1212:0=1,2108:0=0";
    QTest::newRow("fraction of one") << "DivisionalQuantity=True Numerator=3 Denominator=3" << 51 << "";
    QTest::newRow("fraction not whole") << "DivisionalQuantity=True Numerator=1.5 Denominator=3" << 51 << "";
    QTest::newRow("fraction of nothing") << "DivisionalQuantity=True Numerator=0 Denominator=3" << 51 << "";
    QTest::newRow("way of payment 8") << "PaymentTypeSign=8" << 51 << "";
    QTest::newRow("subject 28, not used") << "PaymentItemSign=28" << 51 << "";
    QTest::newRow("subject 34") << "PaymentItemSign=34" << 51 << "";
    QTest::newRow("unknown measure") << "MeasureUnit=13" << 51 << "";
    QTest::newRow("status of unmarked goods") << "PaymentItemSign=1 ProductAssignedStatus=1" << 51 << "";
    QTest::newRow("unknown status") << "PaymentItemSign=30 ProductAssignedStatus=7" << 51 << "";
    QTest::newRow("department 17") << "Department=17" << 51 << "";
    QTest::newRow("tax at a rate without tax") << "Tax1=4 TaxValueEnabled=True TaxValue=1" << 51 << "";
    QTest::newRow("tax past the sum") << "TaxValueEnabled=True TaxValue=100.01" << 51 << "";
}

// What the item operation is told of an item is kept in its structure, or the item is refused and
// no receipt opened.
void TestReceiptModel::itemPropertiesReachTheItemsStructure()
{
    QFETCH(QString, settings);
    QFETCH(int, result);
    QFETCH(QString, members);
    TTarvin driver;
    QCOMPARE(Operation(driver, 1, 1, "Чай", settings), result);
    if (result != 0) {
        Ok(driver.GetECRStatus());
        QCOMPARE(driver.ECRMode(), 2);
        return;
    }
    CloseEx(driver);
    QCOMPARE(FirstItemMembers(), members);
}

void TestReceiptModel::fractionalQuantityIsArchivedAndPrintedAsAFraction()
{
    TTarvin driver;
    Ok(Operation(driver, 1, 4, "Сыр", QStringLiteral("DivisionalQuantity=True Numerator=1 Denominator=3")));
    CloseEx(driver);
    // The quantity 0.33333333 (eight decimals), then the fraction 1/3.
    QVERIFY(ArchivedTlv(driver, driver.DocumentNumber())
                .value(0)
                .contains(QStringLiteral("FF 03 05 00 08 55 A0 FC 01 0B 05 0A 00 0D 05 01 00 01 0E 05 01 00 03")));
    QCOMPARE(Tape().mid(2, 4), QStringList({"Сыр", "1/3 шт. X 100.00 = 33.33", "БЕЗ НДС", "ИТОГ =33.33"}));
}

void TestReceiptModel::closingNamesTheTaxationSystemAndRounds_data()
{
    QTest::addColumn<int>("registered");  // the registration's systems, a bit each
    QTest::addColumn<int>("taxType");
    QTest::addColumn<int>("rounding");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("tail");    // the receipt's 1055 and 1020, archived
    QTest::newRow("the registration's only one") << 1 << 0 << 0 << 0 << "1F 04 01 00 01|FC 03 03 00 C0 D4 01";
    QTest::newRow("one of those registered") << (1 | 2 | 32) << 32 << 0 << 0 << "1F 04 01 00 20|FC 03 03 00 C0 D4 01";
    QTest::newRow("99 kopecks off") << 1 << 1 << 99 << 0 << "1F 04 01 00 01|FC 03 03 00 5D D4 01";
    QTest::newRow("several registered, none named") << (1 | 2) << 0 << 0 << 51 << "";
    QTest::newRow("not registered") << 1 << 2 << 0 << 51 << "";
    QTest::newRow("two at once") << (1 | 2) << 3 << 0 << 51 << "";
    QTest::newRow("ЕНВД when registered") << (1 | 8) << 8 << 0 << 0 << "1F 04 01 00 08|FC 03 03 00 C0 D4 01";
    QTest::newRow("no such system") << 0x41 << 0x40 << 0 << 51 << "";
    QTest::newRow("a rouble off") << 1 << 0 << 100 << 51 << "";
    QTest::newRow("rounding up") << 1 << 0 << -1 << 51 << "";
}

// A receipt of 1200.00 closed with the taxation system given or left to the register and part of a
// rouble taken off; a refused closing leaves the receipt open.
void TestReceiptModel::closingNamesTheTaxationSystemAndRounds()
{
    QFETCH(int, registered);
    QFETCH(int, taxType);
    QFETCH(int, rounding);
    QFETCH(int, result);
    QFETCH(QString, tail);
    Emulator().DefaultRegister()->State().TaxType = registered;
    TTarvin driver;
    Ok(Operation(driver, 1, 1, "Чай", QStringLiteral("Price=1200")));
    driver.Summ1 = Currency::FromInt(1200);
    driver.TaxType = taxType;
    driver.RoundingSumm = rounding;
    QCOMPARE(driver.FNCloseCheckEx(), result);
    if (result != 0) {
        Ok(driver.GetECRStatus());
        QCOMPARE(driver.ECRMode(), 8);
        return;
    }
    const QStringList blocks = ArchivedTlv(driver, driver.DocumentNumber());
    QCOMPARE(QStringList(blocks.mid(2, 2)).join(QLatin1Char('|')), tail);
}

// The closing's text and rounding come before the total, which the buyer pays and the registers
// and the storage's totals take.
void TestReceiptModel::closingPrintsItsTextAndRoundingBeforeTheTotal()
{
    TTarvin driver;
    Ok(Operation(driver, 1, 4, "Хлеб", QStringLiteral("Price=40.20")));
    Ok(Operation(driver, 1, 4, "Соль", QStringLiteral("Price=20.30")));
    driver.Summ1 = Currency::FromInt(100);
    driver.StringForPrinting = QStringLiteral("Спасибо за покупку");
    driver.RoundingSumm = 50;
    Ok(driver.FNCloseCheckEx());
    QCOMPARE(driver.Change(), Currency::FromInt(40));
    QCOMPARE(Tape().mid(8, 6), QStringList({"Спасибо за покупку", "ОКРУГЛЕНИЕ =0.50", "ИТОГ =60.00",
                                            "НАЛИЧНЫМИ =100.00", "СДАЧА =40.00", "СУММА БЕЗ НДС =60.50"}));
    Ok(driver.FNGetNonClearableSumm());
    QCOMPARE(driver.Summ1(), Currency::FromInt(60));
    driver.RegisterNumber = 241;
    Ok(driver.GetCashReg());
    QCOMPARE(driver.ContentsOfCashRegister(), Currency::FromInt(60));
    Ok(driver.FNFindDocument());
    QCOMPARE(driver.Summ1(), Currency::FromInt(60));
}

// A correction receipt opens with the driver's numbering of types, takes items as a receipt does, is
// archived as a correction receipt (31) and moves the storage's totals but not the shift's receipt
// counters.
void TestReceiptModel::correctionReceiptIsADocumentOfItsOwn()
{
    TTarvin driver;
    driver.CheckType = 2;  // return of sale
    Ok(driver.FNOpenCheckCorrection());
    QCOMPARE(driver.FNOpenCheckCorrection(), 88);
    Ok(driver.FNGetStatus());
    QCOMPARE(driver.FNCurrentDocument(), 0x14);
    QCOMPARE(Operation(driver, 1, 1), 88);
    Ok(Operation(driver, 2, 1));
    CloseEx(driver);
    QCOMPARE(Tape().mid(0, 4), QStringList({"КАССОВЫЙ ЧЕК КОРРЕКЦИИ", "ВОЗВРАТ ПРИХОДА", "САМОСТОЯТЕЛЬНО", "Чай"}));
    Ok(driver.FNFindDocument());
    QCOMPARE(driver.DocumentType(), 31);
    QCOMPARE(driver.OperationType(), 2);
    Ok(driver.FNGetNonClearableSumm());
    QCOMPARE(driver.Summ2(), Currency::FromInt(100));
    driver.RegisterNumber = 145;
    Ok(driver.GetOperationReg());
    QCOMPARE(driver.ContentsOfOperationRegister(), 0);

    Emulator().DefaultRegister()->State().FNLifeState = TRegisterState::LifePostFiscal;
    QCOMPARE(driver.FNOpenCheckCorrection(), 2);
}

// RepeatDocument prints the last document again under "КОПИЯ"; before any since the start, and with
// a document being made, there is nothing to copy. The printer never stops, so nothing to continue.
void TestReceiptModel::repeatDocumentCopiesWhatTheLastDocumentPrinted()
{
    Emulator().Reset();
    MakeRegisterFiscal(*Emulator().DefaultRegister());
    TTarvin driver;
    QCOMPARE(driver.RepeatDocument(), 88);
    QCOMPARE(driver.ContinuePrint(), 88);
    Ok(Operation(driver, 1, 4));
    QCOMPARE(driver.RepeatDocument(), 88);
    CloseEx(driver);
    const int opening = 8;  // the shift's opening report's lines, then the receipt
    const QStringList printed = Tape().mid(opening);
    QCOMPARE(printed.first(), QStringLiteral("КАССОВЫЙ ЧЕК"));
    Ok(driver.RepeatDocument());
    QCOMPARE(Tape().mid(opening + printed.size()), QStringList({"КОПИЯ"}) + printed);

    driver.Summ1 = Currency::FromInt(10);
    Ok(driver.CashIncome());
    Ok(driver.RepeatDocument());
    QCOMPARE(Tape().mid(Tape().size() - 2), QStringList({"КОПИЯ", "ВНЕСЕНИЕ =10.00"}));
}

// The drawer holds what a Currency holds; a cash income past it is refused, nothing added.
void TestReceiptModel::cashPastWhatTheDrawerHoldsIsRefused()
{
    TTarvin driver;
    driver.Summ1 = Currency::FromRaw(std::numeric_limits<qint64>::max());
    Ok(driver.CashIncome());
    driver.Summ1 = Currency::FromRaw(100);
    QCOMPARE(driver.CashIncome(), 81);
    driver.RegisterNumber = 241;
    Ok(driver.GetCashReg());
    QCOMPARE(driver.ContentsOfCashRegister(), Currency::FromRaw(std::numeric_limits<qint64>::max()));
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
    QCOMPARE(Tape().mid(2, 3), QStringList({"Чай", "1 шт. X 100.00 = 100.00", rate}));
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
    Ok(Operation(driver, 1, 3));
    CloseEx(driver);
    QCOMPARE(driver.DocumentNumber(), 2);
    QCOMPARE(driver.FiscalSign(), qint32(3636013076u));
    QCOMPARE(driver.FiscalSignAsString(), QStringLiteral("3636013076"));
    QCOMPARE(Tape().mid(Tape().size() - 3, 1), QStringList({"ФД:2 ФП:3636013076"}));

    Emulator().Reset();  // a new process
    UseSavedRegister(file);
    TTarvin restarted;
    restarted.DocumentNumber = 2;
    Ok(restarted.FNFindDocument());
    QCOMPARE(restarted.FiscalSignAsString(), QStringLiteral("3636013076"));
    Ok(restarted.FNReadFiscalBarcode());
    QVERIFY(restarted.BarCode().contains(QStringLiteral("&fp=3636013076&")));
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

void TestReceiptModel::legacyLinesChangeTheTotalAndArePrinted_data()
{
    QTest::addColumn<TCall>("call");
    QTest::addColumn<QString>("settings");   // after a sale of "Чай", 100.00 at 20%
    QTest::addColumn<int>("result");
    QTest::addColumn<double>("subtotal");
    QTest::addColumn<QStringList>("printed");  // below the sale, to the total, when the receipt closes
    const TCall sale = [](TTarvin &d) { return d.Sale(); };
    const TCall storno = [](TTarvin &d) { return d.Storno(); };
    const TCall discount = [](TTarvin &d) { return d.Discount(); };
    const TCall charge = [](TTarvin &d) { return d.Charge(); };
    const TCall excise = [](TTarvin &d) { return d.ExcisableOperation(); };
    const QStringList none;
    QTest::newRow("another sale") << sale << "StringForPrinting=Соль Price=20" << 0 << 120.0
                                  << QStringList{"Соль", "1 шт. X 20.00 = 20.00", "НДС 20%", "ИТОГ =120.00"};
    QTest::newRow("an exact sale") << TCall([](TTarvin &d) { return d.SaleEx(); }) << "StringForPrinting=Соль Price=20"
                                   << 0 << 120.0 << QStringList{"Соль", "1 шт. X 20.00 = 20.00", "НДС 20%", "ИТОГ =120.00"};
    QTest::newRow("storno of the item") << storno << "" << 0 << 0.0
                                        << QStringList{"СТОРНО", "Чай", "1 шт. X 100.00 = -100.00", "НДС 20%", "ИТОГ =0.00"};
    QTest::newRow("storno of half") << storno << "Quantity=0.5" << 0 << 50.0
                                    << QStringList{"СТОРНО", "Чай", "0.5 шт. X 100.00 = -50.00", "НДС 20%", "ИТОГ =50.00"};
    QTest::newRow("storno past the total") << storno << "Price=100.01" << 95 << 100.0 << none;
    QTest::newRow("discount with its text") << discount << "Summ1=10 StringForPrinting=Акция" << 0 << 90.0
                                            << QStringList{"Акция", "СКИДКА =10.00", "ИТОГ =90.00"};
    QTest::newRow("discount of the whole") << discount << "Summ1=100 StringForPrinting=" << 0 << 0.0
                                           << QStringList{"СКИДКА =100.00", "ИТОГ =0.00"};
    QTest::newRow("discount past the total") << discount << "Summ1=100.01" << 90 << 100.0 << none;
    QTest::newRow("discount of part of a kopeck") << discount << "Summ1=0.005" << 51 << 100.0 << none;
    QTest::newRow("discount at tax group 7") << discount << "Summ1=1 Tax1=7" << 51 << 100.0 << none;
    QTest::newRow("charge") << charge << "Summ1=5 StringForPrinting=" << 0 << 105.0
                            << QStringList{"НАДБАВКА =5.00", "ИТОГ =105.00"};
    QTest::newRow("charge of nothing") << charge << "Summ1=0" << 51 << 100.0 << none;
    QTest::newRow("storno of part of a discount")
        << TCall([](TTarvin &d) {
               d.Summ1 = Currency::FromInt(10);
               Ok(d.Discount());
               d.Summ1 = Currency::FromInt(4);
               return d.StornoDiscount();
           })
        << "StringForPrinting=" << 0 << 94.0 << QStringList{"СКИДКА =10.00", "СТОРНО СКИДКИ =4.00", "ИТОГ =94.00"};
    QTest::newRow("storno past the discount")
        << TCall([](TTarvin &d) {
               d.Summ1 = Currency::FromInt(10);
               Ok(d.Discount());
               d.Summ1 = Currency::FromInt(11);
               return d.StornoDiscount();
           })
        << "StringForPrinting=" << 51 << 90.0 << none;
    QTest::newRow("storno of a charge")
        << TCall([](TTarvin &d) {
               Ok(d.Charge());
               return d.StornoCharge();
           })
        << "Summ1=5 StringForPrinting=" << 0 << 100.0
        << QStringList{"НАДБАВКА =5.00", "СТОРНО НАДБАВКИ =5.00", "ИТОГ =100.00"};
    QTest::newRow("storno of a charge never given") << TCall([](TTarvin &d) { return d.StornoCharge(); }) << "Summ1=5"
                                                    << 51 << 100.0 << none;
    // An excisable piece is sold one at a time, whatever quantity stands.
    QTest::newRow("excisable sale") << excise << "OperationType=0 ExciseCode=5 BarCode=4600000000017 Price=50 Quantity=3"
                                    << 0 << 150.0
                                    << QStringList{"Чай", "1 шт. X 50.00 = 50.00", "НДС 20%", "АКЦИЗ: 5",
                                                   "ШТРИХКОД: 4600000000017", "ИТОГ =150.00"};
    QTest::newRow("excisable storno of the sale")
        << excise << "OperationType=16 ExciseCode=5 BarCode=" << 0 << 0.0
        << QStringList{"СТОРНО", "Чай", "1 шт. X 100.00 = -100.00", "НДС 20%", "АКЦИЗ: 5", "ИТОГ =0.00"};
    QTest::newRow("excisable operation 4") << excise << "OperationType=4" << 51 << 100.0 << none;
    QTest::newRow("excisable operation 20") << excise << "OperationType=20" << 51 << 100.0 << none;
    QTest::newRow("negative excise code") << excise << "OperationType=0 ExciseCode=-1" << 51 << 100.0 << none;
}

// Each legacy line changes the receipt's subtotal and is printed, in order, when the receipt closes;
// a refused one changes nothing.
void TestReceiptModel::legacyLinesChangeTheTotalAndArePrinted()
{
    QFETCH(TCall, call);
    QFETCH(QString, settings);
    QFETCH(int, result);
    QFETCH(double, subtotal);
    QFETCH(QStringList, printed);
    TTarvin driver;
    Ok(LegacySale(driver));
    SetProperties(driver, settings);
    QCOMPARE(call(driver), result);
    Ok(driver.CheckSubTotal());  // Summ1: the subtotal, which the closing is paid
    QCOMPARE(driver.Summ1().ToDouble(), subtotal);
    if (result != 0)
        return;
    Ok(driver.CloseCheck());
    QCOMPARE(Tape().mid(5, printed.size()), printed);
}

// The storage takes the receipt's items as the register settles them: a storno of an item takes it
// out, a discount is shared among the items by their sums, and the items' sums add up to the total,
// as do the shift's sums per department.
void TestReceiptModel::storageGetsTheItemsAsTheStornosAndDiscountsLeaveThem()
{
    TTarvin driver;
    Ok(LegacySale(driver, "Чай"));
    Ok(LegacySale(driver, "Соль", QStringLiteral("Price=50 Department=2")));
    Ok(LegacySale(driver, "Хлеб", QStringLiteral("Price=40 Department=2")));
    Ok(driver.Storno());  // the bread, by its price and department
    driver.Summ1 = Currency::FromInt(15);
    Ok(driver.Discount());
    driver.Summ1 = Currency::FromInt(135);
    Ok(driver.CloseCheck());
    QCOMPARE(TagNumbers(ArchivedTlv(driver, driver.DocumentNumber())),
             QList<int>({1059, 1059, 1054, 1055, 1020, 1031, 1081, 1215, 1216, 1217, 1102, 1018, 1037, 1060, 1042,
                         1038, 1041, 1040, 1012, 1077}));
    QVERIFY(FirstItemMembers().startsWith("1023:11=Double(1),1043:3=\"9000\",1199:0=1,1200:3=\"1500\""));
    QVERIFY(Tape().contains(QStringLiteral("СУММА НДС 20% =22.50")));  // 135.00 at 20/120
    for (const auto &[number, sum, name] : {std::tuple{0, 90.0, "Приход по отделу 1"}, {1, 45.0, "Приход по отделу 2"},
                                            {64, 135.0, "Приход: оборот по ставке НДС 20%"},
                                            {104, 22.5, "Приход: налог по ставке НДС 20%"}}) {
        driver.RegisterNumber = number;
        Ok(driver.GetCashReg());
        QCOMPARE(driver.ContentsOfCashRegister().ToDouble(), sum);
        QCOMPARE(driver.NameCashReg(), QString::fromUtf8(name));
    }
}

void TestReceiptModel::legacyClosingsTakeTheirPaymentsAndDiscounts_data()
{
    QTest::addColumn<TCall>("call");
    QTest::addColumn<QString>("settings");  // a receipt of 100.00; Summ5 left at 10.00 by an extended close
    QTest::addColumn<int>("result");
    QTest::addColumn<QStringList>("printed");  // below the item
    QTest::addColumn<QString>("kpk");
    const TCall close = [](TTarvin &d) { return d.CloseCheck(); };
    const TCall closeEx = [](TTarvin &d) { return d.CloseCheckEx(); };
    const TCall kpk = [](TTarvin &d) { return d.CloseCheckWithKPK(); };
    const TCall bel = [](TTarvin &d) { return d.CloseCheckBel(); };
    QTest::newRow("four payments, Summ5 left out")
        << close << "Summ1=50 Summ4=50" << 0 << QStringList{"ИТОГ =100.00", "НАЛИЧНЫМИ =50.00", "БЕЗНАЛИЧНЫМИ =50.00"} << "";
    QTest::newRow("Summ5 pays nothing") << close << "Summ1=90" << 69 << QStringList() << "";
    QTest::newRow("extended: sixteen payments")
        << closeEx << "Summ1=80 Summ16=10" << 0
        << QStringList{"ИТОГ =100.00", "НАЛИЧНЫМИ =80.00", "БЕЗНАЛИЧНЫМИ =10.00", "ИНАЯ ФОРМА ОПЛАТЫ =10.00"} << "";
    QTest::newRow("discount on the receipt")
        << close << "Summ1=100 DiscountOnCheck=5" << 0
        << QStringList{"5.00%", "СКИДКА =5.00", "ИТОГ =95.00", "НАЛИЧНЫМИ =100.00", "СДАЧА =5.00"} << "";
    QTest::newRow("extended: the largest discount")
        << closeEx << "Summ1=0 Summ5=0.01 DiscountOnCheck=99.99" << 0
        << QStringList{"99.99%", "СКИДКА =99.99", "ИТОГ =0.01", "БЕЗНАЛИЧНЫМИ =0.01"} << "";
    QTest::newRow("a discount that rounds") << close << "Summ1=100 DiscountOnCheck=1.15" << 0
                                            << QStringList{"1.15%", "СКИДКА =1.15", "ИТОГ =98.85"} << "";
    QTest::newRow("discount of 100%") << close << "Summ1=100 DiscountOnCheck=100" << 51 << QStringList() << "";
    QTest::newRow("negative discount") << close << "Summ1=100 DiscountOnCheck=-1" << 51 << QStringList() << "";
    QTest::newRow("with the control code")
        << kpk << "Summ1=100 DiscountOnCheck=10" << 0
        << QStringList{"10.00%", "СКИДКА =10.00", "ИТОГ =90.00", "НАЛИЧНЫМИ =100.00", "СДАЧА =10.00"} << "00000002 #825150";
    QTest::newRow("absolute discount and charge")
        << bel << "Summ1=93 DiscountValue=10 ChargeValue=3" << 0
        << QStringList{"СКИДКА =10.00", "НАДБАВКА =3.00", "ИТОГ =93.00", "НАЛИЧНЫМИ =93.00"} << "";
    QTest::newRow("absolute after the percent")
        << bel << "Summ1=85 DiscountOnCheck=10 DiscountValue=5" << 0
        << QStringList{"10.00%", "СКИДКА =10.00", "СКИДКА =5.00", "ИТОГ =85.00", "НАЛИЧНЫМИ =85.00"} << "";
    QTest::newRow("absolute discount past the total") << bel << "Summ1=0 DiscountValue=100.01" << 90 << QStringList() << "";
    QTest::newRow("negative charge") << bel << "Summ1=100 ChargeValue=-1" << 51 << QStringList() << "";
    QTest::newRow("the storage's closing takes no legacy discount")
        << TCall([](TTarvin &d) { return d.FNCloseCheckEx(); })
        << "Summ1=90 DiscountOnCheck=5 DiscountValue=5 StringForPrinting="
        << 0 << QStringList{"ИТОГ =100.00", "НАЛИЧНЫМИ =90.00", "БЕЗНАЛИЧНЫМИ =10.00"} << "";
}

// Each closing takes its own payment sums and discounts; a refused one leaves the receipt open.
void TestReceiptModel::legacyClosingsTakeTheirPaymentsAndDiscounts()
{
    QFETCH(TCall, call);
    QFETCH(QString, settings);
    QFETCH(int, result);
    QFETCH(QStringList, printed);
    QFETCH(QString, kpk);
    TTarvin driver;
    driver.Summ5 = Currency::FromInt(10);
    Ok(LegacySale(driver));
    SetProperties(driver, settings);
    QCOMPARE(call(driver), result);
    Ok(driver.GetECRStatus());
    QCOMPARE(driver.ECRMode(), result == 0 ? 2 : 8);
    QCOMPARE(Tape().mid(5, printed.size()), printed);
    QCOMPARE(driver.KPKStr(), kpk);
}

void TestReceiptModel::eachPaymentIsKeptAsItsKind_data()
{
    QTest::addColumn<QString>("payments");     // of a receipt of 100.00
    QTest::addColumn<QStringList>("printed");  // under its total
    QTest::addColumn<QList<qint64>>("kinds");  // in kopecks: cash, cashless, advance, credit, other
    QTest::addColumn<QString>("storage");      // the storage's totals by payment, those not 0
    QTest::newRow("Summ1") << "Summ1=100" << QStringList{"НАЛИЧНЫМИ =100.00"} << QList<qint64>{10000, 0, 0, 0, 0}
                           << "Summ1=100";
    for (int payment = 2; payment <= 13; ++payment)
        QTest::addRow("Summ%d", payment) << QStringLiteral("Summ%1=100").arg(payment)
                                         << QStringList{"БЕЗНАЛИЧНЫМИ =100.00"} << QList<qint64>{0, 10000, 0, 0, 0}
                                         << QStringLiteral("Summ%1=100").arg(payment);
    QTest::newRow("Summ14") << "Summ14=100" << QStringList{"ПРЕДВАРИТЕЛЬНАЯ ОПЛАТА (АВАНС) =100.00"}
                            << QList<qint64>{0, 0, 10000, 0, 0} << "Summ14=100";
    QTest::newRow("Summ15") << "Summ15=100" << QStringList{"ПОСЛЕДУЮЩАЯ ОПЛАТА (КРЕДИТ) =100.00"}
                            << QList<qint64>{0, 0, 0, 10000, 0} << "Summ15=100";
    QTest::newRow("Summ16") << "Summ16=100" << QStringList{"ИНАЯ ФОРМА ОПЛАТЫ =100.00"}
                            << QList<qint64>{0, 0, 0, 0, 10000} << "Summ16=100";
    QTest::newRow("cash and credit") << "Summ1=70 Summ15=30"
                                     << QStringList{"НАЛИЧНЫМИ =70.00", "ПОСЛЕДУЮЩАЯ ОПЛАТА (КРЕДИТ) =30.00"}
                                     << QList<qint64>{7000, 0, 0, 3000, 0} << "Summ1=70 Summ15=30";
    QTest::newRow("every kind, change from cash")
        << "Summ1=50 Summ2=10 Summ13=10 Summ14=20 Summ15=15 Summ16=5"
        << QStringList{"НАЛИЧНЫМИ =50.00", "БЕЗНАЛИЧНЫМИ =20.00", "ПРЕДВАРИТЕЛЬНАЯ ОПЛАТА (АВАНС) =20.00",
                       "ПОСЛЕДУЮЩАЯ ОПЛАТА (КРЕДИТ) =15.00", "ИНАЯ ФОРМА ОПЛАТЫ =5.00", "СДАЧА =10.00"}
        << QList<qint64>{4000, 2000, 2000, 1500, 500} << "Summ1=40 Summ2=10 Summ13=10 Summ14=20 Summ15=15 Summ16=5";
}

// The receipt prints each kind of payment, its document keeps it under the kind's tag, the shift's
// block of income by kind, and the storage's totals by the payment given, the change taken off cash.
void TestReceiptModel::eachPaymentIsKeptAsItsKind()
{
    QFETCH(QString, payments);
    QFETCH(QStringList, printed);
    QFETCH(QList<qint64>, kinds);
    QFETCH(QString, storage);
    TTarvin driver;
    Ok(Operation(driver, 1, 4));
    for (int payment = 1; payment <= 16; ++payment)
        SetProperties(driver, QStringLiteral("Summ%1=0").arg(payment));
    SetProperties(driver, payments);
    driver.StringForPrinting = QString();
    Ok(driver.FNCloseCheckEx());
    const QStringList paper = Tape();
    const qsizetype total = paper.indexOf(QStringLiteral("ИТОГ =100.00"));
    QCOMPARE(paper.mid(total + 1, printed.size() + 1), printed + QStringList{"СУММА БЕЗ НДС =100.00"});

    QList<qint64> kept;
    const QList<TFiscalTag> tags = Emulator().DefaultRegister()->LastDocument().Tags();
    for (const int tag : {1031, 1081, 1215, 1216, 1217}) {
        const auto found = std::find_if(tags.cbegin(), tags.cend(), [tag](const TFiscalTag &t) { return t.Number == tag; });
        QString value = QStringLiteral("-1");
        if (found != tags.cend())
            found->Value.ToWideString(value);
        kept << value.toLongLong();
    }
    QCOMPARE(kept, kinds);
    QList<qint64> block;
    for (int number = 4232; number <= 4236; ++number) {  // the shift's income: cash .. other
        driver.RegisterNumber = number;
        Ok(driver.GetCashRegEx());
        block << driver.ContentsOfCashRegister().Value / 100;
    }
    QCOMPARE(block, kinds);

    driver.CheckType = 1;
    Ok(driver.FNGetNonClearableSummEx());
    QStringList totals;
    for (int payment = 1; payment <= 16; ++payment) {
        const QString name = QStringLiteral("Summ%1").arg(payment);
        const auto property = std::find_if(std::begin(TarvinTable::Properties), std::end(TarvinTable::Properties),
                                           [&](const TPropertyInfo &info) { return info.Name == name.toStdString(); });
        Currency value;
        driver.GetOleVariantProp(property->DispId).ToCurrency(value);
        if (value.Value != 0)
            totals << QStringLiteral("%1=%2").arg(name).arg(value.ToDouble());
    }
    QCOMPARE(totals.join(u' '), storage);
}

void TestReceiptModel::sumsRoundToTheKopeck_data()
{
    QTest::addColumn<QString>("settings");  // of an item of 100.00 at the tax code
    QTest::addColumn<int>("tax");
    QTest::addColumn<QString>("summ");      // its sum, as the receipt prints it
    QTest::addColumn<QString>("taxSumm");   // the tax the sum holds
    // Two thirds are 66.666...: half a kopeck and more rounds up.
    QTest::newRow("2/3 of 100.00") << "DivisionalQuantity=1 Numerator=2 Denominator=3" << 1 << "66.67" << "11.11";
    // A quantity typed as the page types it reaches the register as a double just below the kopeck.
    QTest::newRow("0.29 of 100.00") << "Quantity=0.29" << 1 << "29.00" << "4.83";
    QTest::newRow("1.15 of 100.00") << "Quantity=1.15" << 1 << "115.00" << "19.17";
    QTest::newRow("4.35 of 100.00") << "Quantity=4.35" << 1 << "435.00" << "72.50";
    QTest::newRow("1.15 of 1.00 at 10/110") << "Price=1 Quantity=1.15" << 6 << "1.15" << "0.10";
    QTest::newRow("0.005 of 1.00") << "Price=1 Quantity=0.005" << 1 << "0.01" << "0.00";
    QTest::newRow("0.004 of 1.00") << "Price=1 Quantity=0.004" << 1 << "0.00" << "0.00";
}

// Price times quantity, and the tax a sum holds, to the kopeck, half away from zero.
void TestReceiptModel::sumsRoundToTheKopeck()
{
    QFETCH(QString, settings);
    QFETCH(int, tax);
    QFETCH(QString, summ);
    QFETCH(QString, taxSumm);
    TTarvin driver;
    Ok(Operation(driver, 1, tax, "Чай", settings));
    CloseEx(driver);
    const QStringList paper = Tape();
    QVERIFY2(paper.contains(QStringLiteral("ИТОГ =%1").arg(summ)), qPrintable(paper.join(u'|')));
    QVERIFY2(std::any_of(paper.cbegin(), paper.cend(), [&](const QString &line) { return line.endsWith(" =" + taxSumm); }),
             qPrintable(paper.join(u'|')));
    const QString members = FirstItemMembers();
    QVERIFY2(members.contains(QStringLiteral("1043:3=\"%1\"").arg(QString(summ).remove(u'.').toInt())), qPrintable(members));
}

void TestReceiptModel::commandsOutOfTheirStateAreRefused_data()
{
    QTest::addColumn<TCall>("call");
    QTest::addColumn<int>("receipt");  // 0 none, 1 opened without items, 2 a sale of 100.00
    const std::pair<const char *, TCall> receiptCommands[] = {
        {"Storno", [](TTarvin &d) { return d.Storno(); }},
        {"Discount", [](TTarvin &d) { return d.Discount(); }},
        {"Charge", [](TTarvin &d) { return d.Charge(); }},
        {"StornoDiscount", [](TTarvin &d) { return d.StornoDiscount(); }},
        {"StornoCharge", [](TTarvin &d) { return d.StornoCharge(); }},
        {"excisable storno", [](TTarvin &d) {
             d.OperationType = 16;
             return d.ExcisableOperation();
         }},
        {"CloseCheck", [](TTarvin &d) { return d.CloseCheck(); }},
        {"CloseCheckEx", [](TTarvin &d) { return d.CloseCheckEx(); }},
        {"CloseCheckWithKPK", [](TTarvin &d) { return d.CloseCheckWithKPK(); }},
        {"CloseCheckBel", [](TTarvin &d) { return d.CloseCheckBel(); }},
    };
    for (const auto &[name, call] : receiptCommands)
        QTest::addRow("no receipt: %s", name) << call << 0;
    QTest::newRow("no item: Discount") << TCall([](TTarvin &d) { return d.Discount(); }) << 1;
    QTest::newRow("no item: Charge") << TCall([](TTarvin &d) { return d.Charge(); }) << 1;
    const std::pair<const char *, TCall> inReceipt[] = {
        {"excisable buy", [](TTarvin &d) {
             d.OperationType = 1;
             return d.ExcisableOperation();
         }},
        {"excisable storno of a buy", [](TTarvin &d) {
             d.OperationType = 17;
             return d.ExcisableOperation();
         }},
        {"X report", [](TTarvin &d) { return d.PrintReportWithoutCleaning(); }},
        {"Z report", [](TTarvin &d) { return d.PrintReportWithCleaning(); }},
        {"Z report into the buffer", [](TTarvin &d) { return d.PrintZReportInBuffer(); }},
        {"Z reports from the buffer", [](TTarvin &d) { return d.PrintZReportFromBuffer(); }},
        {"department report", [](TTarvin &d) { return d.PrintDepartmentReport(); }},
        {"tax report", [](TTarvin &d) { return d.PrintTaxReport(); }},
        {"cashier report", [](TTarvin &d) { return d.PrintCashierReport(); }},
        {"hourly report", [](TTarvin &d) { return d.PrintHourlyReport(); }},
        {"ware report", [](TTarvin &d) { return d.PrintWareReport(); }},
        {"operation registers", [](TTarvin &d) { return d.PrintOperationReg(); }},
    };
    for (const auto &[name, call] : inReceipt)
        QTest::addRow("sale open: %s", name) << call << 2;
}

// What the register's mode does not allow is refused with 88, and nothing is printed or changed.
void TestReceiptModel::commandsOutOfTheirStateAreRefused()
{
    QFETCH(TCall, call);
    QFETCH(int, receipt);
    TTarvin driver;
    if (receipt == 1)
        Ok(driver.OpenCheck());
    if (receipt == 2)
        Ok(LegacySale(driver));
    // A report waits in the buffer, so that only the open receipt stops it being printed.
    Emulator().DefaultRegister()->State().ZReportBuffer.append({{TPaperLine::Printed, QStringLiteral("Z"), 1, 1}});
    Currency subtotal;
    if (receipt != 0) {
        Ok(driver.CheckSubTotal());
        subtotal = driver.Summ1();
    }
    const QStringList tape = Tape();
    QCOMPARE(call(driver), 88);
    QCOMPARE(Tape(), tape);
    Ok(driver.GetECRStatus());
    QCOMPARE(driver.ECRMode(), receipt == 0 ? 2 : 8);
    if (receipt != 0) {
        Ok(driver.CheckSubTotal());
        QCOMPARE(driver.Summ1(), subtotal);
    }
}

// Nobody hears the emulated register: its sound is marked on the paper.
void TestReceiptModel::beepIsMarkedOnThePaper()
{
    TTarvin driver;
    Ok(driver.Beep());
    QCOMPARE(Tape(), QStringList({"*** ГУДОК ***"}));
}

REGISTER_TEST(TestReceiptModel)
#include "tst_ReceiptModel.moc"
