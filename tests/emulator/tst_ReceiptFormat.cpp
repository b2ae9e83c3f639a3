#include "BarcodeReader.h"
#include "Clock.h"
#include "DocumentSteps.h"
#include "Emulator.h"
#include "EmulatorFixtures.h"
#include "MorvexLib_TLB.h"
#include "RegisterSteps.h"
#include "TableFields.h"
#include "TestMetaTypes.h"
#include "TestRegistry.h"

#include <QRegularExpression>
#include <QTest>

#include <utility>

namespace {

namespace Step = DocumentStep;

// The storage's table of "fs-net" (model parameter 72), with the user, the cashier, the address, the
// place and the sender's e-mail in fields 7, 8, 9, 14 and 15; its automat's table (parameter 75).
constexpr int StorageTable = 18;
constexpr int AutomatTable = 24;

// A fresh register of the model, registered through the driver for INN 7700000000 under ОСН.
void RegisterAModel(const QString &model)
{
    Emulator().Reset(ModelProfile(model));
    RegisterEmulatedTarvin();
    TTarvin driver;
    Ok(Step::BeginRegistration(driver));
    Ok(Step::Register(driver));
}

// Table 17's mask: field 12 ("Печать реквизитов") or 28 ("Минимизация ЭФ").
void WriteMask(int field, quint32 mask)
{
    TTarvin driver;
    Ok(WriteTableValue(driver, 17, 1, field, OleVariant(qint32(mask))));
}

void WriteStorageText(int field, const char *text)
{
    TTarvin driver;
    Ok(WriteTableValue(driver, StorageTable, 1, field, OleVariant(QString::fromUtf8(text))));
}

// An item of 100.00 at the tax code as the fiscal-storage receipt page sends it: for a service (1212 =
// 4), a prepayment (1214 = 1) in kilograms (2108 = 11) unless its way and measure are given.
int SellAServiceAt(TTarvin &driver, int tax, int way = 1, int measure = 11)
{
    driver.CheckType = 1;
    driver.StringForPrinting = QStringLiteral("Чай");
    driver.Price = Currency::FromInt(100);
    driver.Quantity = 1;
    driver.DivisionalQuantity = false;
    driver.Tax1 = tax;
    driver.PaymentTypeSign = way;
    driver.PaymentItemSign = 4;
    driver.MeasureUnit = measure;
    return driver.FNOperation();
}

// That item at 20%.
int SellAService(TTarvin &driver)
{
    return SellAServiceAt(driver, 1);
}

// The same item sent the older way, with no signs: a legacy sale at tax group 1.
int SellTheOlderWay(TTarvin &driver)
{
    driver.StringForPrinting = QStringLiteral("Чай");
    driver.Price = Currency::FromInt(100);
    driver.Quantity = 1;
    driver.Department = 1;
    driver.Tax1 = 1;
    return driver.Sale();
}

// A quarter of an item of 100.00 at 20%, the register's own signs.
int SellAQuarter(TTarvin &driver)
{
    driver.CheckType = 1;
    driver.StringForPrinting = QStringLiteral("Чай");
    driver.Price = Currency::FromInt(100);
    driver.Tax1 = 1;
    driver.PaymentTypeSign = 0;
    driver.PaymentItemSign = 0;
    driver.MeasureUnit = 0;
    driver.DivisionalQuantity = true;
    driver.Numerator = QStringLiteral("1");
    driver.Denominator = QStringLiteral("4");
    return driver.FNOperation();
}

// The buyer as the receipt attributes page sends it: its name and INN in their structure.
void SendBuyer(TTarvin &driver)
{
    driver.TagNumber = 1256;
    Ok(driver.FNBeginSTLVTag());
    for (const auto &[tag, text] : {std::pair{1227, "ООО Лютик"}, {1228, "7700000002"}}) {
        driver.TagNumber = tag;
        driver.TagType = 7;
        driver.TagValueStr = QString::fromUtf8(text);
        Ok(driver.FNAddTag());
    }
    driver.TagNumber = 1256;
    Ok(driver.FNSendSTLVTag());
}

// The open receipt paid in cash and closed by the storage's closing, the taxation system left to the
// register.
void PayAndClose(TTarvin &driver)
{
    Ok(driver.CheckSubTotal());
    driver.Summ1 = driver.Summ1();
    driver.TaxType = 0;
    driver.RoundingSumm = 0;
    driver.StringForPrinting = QString();
    Ok(driver.FNCloseCheckEx());
}

// The tags of the document closed last (the storage's own aside), as the tests write them.
QStringList ClosedDocumentTags()
{
    QStringList tags;
    for (const TFiscalTag &tag : Emulator().DefaultRegister()->LastDocument().Tags())
        tags << tag.Text();
    return tags;
}

// The numbers of those tags and of the first item's members.
QList<int> ClosedTagNumbers()
{
    QList<int> numbers;
    bool firstItem = true;
    for (const TFiscalTag &tag : Emulator().DefaultRegister()->LastDocument().Tags()) {
        numbers << tag.Number;
        if (tag.Number == 1059 && std::exchange(firstItem, false))
            for (const TFiscalTag &member : tag.Members)
                numbers << member.Number;
    }
    return numbers;
}

} // namespace

