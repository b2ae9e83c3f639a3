#include "BinUtils.h"
#include "Clock.h"
#include "CodePage.h"
#include "Emulator.h"
#include "EmulatorFixtures.h"
#include "MorvexLib_TLB.h"
#include "RegisterSteps.h"
#include "TestMetaTypes.h"
#include "TestRegistry.h"

#include <QTest>

using TDocumentCall = TMethod;

namespace {

// The shift's opening (document 1) and a receipt open with one item of 100.00 without tax.
void OpenReceipt(TTarvin &driver)
{
    MakeRegisterFiscal(*Emulator().DefaultRegister());
    Ok(driver.OpenSession());
    driver.CheckType = 1;
    driver.StringForPrinting = QStringLiteral("Чай");
    driver.Price = Currency::FromInt(100);
    driver.Quantity = 1;
    driver.Summ1Enabled = false;
    driver.Tax1 = 0;
    Ok(driver.FNOperation());
}

// The receipt above, paid in cash and closed: document 2.
void MakeSale(TTarvin &driver)
{
    OpenReceipt(driver);
    driver.Summ1 = Currency::FromInt(100);
    driver.TaxType = 0;
    driver.StringForPrinting = QString();
    Ok(driver.FNCloseCheckEx());
}

QStringList ReadBlocks(TTarvin &driver)
{
    QStringList blocks;
    while (driver.FNReadFiscalDocumentTLV() == 0)
        blocks << driver.TLVDataHex();
    return blocks;
}

QString FiscalSignOf(TTarvin &driver, int number)
{
    driver.DocumentNumber = number;
    Ok(driver.FNFindDocument());
    return driver.FiscalSignAsString();
}

QStringList TapeText()
{
    return Emulator().DefaultRegister()->Tape().Text();
}

enum TSetUp { Sale, ReceiptOpen, NoReceipt };

} // namespace

// The archive's documents read back: their TLV without a request, as text and on paper; and blocks
// of TLV sent as bytes to the open receipt.
class TestStorageDocuments : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void readWithoutRequestGivesTheNamedDocumentsBlocks();
    void receiptAsText_data();
    void receiptAsText();
    void printPutsTheTextOnTheTapeAndCuts();
    void blocksSentAreKeptWithTheReceiptAndItsItem();
    void structuresNestedDeeperThanTheStoragesAreShownAsBytes();
    void itemLongerThanATagHoldsIsNotClosed();
    void refusals_data();
    void refusals();
};

void TestStorageDocuments::init()
{
    Emulator().Reset();
    RegisterEmulatedTarvin();
    SetNowFunction([] { return QDateTime(QDate(2026, 6, 1), QTime(12, 0, 5)); });
}

void TestStorageDocuments::cleanup()
{
    SetNowFunction({});
}

void TestStorageDocuments::readWithoutRequestGivesTheNamedDocumentsBlocks()
{
    TTarvin driver;
    MakeSale(driver);
    driver.DocumentNumber = 2;
    Ok(driver.FNRequestFiscalDocumentTLV());
    const QStringList requested = ReadBlocks(driver);
    QCOMPARE(requested.size(), 9);

    // The read that ended with 8 is over: the next starts on the document named, with no request.
    QCOMPARE(ReadBlocks(driver), requested);
    QCOMPARE(driver.FNReadFiscalDocumentTLV(), 0);
    QCOMPARE(driver.TagNumber(), 1059);
    QCOMPARE(StringToAnsi(driver.TLVData()), QByteArray::fromHex(requested.first().toLatin1()));
    QCOMPARE(ReadBlocks(driver), requested.mid(1));
    QCOMPARE(requested.mid(1), QStringList({"1E 04 01 00 01", "1F 04 01 00 01", "FC 03 02 00 10 27", "07 04 02 00 10 27",
                                              "39 04 01 00 00", "BF 04 01 00 00", "C0 04 01 00 00", "C1 04 01 00 00"}));
}