// Receipts and correction receipts as the published format has them: the version the register was
// registered with decides which tags an item carries, table 17 what the electronic form leaves out and
// what the paper shows, and the register adds what it knows of itself.
class TestReceiptFormat : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void itemTagsFollowTheVersion_data();
    void itemTagsFollowTheVersion();
    void minimizedTagsAreLeftOut_data();
    void minimizedTagsAreLeftOut();
    void printedAttributesFollowTheSettings_data();
    void printedAttributesFollowTheSettings();
    void receiptCarriesAndPrintsTheRegistersRequisites();
    void requisitesTheRegisterHasOnlySometimes_data();
    void requisitesTheRegisterHasOnlySometimes();
    void taxationSystemIsTheRegisteredOneWhenNotSent_data();
    void taxationSystemIsTheRegisteredOneWhenNotSent();
    void taxTotalsAreKeptByRate_data();
    void taxTotalsAreKeptByRate();
    void correctionOfItemsCarriesItsTypeAndBasis_data();
    void correctionOfItemsCarriesItsTypeAndBasis();
    void correctionOfItemsIsFormat12s_data();
    void correctionOfItemsIsFormat12s();
    void receiptEndsWithItsQRCode_data();
    void receiptEndsWithItsQRCode();
    void itemPrintsItsWayOfSettlementAndMeasure_data();
    void itemPrintsItsWayOfSettlementAndMeasure();
};

void TestReceiptFormat::init()
{
    SetNowFunction([] { return QDateTime(QDate(2026, 6, 1), QTime(12, 0)); });
}

void TestReceiptFormat::cleanup()
{
    SetNowFunction({});
    Emulator().Reset();
}

void TestReceiptFormat::itemTagsFollowTheVersion_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<TCall>("sell");
    QTest::addColumn<QString>("members");  // the item's, from its quantity on
    QTest::newRow("1.05, signs sent") << "fs-old" << TCall(SellAService)
                                      << "1023:11=Double(1),1043:3=\"10000\",1199:0=1,1200:3=\"1667\",1214:0=1,1212:0=4";
    QTest::newRow("1.2, signs sent") << "fs-net" << TCall(SellAService)
                                     << "1023:11=Double(1),1043:3=\"10000\",1199:0=1,1200:3=\"1667\",1214:0=1,1212:0=4,"
                                        "2108:0=11";
    QTest::newRow("1.05, the older way") << "fs-old" << TCall(SellTheOlderWay)
                                         << "1023:11=Double(1),1043:3=\"10000\",1199:0=1,1200:3=\"1667\",1214:0=4,1212:0=1";
    QTest::newRow("1.2, the older way") << "fs-net" << TCall(SellTheOlderWay)
                                        << "1023:11=Double(1),1043:3=\"10000\",1199:0=1,1200:3=\"1667\",1214:0=4,1212:0=1,"
                                           "2108:0=0";
    QTest::newRow("1.05, a fraction") << "fs-old" << TCall(SellAQuarter)
                                      << "1023:11=Double(0.25),1043:3=\"2500\",1199:0=1,1200:3=\"417\",1214:0=4,1212:0=1";
    QTest::newRow("1.2, a fraction") << "fs-net" << TCall(SellAQuarter)
                                     << "1023:11=Double(0.25),1291:8{1293:3=\"1\",1294:3=\"4\"},1043:3=\"2500\",1199:0=1,"
                                        "1200:3=\"417\",1214:0=4,1212:0=1,2108:0=0";
}

// An item carries the way of payment and the subject in both versions, the register's own where none
// were sent; the measure and the fraction only in 1.2, which has them.
void TestReceiptFormat::itemTagsFollowTheVersion()
{
    QFETCH(QString, model);
    QFETCH(TCall, sell);
    QFETCH(QString, members);
    RegisterAModel(model);
    TTarvin driver;
    Ok(sell(driver));
    PayAndClose(driver);
    QCOMPARE(FirstItemMembers(), members);
}

void TestReceiptFormat::minimizedTagsAreLeftOut_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<quint32>("mask");  // table 17, field 28
    QTest::addColumn<TCall>("sell");
    QTest::addColumn<QList<int>>("made");
    QTest::addColumn<QList<int>>("leftOut");
    const TCall service = SellAService;
    const TCall older = SellTheOlderWay;
    const QList<int> all{1048, 1018, 1009, 1187, 1060, 1199, 1200, 1214, 1212};
    QTest::newRow("nothing left out") << "fs-net" << 0u << service << all << QList<int>{};
    QTest::newRow("bit 0, the user") << "fs-net" << 0x1u << service << QList<int>{1018} << QList<int>{1048};
    QTest::newRow("bit 1, its INN") << "fs-net" << 0x2u << service << QList<int>{1048} << QList<int>{1018};
    QTest::newRow("bit 2, the address") << "fs-net" << 0x4u << service << QList<int>{1187} << QList<int>{1009};
    QTest::newRow("bit 3, the place") << "fs-net" << 0x8u << service << QList<int>{1009} << QList<int>{1187};
    QTest::newRow("bit 4, the item's VAT") << "fs-net" << 0x10u << service << QList<int>{1199} << QList<int>{1200};
    QTest::newRow("bit 12 makes it again") << "fs-net" << 0x1010u << service << QList<int>{1200} << QList<int>{};
    QTest::newRow("bit 10, the VAT rate") << "fs-net" << 0x400u << service << QList<int>{1200} << QList<int>{1199};
    QTest::newRow("bit 11, the site") << "fs-net" << 0x800u << service << QList<int>{1048} << QList<int>{1060};
    QTest::newRow("bit 5, 1.05's own subject") << "fs-old" << 0x20u << older << QList<int>{1214} << QList<int>{1212};
    QTest::newRow("bit 5, 1.05's subject sent") << "fs-old" << 0x20u << service << QList<int>{1212} << QList<int>{};
    QTest::newRow("bit 5, 1.2 always has it") << "fs-net" << 0x20u << older << QList<int>{1212} << QList<int>{};
}

// "Минимизация ЭФ" leaves out of the receipt (or its item) the tags the register makes itself, each by
// its bit; what the format version makes obligatory stays.
void TestReceiptFormat::minimizedTagsAreLeftOut()
{
    QFETCH(QString, model);
    QFETCH(quint32, mask);
    QFETCH(TCall, sell);
    QFETCH(QList<int>, made);
    QFETCH(QList<int>, leftOut);
    RegisterAModel(model);
    WriteMask(28, mask);
    TTarvin driver;
    Ok(sell(driver));
    PayAndClose(driver);
    const QList<int> numbers = ClosedTagNumbers();
    for (const int tag : std::as_const(made))
        QVERIFY2(numbers.contains(tag), qPrintable(QString::number(tag)));
    for (const int tag : std::as_const(leftOut))
        QVERIFY2(!numbers.contains(tag), qPrintable(QString::number(tag)));
}