void TestStorageDocuments::receiptAsText_data()
{
    QTest::addColumn<bool>("tagNumbers");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("names only") << false
        << QStringList{"КАССОВЫЙ ЧЕК",
                       "ПРЕДМЕТ РАСЧЕТА:",
                       "  НАИМЕНОВАНИЕ ПРЕДМЕТА РАСЧЕТА: Чай",
                       "  ЦЕНА ЗА ЕДИНИЦУ: 100.00",
                       "  КОЛИЧЕСТВО: 1",
                       "  СТОИМОСТЬ ПРЕДМЕТА РАСЧЕТА: 100.00",
                       "  ПРИЗНАК СПОСОБА РАСЧЕТА: 4",
                       "  ПРИЗНАК ПРЕДМЕТА РАСЧЕТА: 1",
                       "  МЕРА КОЛИЧЕСТВА ПРЕДМЕТА РАСЧЕТА: 0",
                       "ПРИЗНАК РАСЧЕТА: 1",
                       "ПРИМЕНЕННАЯ СИСТЕМА НАЛОГООБЛОЖЕНИЯ: 1",
                       "СУММА РАСЧЕТА, УКАЗАННОГО В ЧЕКЕ: 100.00",
                       "СУММА ПО ЧЕКУ НАЛИЧНЫМИ: 100.00",
                       "СУММА ПО ЧЕКУ БЕЗНАЛИЧНЫМИ: 0.00",
                       "СУММА ПО ЧЕКУ ПРЕДОПЛАТОЙ: 0.00",
                       "СУММА ПО ЧЕКУ ПОСТОПЛАТОЙ: 0.00",
                       "СУММА ПО ЧЕКУ ВСТРЕЧНЫМ ПРЕДОСТАВЛЕНИЕМ: 0.00",
                       "НОМЕР ФН: 9999078900012345",
                       "НОМЕР ФД: 2",
                       "ДАТА, ВРЕМЯ: 01.06.2026 12:00"};
    QTest::newRow("tag numbers") << true
        << QStringList{"(3) КАССОВЫЙ ЧЕК",
                       "(1059) ПРЕДМЕТ РАСЧЕТА:",
                       "  (1030) НАИМЕНОВАНИЕ ПРЕДМЕТА РАСЧЕТА: Чай",
                       "  (1079) ЦЕНА ЗА ЕДИНИЦУ: 100.00",
                       "  (1023) КОЛИЧЕСТВО: 1",
                       "  (1043) СТОИМОСТЬ ПРЕДМЕТА РАСЧЕТА: 100.00",
                       "  (1214) ПРИЗНАК СПОСОБА РАСЧЕТА: 4",
                       "  (1212) ПРИЗНАК ПРЕДМЕТА РАСЧЕТА: 1",
                       "  (2108) МЕРА КОЛИЧЕСТВА ПРЕДМЕТА РАСЧЕТА: 0",
                       "(1054) ПРИЗНАК РАСЧЕТА: 1",
                       "(1055) ПРИМЕНЕННАЯ СИСТЕМА НАЛОГООБЛОЖЕНИЯ: 1",
                       "(1020) СУММА РАСЧЕТА, УКАЗАННОГО В ЧЕКЕ: 100.00",
                       "(1031) СУММА ПО ЧЕКУ НАЛИЧНЫМИ: 100.00",
                       "(1081) СУММА ПО ЧЕКУ БЕЗНАЛИЧНЫМИ: 0.00",
                       "(1215) СУММА ПО ЧЕКУ ПРЕДОПЛАТОЙ: 0.00",
                       "(1216) СУММА ПО ЧЕКУ ПОСТОПЛАТОЙ: 0.00",
                       "(1217) СУММА ПО ЧЕКУ ВСТРЕЧНЫМ ПРЕДОСТАВЛЕНИЕМ: 0.00",
                       "(1041) НОМЕР ФН: 9999078900012345",
                       "(1040) НОМЕР ФД: 2",
                       "(1012) ДАТА, ВРЕМЯ: 01.06.2026 12:00"};
}

void TestStorageDocuments::receiptAsText()
{
    QFETCH(bool, tagNumbers);
    QFETCH(QStringList, lines);
    TTarvin driver;
    MakeSale(driver);
    const QString sign = FiscalSignOf(driver, 2);
    driver.RequestDocumentType = 0;
    driver.DocumentNumber = 2;
    driver.ShowTagNumber = tagNumbers;
    Ok(driver.FNGetDocumentAsString());
    lines << (tagNumbers ? QStringLiteral("(1077) ФПД: ") : QStringLiteral("ФПД: ")) + sign;
    QCOMPARE(driver.StringForPrinting().split(QLatin1Char('\n')), lines);
}