void TestReceiptFormat::printedAttributesFollowTheSettings_data()
{
    QTest::addColumn<quint32>("mask");  // table 17, field 12
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("hidden");
    const QString rate = QStringLiteral("НДС 20%");
    const QString taxes = QStringLiteral("СУММА НДС 20% =16.67");
    const QString supplier = QStringLiteral("  1226: 500100732259");
    const QString site = QStringLiteral("САЙТ ФНС: www.nalog.gov.ru");
    const QString subject = QStringLiteral("ПРИЗНАК ПРЕДМЕТА РАСЧЕТА: 4");
    const QString buyer = QStringLiteral("ТЕЛ. ИЛИ ЭЛ. АДР. ПОКУПАТЕЛЯ: a@b.ru");
    const QString sender = QStringLiteral("ЭЛ. АДР. ОТПРАВИТЕЛЯ: shop@example.ru");
    const QString buyerName = QStringLiteral("ПОКУПАТЕЛЬ: ООО Лютик");
    const QString buyerInn = QStringLiteral("ИНН ПОКУПАТЕЛЯ: 7700000002");
    const QStringList requisites{QStringLiteral("ООО Ромашка"), QStringLiteral("АДРЕС РАСЧЕТОВ: Москва"),
                                 QStringLiteral("МЕСТО РАСЧЕТОВ: Касса 1"), QStringLiteral("СМЕНА: 1"),
                                 QStringLiteral("ЧЕК: 1")};
    QTest::newRow("nothing set") << 0u << requisites + QStringList{rate, taxes, supplier, site, buyerName}
                                 << QStringList{subject, buyer, sender, buyerInn};
    QTest::newRow("bits 0 to 2 and 14: the format prints them anyway") << 0x4007u << requisites << QStringList{};
    QTest::newRow("bit 3, the sender's e-mail") << 0x8u << QStringList{sender} << QStringList{buyer};
    QTest::newRow("bit 4, the buyer's contact") << 0x10u << QStringList{buyer} << QStringList{sender};
    QTest::newRow("bit 5, the subject") << 0x20u << QStringList{subject} << QStringList{};
    QTest::newRow("bit 6, no site") << 0x40u << QStringList{rate} << QStringList{site};
    QTest::newRow("bit 7, no taxes of the receipt") << 0x80u << QStringList{rate} << QStringList{taxes};
    QTest::newRow("bit 8, no VAT rate of the item") << 0x100u << QStringList{taxes} << QStringList{rate};
    QTest::newRow("bit 9, no buyer's name") << 0x200u << QStringList{rate} << QStringList{buyerName, buyerInn};
    QTest::newRow("bit 11, no supplier") << 0x800u << QStringList{rate} << QStringList{supplier};
    QTest::newRow("bit 18, the buyer's INN") << 0x40000u << QStringList{buyerName, buyerInn} << QStringList{};
}

// "Печать реквизитов": each bit keeps its requisites off the paper, or puts on it those printed only when
// asked; the electronic form is not touched.
void TestReceiptFormat::printedAttributesFollowTheSettings()
{
    QFETCH(quint32, mask);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, hidden);
    RegisterAModel(QStringLiteral("fs-net"));
    WriteStorageText(7, "ООО Ромашка");
    WriteStorageText(9, "Москва");
    WriteStorageText(14, "Касса 1");
    WriteStorageText(15, "shop@example.ru");
    WriteMask(12, mask);
    Emulator().DefaultRegister()->Tape().Clear();  // the registration report prints the site too
    TTarvin driver;
    Ok(SellAService(driver));
    driver.TagNumber = 1226;
    driver.TagType = 7;
    driver.TagValueStr = QStringLiteral("500100732259");
    Ok(driver.FNSendTagOperation());
    driver.CustomerEmail = QStringLiteral("a@b.ru");
    Ok(driver.FNSendCustomerEmail());
    SendBuyer(driver);
    PayAndClose(driver);
    const QStringList printed = Tape();
    for (const QString &line : std::as_const(shown))
        QVERIFY2(printed.contains(line), qPrintable(line + u'\n' + printed.join(u'\n')));
    for (const QString &line : std::as_const(hidden))
        QVERIFY2(!printed.contains(line), qPrintable(line + u'\n' + printed.join(u'\n')));
    QVERIFY(ClosedDocumentTags().contains(QStringLiteral("1117:7=\"shop@example.ru\"")));
    QVERIFY(FirstItemMembers().contains(QLatin1String("1199:0=1,1200:3=\"1667\"")));
}

// The user, the address, the place and the cashier from the register's tables, and what it was
// registered with: in the receipt's tags, and on its paper above and below its lines.
void TestReceiptFormat::receiptCarriesAndPrintsTheRegistersRequisites()
{
    RegisterAModel(QStringLiteral("fs-net"));
    WriteStorageText(7, "ООО Ромашка");
    WriteStorageText(8, "Иванов И.И.");
    WriteStorageText(9, "Москва, ул. Тверская, 1");
    WriteStorageText(14, "Касса 1");
    TTarvin driver;
    Ok(driver.FNOpenSession());
    Emulator().DefaultRegister()->Tape().Clear();
    Ok(SellOneItem(driver));

    const QStringList tags = ClosedDocumentTags();
    QCOMPARE(tags.mid(tags.indexOf(QStringLiteral("1217:3=\"0\""))),
             QStringList({"1217:3=\"0\"", "1102:3=\"1667\"", "1048:7=\"ООО Ромашка\"", "1018:7=\"7700000000\"",
                          "1037:7=\"0000000001043105\"", "1009:7=\"Москва, ул. Тверская, 1\"", "1187:7=\"Касса 1\"",
                          "1021:7=\"Иванов И.И.\"", "1060:7=\"www.nalog.gov.ru\"", "1042:2=1", "1038:2=1"}));
    const quint32 sign = quint32(driver.FiscalSign());
    QCOMPARE(Tape(), QStringList({"ООО Ромашка", "АДРЕС РАСЧЕТОВ: Москва, ул. Тверская, 1", "МЕСТО РАСЧЕТОВ: Касса 1",
                                  "КАССОВЫЙ ЧЕК", "ПРИХОД", "Товар", "1 шт. X 100.00 = 100.00", "НДС 20%", "Товар", "ИТОГ =100.00",
                                  "НАЛИЧНЫМИ =100.00", "СУММА НДС 20% =16.67", "КАССИР: Иванов И.И.", "СНО: ОСН",
                                  "ИНН: 7700000000", "РН ККТ: 0000000001043105", "ФН: 9999078900012345", "СМЕНА: 1",
                                  "ЧЕК: 1", "ДАТА, ВРЕМЯ: 01.06.2026 12:00", "САЙТ ФНС: www.nalog.gov.ru",
                                  QStringLiteral("ФД:3 ФП:%1").arg(sign),
                                  QStringLiteral("[QR-код: t=20260601T1200&s=100.00&fn=9999078900012345&i=3&fp=%1&n=1]").arg(sign),
                                  QString(32, u'~')}));

    Ok(SellOneItem(driver));
    QCOMPARE(ClosedDocumentTags().mid(ClosedDocumentTags().size() - 2), QStringList({"1042:2=2", "1038:2=1"}));
}

void TestReceiptFormat::requisitesTheRegisterHasOnlySometimes_data()
{
    QTest::addColumn<TChange>("before");  // the register registered, before the receipt
    QTest::addColumn<TChange>("sent");    // to the open receipt
    QTest::addColumn<QStringList>("tags");
    QTest::addColumn<QList<int>>("none");
    const TChange nothing = [](TTarvin &) {};
    QTest::newRow("no cashier, no contact") << TChange([](TTarvin &) { WriteStorageText(8, ""); }) << nothing
                                            << QStringList{} << QList<int>{1021, 1036, 1117};
    QTest::newRow("the table's cashier")
        << TChange([](TTarvin &) { WriteStorageText(8, "Иванов И.И."); }) << nothing
        << QStringList{"1021:7=\"Иванов И.И.\""} << QList<int>{};
    QTest::newRow("a cashier sent stands") << TChange([](TTarvin &) { WriteStorageText(8, "Иванов И.И."); })
                                           << TChange([](TTarvin &d) {
                                                  d.TagNumber = 1021;
                                                  d.TagType = 7;
                                                  d.TagValueStr = QStringLiteral("Петров П.П.");
                                                  Ok(d.FNSendTag());
                                              })
                                           << QStringList{"1021:7=\"Петров П.П.\""} << QList<int>{};
    QTest::newRow("the sender's e-mail beside the buyer's")
        << TChange([](TTarvin &) { WriteStorageText(15, "shop@example.ru"); }) << TChange([](TTarvin &d) {
               d.CustomerEmail = QStringLiteral("a@b.ru");
               Ok(d.FNSendCustomerEmail());
           })
        << QStringList{"1008:7=\"a@b.ru\"", "1117:7=\"shop@example.ru\""} << QList<int>{};
    QTest::newRow("no buyer, no sender") << TChange([](TTarvin &) { WriteStorageText(15, "shop@example.ru"); })
                                         << nothing << QStringList{} << QList<int>{1117};
    QTest::newRow("in an automat") << TChange([](TTarvin &d) {
        Ok(WriteTableValue(d, AutomatTable, 1, 1, OleVariant(QStringLiteral("А-17"))));
        Ok(d.FNBeginRegistrationReport());
        d.INN = QStringLiteral("7700000000");
        d.KKTRegistrationNumber = QStringLiteral("0000000001043105");
        d.TaxType = 1;
        d.WorkMode = 4;
        d.RegistrationReasonCode = 4;
        Ok(d.FNBuildReregistrationReport());
    }) << nothing << QStringList{"1036:7=\"А-17\""} << QList<int>{};
}