void TestStorageDocuments::printPutsTheTextOnTheTapeAndCuts()
{
    TTarvin driver;
    MakeSale(driver);
    const QString sign = FiscalSignOf(driver, 1);
    const qsizetype before = TapeText().size();
    driver.DocumentNumber = 1;
    driver.ShowTagNumber = false;
    Ok(driver.FNPrintDocument());
    QCOMPARE(TapeText().mid(before), QStringList({"ОТЧЕТ ОБ ОТКРЫТИИ СМЕНЫ", "НОМЕР СМЕНЫ: 1", "НОМЕР ФН: 9999078900012345",
                                                  "НОМЕР ФД: 1", "ДАТА, ВРЕМЯ: 01.06.2026 12:00", "ФПД: " + sign,
                                                  QString(32, QLatin1Char('~'))}));
    // The text printed comes back too.
    QCOMPARE(driver.StringForPrinting().split(QLatin1Char('\n')), TapeText().mid(before, 6));
}

void TestStorageDocuments::blocksSentAreKeptWithTheReceiptAndItsItem()
{
    TTarvin driver;
    OpenReceipt(driver);
    // The supplier's INN to the item, the buyer's address to the receipt.
    driver.TLVData = AnsiToString(QByteArray::fromHex("CA04 0C00 313233343536373839303132"));
    Ok(driver.FNSendTLVOperation());
    driver.TLVData = AnsiToString(QByteArray::fromHex("F003 0600 6140622E7275"));
    Ok(driver.FNSendTLV());
    driver.Summ1 = Currency::FromInt(100);
    driver.TaxType = 0;
    driver.StringForPrinting = QString();
    Ok(driver.FNCloseCheckEx());
    driver.RequestDocumentType = 0;
    driver.DocumentNumber = 2;
    driver.ShowTagNumber = true;
    Ok(driver.FNGetDocumentAsString());
    const QStringList lines = driver.StringForPrinting().split(QLatin1Char('\n'));
    QVERIFY(lines.contains("  (1226) ИНН ПОСТАВЩИКА: 123456789012"));
    QVERIFY(lines.contains("(1008) ТЕЛЕФОН ИЛИ ЭЛ. АДРЕС ПОКУПАТЕЛЯ: a@b.ru"));
}

void TestStorageDocuments::structuresNestedDeeperThanTheStoragesAreShownAsBytes()
{
    const auto tag = [](int number, const QByteArray &value) {
        return QByteArray(1, char(number & 0xFF)) + char(number >> 8) + char(value.size() & 0xFF) + char(value.size() >> 8)
               + value;
    };
    TTarvin driver;
    OpenReceipt(driver);
    // Supplier's data within supplier's data within an item; then items within items, as deep as one
    // block's length allows.
    driver.TLVData = AnsiToString(tag(1059, tag(1224, tag(1224, tag(1225, "X")))));
    Ok(driver.FNSendTLV());
    QByteArray deep;
    while (deep.size() + 4 <= 0xFFFF)
        deep = tag(1059, deep);
    driver.TLVData = AnsiToString(deep);
    Ok(driver.FNSendTLV());
    driver.Summ1 = Currency::FromInt(100);
    driver.TaxType = 0;
    driver.StringForPrinting = QString();
    Ok(driver.FNCloseCheckEx());
    driver.RequestDocumentType = 0;
    driver.DocumentNumber = 2;
    driver.ShowTagNumber = true;
    Ok(driver.FNGetDocumentAsString());
    const QStringList lines = driver.StringForPrinting().split(QLatin1Char('\n'));
    QCOMPARE(lines.mid(1, 6), QStringList({"(1059) ПРЕДМЕТ РАСЧЕТА:", "  (1224) ДАННЫЕ ПОСТАВЩИКА:",
                                           "    (1224) ДАННЫЕ ПОСТАВЩИКА: C9 04 01 00 58", "(1059) ПРЕДМЕТ РАСЧЕТА:",
                                           "  (1059) ПРЕДМЕТ РАСЧЕТА:",
                                           "    (1059) ПРЕДМЕТ РАСЧЕТА: " + BytesToHex(deep.mid(12))}));
    QCOMPARE(lines.at(7), QStringLiteral("(1059) ПРЕДМЕТ РАСЧЕТА:"));  // the receipt's own item
}