// The cashier, the automat and the sender's e-mail go in where the register has them and the receipt
// wants them; what was sent to the receipt stands.
void TestReceiptFormat::requisitesTheRegisterHasOnlySometimes()
{
    QFETCH(TChange, before);
    QFETCH(TChange, sent);
    QFETCH(QStringList, tags);
    QFETCH(QList<int>, none);
    RegisterAModel(QStringLiteral("fs-net"));
    TTarvin driver;
    before(driver);
    Ok(SellAService(driver));
    sent(driver);
    PayAndClose(driver);
    const QStringList closed = ClosedDocumentTags();
    for (const QString &tag : std::as_const(tags)) {
        QCOMPARE(closed.count(tag), 1);
        QCOMPARE(closed.filter(QRegularExpression(u'^' + tag.section(u':', 0, 0) + u':')).size(), 1);
    }
    for (const int tag : std::as_const(none))
        QVERIFY2(!ClosedTagNumbers().contains(tag), qPrintable(QString::number(tag)));
}

void TestReceiptFormat::taxationSystemIsTheRegisteredOneWhenNotSent_data()
{
    QTest::addColumn<int>("registered");  // a bit each
    QTest::addColumn<TCall>("make");      // the receipt or correction, a sale of 100.00 in it
    QTest::addColumn<QString>("tag");
    QTest::newRow("CloseCheck") << 1 << TCall([](TTarvin &d) {
        Ok(SellTheOlderWay(d));
        d.Summ1 = Currency::FromInt(100);
        return d.CloseCheck();
    }) << "1055:0=1";
    QTest::newRow("CloseCheckEx, the first of two") << (2 | 4) << TCall([](TTarvin &d) {
        Ok(SellTheOlderWay(d));
        d.Summ1 = Currency::FromInt(100);
        return d.CloseCheckEx();
    }) << "1055:0=2";
    QTest::newRow("CloseCheckWithKPK") << (1 | 32) << TCall([](TTarvin &d) {
        Ok(SellTheOlderWay(d));
        d.Summ1 = Currency::FromInt(100);
        return d.CloseCheckWithKPK();
    }) << "1055:0=1";
    QTest::newRow("CloseCheckBel") << 32 << TCall([](TTarvin &d) {
        Ok(SellTheOlderWay(d));
        d.Summ1 = Currency::FromInt(100);
        return d.CloseCheckBel();
    }) << "1055:0=32";
    QTest::newRow("FNCloseCheckEx naming none") << 16 << TCall([](TTarvin &d) {
        Ok(SellTheOlderWay(d));
        d.Summ1 = Currency::FromInt(100);
        d.TaxType = 0;
        return d.FNCloseCheckEx();
    }) << "1055:0=16";
    QTest::newRow("the older correction build, the first of two") << (4 | 16) << TCall([](TTarvin &d) {
        Ok(d.FNBeginCorrectionReceipt());
        d.CheckType = 1;
        d.Summ1 = Currency::FromInt(100);
        return d.FNBuildCorrectionReceipt();
    }) << "1055:0=4";
}

// A receipt or a correction whose command names no taxation system carries the register's: its only
// one, or the first of those it was registered with.
void TestReceiptFormat::taxationSystemIsTheRegisteredOneWhenNotSent()
{
    QFETCH(int, registered);
    QFETCH(TCall, make);
    QFETCH(QString, tag);
    Emulator().Reset();
    RegisterEmulatedTarvin();
    MakeRegisterFiscal(*Emulator().DefaultRegister());
    Emulator().DefaultRegister()->State().TaxType = registered;
    TTarvin driver;
    Ok(make(driver));
    QCOMPARE(ClosedDocumentTags().filter(QStringLiteral("1055:")), QStringList({tag}));
}

void TestReceiptFormat::taxTotalsAreKeptByRate_data()
{
    QTest::addColumn<int>("tax");        // the item's, as the receipt page sends it
    QTest::addColumn<qint64>("given");   // the closing's own sum for the rate, in kopecks
    QTest::addColumn<QStringList>("totals");
    QTest::newRow("20%") << 1 << qint64(0) << QStringList{"1102:3=\"1667\""};
    QTest::newRow("20%, the closing's sum") << 1 << qint64(1660) << QStringList{"1102:3=\"1660\""};
    QTest::newRow("10%") << 2 << qint64(0) << QStringList{"1103:3=\"909\""};
    QTest::newRow("0%") << 3 << qint64(0) << QStringList{"1104:3=\"10000\""};
    QTest::newRow("not taxed") << 4 << qint64(0) << QStringList{"1105:3=\"10000\""};
    QTest::newRow("20/120") << 5 << qint64(0) << QStringList{"1106:3=\"1667\""};
    QTest::newRow("10/110") << 6 << qint64(0) << QStringList{"1107:3=\"909\""};
    for (const int tax : {7, 8, 9, 10})
        QTest::addRow("code %d, no tag of the format", tax) << tax << qint64(0) << QStringList{};
}