// Two blocks of 40000 and 30000 bytes each fit a tag, but not together in their item's structure.
void TestStorageDocuments::itemLongerThanATagHoldsIsNotClosed()
{
    const auto tag = [](int number, const QByteArray &value) {
        return QByteArray(1, char(number & 0xFF)) + char(number >> 8) + char(value.size() & 0xFF) + char(value.size() >> 8)
               + value;
    };
    TTarvin driver;
    OpenReceipt(driver);
    driver.TLVData = AnsiToString(tag(1191, QByteArray(40000, 'a')) + tag(1191, QByteArray(30000, 'b')));
    Ok(driver.FNSendTLVOperation());
    driver.Summ1 = Currency::FromInt(100);
    driver.TaxType = 0;
    driver.StringForPrinting = QString();
    QCOMPARE(driver.FNCloseCheckEx(), 9);
    QCOMPARE(Emulator().DefaultRegister()->State().LastDocumentNumber(), 1);
    QVERIFY(Emulator().DefaultRegister()->Receipt().Open);
    Ok(driver.CancelCheck());
}

void TestStorageDocuments::refusals_data()
{
    QTest::addColumn<int>("setUp");
    QTest::addColumn<TDocumentCall>("call");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("tlv");
    QTest::addColumn<int>("code");
    const TDocumentCall read = &TTarvin::FNReadFiscalDocumentTLV;
    const TDocumentCall text = &TTarvin::FNGetDocumentAsString;
    const TDocumentCall print = &TTarvin::FNPrintDocument;
    const TDocumentCall send = &TTarvin::FNSendTLV;
    const TDocumentCall sendToItem = &TTarvin::FNSendTLVOperation;
    const QString block = QStringLiteral("F0030100 61");
    QTest::newRow("read, number 0") << int(Sale) << read << 0 << block << 8;
    QTest::newRow("read, past the last") << int(Sale) << read << 3 << block << 8;
    QTest::newRow("text, past the last") << int(Sale) << text << 3 << block << 8;
    QTest::newRow("print, past the last") << int(Sale) << print << 3 << block << 8;
    QTest::newRow("print, receipt open") << int(ReceiptOpen) << print << 1 << block << 88;
    QTest::newRow("send, no receipt") << int(NoReceipt) << send << 1 << block << 2;
    QTest::newRow("send to item, no receipt") << int(NoReceipt) << sendToItem << 1 << block << 2;
    QTest::newRow("send, value cut short") << int(ReceiptOpen) << send << 1 << "F0030200 61" << 51;
    QTest::newRow("send, bytes past the block") << int(ReceiptOpen) << send << 1 << "F0030100 6162" << 51;
    QTest::newRow("send to item, header cut short") << int(ReceiptOpen) << sendToItem << 1 << "F003" << 51;
    QTest::newRow("send, nothing") << int(ReceiptOpen) << send << 1 << "" << 51;
}

void TestStorageDocuments::refusals()
{
    QFETCH(int, setUp);
    QFETCH(TDocumentCall, call);
    QFETCH(int, number);
    QFETCH(QString, tlv);
    QFETCH(int, code);
    TTarvin driver;
    if (setUp == Sale)
        MakeSale(driver);
    else if (setUp == ReceiptOpen)
        OpenReceipt(driver);
    else
        MakeRegisterFiscal(*Emulator().DefaultRegister());
    const qsizetype before = TapeText().size();
    driver.RequestDocumentType = 0;
    driver.DocumentNumber = number;
    driver.TLVData = AnsiToString(QByteArray::fromHex(tlv.toLatin1()));
    QCOMPARE((driver.*call)(), code);
    QCOMPARE(TapeText().size(), before);
}

REGISTER_TEST(TestStorageDocuments)

#include "tst_StorageDocuments.moc"