// The receipt's tax totals (1102 to 1107) are kept for the rates it has items at, as it prints them.
void TestReceiptFormat::taxTotalsAreKeptByRate()
{
    QFETCH(int, tax);
    QFETCH(qint64, given);
    QFETCH(QStringList, totals);
    RegisterAModel(QStringLiteral("fs-net"));
    TTarvin driver;
    Ok(SellAServiceAt(driver, tax));
    driver.Summ1 = Currency::FromInt(100);
    driver.TaxType = 0;
    driver.AddTaxesEnabled = false;
    driver.TaxValue1 = Currency::FromRaw(given * 100);
    Ok(driver.FNCloseCheckEx());
    QStringList kept;
    for (const QString &tag : ClosedDocumentTags())
        if (const int number = tag.section(u':', 0, 0).toInt(); number >= 1102 && number <= 1107)
            kept << tag;
    QCOMPARE(kept, totals);
}

void TestReceiptFormat::correctionOfItemsCarriesItsTypeAndBasis_data()
{
    QTest::addColumn<TChange>("sent");
    QTest::addColumn<QStringList>("tags");     // 1173 and 1174
    QTest::addColumn<QStringList>("printed");  // under its title
    QTest::newRow("nothing sent") << TChange([](TTarvin &) {}) << QStringList{"1173:0=0"}
                                  << QStringList{"САМОСТОЯТЕЛЬНО", "Товар"};
    QTest::newRow("by order, as the bench sends it")
        << TChange([](TTarvin &d) {
               d.TagNumber = 1173;
               d.TagType = 0;
               d.TagValueInt = 1;
               Ok(d.FNSendTag());
               d.TagNumber = 1179;
               d.TagType = 7;
               d.TagValueStr = QStringLiteral("21");
               Ok(d.FNSendTag());
               Ok(Step::SendCorrectionBasis(d));
           })
        << QStringList{"1173:0=1", "1174:8{1179:7=\"21\",1178:6=Date(04.05.2026)}"}
        << QStringList{"ОСНОВАНИЕ ДЛЯ КОРРЕКЦИИ:", "  НОМЕР ДОКУМЕНТА ОСНОВАНИЯ ДЛЯ КОРРЕКЦИИ: 21",
                       "  ДАТА СОВЕРШЕНИЯ КОРРЕКТИРУЕМОГО РАСЧЕТА: 04.05.2026 00:00", "ПО ПРЕДПИСАНИЮ", "Товар"};
    QTest::newRow("of its own accord, its date alone")
        << TChange([](TTarvin &d) { Ok(Step::SendCorrectionBasis(d)); })
        << QStringList{"1174:8{1178:6=Date(04.05.2026)}", "1173:0=0"}
        << QStringList{"ОСНОВАНИЕ ДЛЯ КОРРЕКЦИИ:", "  ДАТА СОВЕРШЕНИЯ КОРРЕКТИРУЕМОГО РАСЧЕТА: 04.05.2026 00:00",
                       "САМОСТОЯТЕЛЬНО", "Товар"};
}

// A correction receipt opened for items carries its type (1173), of its own accord unless sent, and its
// basis sent tag by tag gathered in the structure the format keeps it in (1174); both printed, the
// basis by its names as the document's text gives them.
void TestReceiptFormat::correctionOfItemsCarriesItsTypeAndBasis()
{
    QFETCH(TChange, sent);
    QFETCH(QStringList, tags);
    QFETCH(QStringList, printed);
    RegisterAModel(QStringLiteral("fs-net"));
    TTarvin driver;
    Ok(driver.FNOpenSession());
    Emulator().DefaultRegister()->Tape().Clear();
    driver.CheckType = 0;
    Ok(driver.FNOpenCheckCorrection());
    sent(driver);
    Ok(SellOneItem(driver));
    const QStringList closed = ClosedDocumentTags();
    QCOMPARE(closed.filter(QRegularExpression(QStringLiteral("^117[34]:"))), tags);
    const QStringList tape = Tape();
    QCOMPARE(tape.mid(tape.indexOf(QStringLiteral("КАССОВЫЙ ЧЕК КОРРЕКЦИИ")) + 2, printed.size()), printed);
}

void TestReceiptFormat::correctionOfItemsIsFormat12s_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("result");
    QTest::newRow("1.05") << "fs-old" << 55;
    QTest::newRow("1.2") << "fs-net" << 0;
}

// Format 1.05 has no items in a correction receipt: its register builds corrections from their sums
// and refuses to open one for items, leaving nothing open.
void TestReceiptFormat::correctionOfItemsIsFormat12s()
{
    QFETCH(QString, model);
    QFETCH(int, result);
    RegisterAModel(model);
    TTarvin driver;
    driver.CheckType = 0;
    QCOMPARE(driver.FNOpenCheckCorrection(), result);
    Ok(driver.FNGetStatus());
    QCOMPARE(driver.FNCurrentDocument(), result == 0 ? 0x14 : 0);
}

void TestReceiptFormat::receiptEndsWithItsQRCode_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<TCall>("make");
    QTest::newRow("receipt") << "fs-net" << TCall([](TTarvin &d) { return SellOneItem(d); });
    QTest::newRow("receipt of the older closing") << "fs-net" << TCall([](TTarvin &d) {
        Ok(SellTheOlderWay(d));
        d.Summ1 = Currency::FromInt(100);
        return d.CloseCheck();
    });
    QTest::newRow("correction built from its sums") << "fs-old" << TCall([](TTarvin &d) {
        Ok(Step::BeginCorrection(d));
        return Step::BuildCorrection(d);
    });
    QTest::newRow("correction of items") << "fs-net" << TCall([](TTarvin &d) { return Step::CorrectItems(d); });
}

// Every receipt and correction ends with its QR code in an area of its own, under its number and sign
// and before the cut: the code carries what the storage answers for the document.
void TestReceiptFormat::receiptEndsWithItsQRCode()
{
    QFETCH(QString, model);
    QFETCH(TCall, make);
    RegisterAModel(model);
    TTarvin driver;
    Ok(make(driver));
    const QList<TPaperLine> paper = Emulator().DefaultRegister()->Tape().Lines();
    QVERIFY(paper.size() >= 3);
    const TPaperLine &code = paper[paper.size() - 2];
    QCOMPARE(paper[paper.size() - 3].Text, QStringLiteral("ФД:%1 ФП:%2").arg(driver.DocumentNumber()).arg(driver.FiscalSignAsString()));
    QCOMPARE(code.Kind, TPaperLine::Barcode);
    QCOMPARE(paper.last().Kind, TPaperLine::Cut);
    Ok(driver.FNReadFiscalBarcode());
    QCOMPARE(ReadBarcode(code.Picture), (TReadBarcode{QStringLiteral("QRCode"), driver.BarCode()}));
}

void TestReceiptFormat::itemPrintsItsWayOfSettlementAndMeasure_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("way");      // 1214
    QTest::addColumn<int>("measure");  // 2108
    QTest::addColumn<QStringList>("printed");  // the item's lines under its name, to its rate
    QTest::newRow("1.2, an advance in kilograms") << "fs-net" << 3 << 11
                                                  << QStringList{"1 кг X 100.00 = 100.00", "АВАНС", "НДС 20%"};
    QTest::newRow("1.2, a full settlement in pieces") << "fs-net" << 4 << 0
                                                      << QStringList{"1 шт. X 100.00 = 100.00", "НДС 20%"};
    QTest::newRow("1.2, a prepayment in litres") << "fs-net" << 1 << 41
                                                 << QStringList{"1 л X 100.00 = 100.00", "ПРЕДОПЛАТА 100%", "НДС 20%"};
    QTest::newRow("1.2, credit paid in hours") << "fs-net" << 7 << 71
                                               << QStringList{"1 час X 100.00 = 100.00", "ОПЛАТА КРЕДИТА", "НДС 20%"};
    // 1.05 has no measure.
    QTest::newRow("1.05, an advance") << "fs-old" << 3 << 0 << QStringList{"1 X 100.00 = 100.00", "АВАНС", "НДС 20%"};
}

// An item prints its way of settlement where it is not a full one, and in 1.2 its measure after its
// quantity, as the format's printed form has them.
void TestReceiptFormat::itemPrintsItsWayOfSettlementAndMeasure()
{
    QFETCH(QString, model);
    QFETCH(int, way);
    QFETCH(int, measure);
    QFETCH(QStringList, printed);
    RegisterAModel(model);
    TTarvin driver;
    Ok(driver.FNOpenSession());
    Emulator().DefaultRegister()->Tape().Clear();
    Ok(SellAServiceAt(driver, 1, way, measure));
    PayAndClose(driver);
    const QStringList tape = Tape();
    QCOMPARE(tape.mid(tape.indexOf(QStringLiteral("Чай")) + 1, printed.size()), printed);
}

REGISTER_TEST(TestReceiptFormat)

#include "tst_ReceiptFormat.moc"
