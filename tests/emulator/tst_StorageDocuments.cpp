/*
 * Exercises the emulated register's document archive through the TTarvin driver: reading a stored
 * document back as TLV blocks, showing it as text or printing it on the tape, sending raw TLV or
 * built tags to an open receipt and its item, and the codes refused calls return. OpenReceipt and
 * MakeSale leave a fiscal register with the shift's opening as document 1 and a cash sale as
 * document 2, so most tests read those two numbers. A TStep pairs a driver method with the
 * properties set just before calling it, and Structure wraps member steps between a structure's
 * beginning and its sending. init resets the emulator and fixes the clock before each test;
 * cleanup removes the fixed clock.
 */
#include "BinUtils.h"
#include "Clock.h"
#include "CodePage.h"
#include "EarlierVersionFiles.h"
#include "Emulator.h"
#include "EmulatorFixtures.h"
#include "MarkedSale.h"
#include "MorvexLib_TLB.h"
#include "RegisterSteps.h"
#include "TestMetaTypes.h"
#include "TestRegistry.h"

#include <QTemporaryDir>
#include <QTest>

using TDocumentCall = TMethod;

namespace {

// The shift's opening (document 1) and a receipt open with one item of 100.00 without tax.
void OpenReceipt(TTarvin &driver)
{
    // The register is made fiscal before the shift opens, so the opening is archived as document 1
    // and the receipt closed later becomes document 2.
    MakeRegisterFiscal(*Emulator().DefaultRegister());
    Ok(driver.OpenSession());
    driver.CheckType = 1;
    driver.StringForPrinting = QStringLiteral("Чай");
    driver.Price = Currency::FromInt(100);
    driver.Quantity = 1;
    driver.Summ1Enabled = false;
    driver.Tax1 = 0;
    // No separate opening call is made: FNOperation with CheckType 1 leaves a receipt open holding
    // this one item, ready for tags or a close.
    Ok(driver.FNOperation());
}

// The receipt above, paid in cash and closed: document 2.
void MakeSale(TTarvin &driver)
{
    // MakeSale repeats the close steps of ClosedReceiptText but reads no text back, for tests that
    // only need document 2 stored.
    OpenReceipt(driver);
    driver.Summ1 = Currency::FromInt(100);
    driver.TaxType = 0;
    driver.StringForPrinting = QString();
    // Summ1 of 100.00 in cash equals the item's price times its quantity, so the close pays the
    // receipt exactly.
    Ok(driver.FNCloseCheckEx());
}

// The open receipt paid in cash and closed (document 2), and its text with the tags' numbers.
QStringList ClosedReceiptText(TTarvin &driver)
{
    // Expects the receipt OpenReceipt left open; document 2 is fixed below because the shift's
    // opening is document 1.
    driver.Summ1 = Currency::FromInt(100);
    driver.TaxType = 0;
    driver.StringForPrinting = QString();
    Ok(driver.FNCloseCheckEx());
    driver.RequestDocumentType = 0;
    driver.DocumentNumber = 2;
    // With ShowTagNumber each line starts with its tag number in brackets, as in "(1226) ИНН
    // ПОСТАВЩИКА", which callers search for.
    driver.ShowTagNumber = true;
    Ok(driver.FNGetDocumentAsString());
    // The whole document comes back as one string; splitting on '\n' lets callers compare it line
    // by line.
    return driver.StringForPrinting().split(u'\n');
}

// Reads blocks until the driver returns any non-zero code, so the list holds every block read
// before the first refusal, each as its hex text.
QStringList ReadBlocks(TTarvin &driver)
{
    QStringList blocks;
    while (driver.FNReadFiscalDocumentTLV() == 0)
        blocks << driver.TLVDataHex();
    return blocks;
}

// FNFindDocument is checked with Ok, so a number not in the archive fails the test rather than
// returning an empty sign.
QString FiscalSignOf(TTarvin &driver, int number)
{
    driver.DocumentNumber = number;
    Ok(driver.FNFindDocument());
    return driver.FiscalSignAsString();
}

// Tests record this list's size before an action and compare only the lines added after it.
QStringList TapeText()
{
    return Emulator().DefaultRegister()->Tape().Text();
}

// How refusals prepares the register: Sale leaves documents 1 and 2, ReceiptOpen an open receipt
// after document 1, NoReceipt a fiscal register with no shift opened; kept as int in the test
// data.
enum TSetUp { Sale, ReceiptOpen, NoReceipt };

namespace D = TarvinDispId;

// A method called with the properties it reads, as a page sends them.
struct TStep
{
    TMethod Method;
    // Set in their listed order with SetOleVariantProp, then Method is called with no arguments.
    QList<std::pair<TDispId, OleVariant>> Properties;
};
using TSteps = QList<TStep>;

// A tag with its value, by the method given; the types are the driver's (0 byte, 3 VLN, 6 Unix time, 7
// string).
TStep Text(TMethod method, int tag, const QString &text)
{
    // A string tag: type 7 with its value in TagValueStr.
    return {method, {{D::TagNumber, tag}, {D::TagType, 7}, {D::TagValueStr, text}}};
}
TStep Byte(TMethod method, int tag, int value)
{
    // A byte tag: type 0 with its value in TagValueInt.
    return {method, {{D::TagNumber, tag}, {D::TagType, 0}, {D::TagValueInt, value}}};
}
TStep Time(TMethod method, int tag, const QDateTime &value)
{
    // A moment is converted to the driver's TDateTime and sent as type 6.
    return {method, {{D::TagNumber, tag}, {D::TagType, 6}, {D::TagValueDateTime, TDateTime::FromDateTime(value)}}};
}
// A structure's members between its beginning and its sending.
TSteps Structure(int tag, TMethod send, const TSteps &members)
{
    // The same tag number goes to FNBeginSTLVTag and to the send method; the send method decides
    // whether the structure joins the receipt (FNSendSTLVTag) or its item
    // (FNSendSTLVTagOperation), so seven members give nine steps.
    return TSteps{{&TTarvin::FNBeginSTLVTag, {{D::TagNumber, tag}}}} + members + TSteps{{send, {{D::TagNumber, tag}}}};
}

} // namespace

// Lets a QTest data column carry a list of steps.
Q_DECLARE_METATYPE(TSteps)

// The archive's documents read back: their TLV without a request, as text and on paper; and blocks
// of TLV sent as bytes to the open receipt.
class TestStorageDocuments : public QObject
{
    Q_OBJECT

private slots:
    // Resets the emulator, registers the driver and fixes the clock at 12:00:05; the text shows
    // only minutes, so the seconds reach only the stored time.
    void init();
    // Removes the fixed clock so other tests read their own time.
    void cleanup();

    void readWithoutRequestGivesTheNamedDocumentsBlocks();
    void receiptAsText_data();
    void receiptAsText();
    void printPutsTheTextOnTheTapeAndCuts();
    void blocksSentAreKeptWithTheReceiptAndItsItem();
    void structuresNestedDeeperThanTheStoragesAreShownAsBytes();
    void itemLongerThanATagHoldsIsNotClosed();
    void everyTagTheBenchSendsIsNamed_data();
    void everyTagTheBenchSendsIsNamed();
    void refusals_data();
    void refusals();
    void earlierDocumentsReadAsTlvCarryTheirHeader_data();
    void earlierDocumentsReadAsTlvCarryTheirHeader();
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
    // Document 2 is the sale; its requested read gives 18 blocks before the driver refuses.
    driver.DocumentNumber = 2;
    Ok(driver.FNRequestFiscalDocumentTLV());
    const QStringList requested = ReadBlocks(driver);
    QCOMPARE(requested.size(), 18);

    // The read that ended with 8 is over: the next starts on the document named, with no request.
    QCOMPARE(ReadBlocks(driver), requested);
    // A single read after the full one starts again on document 2: its first block is the item,
    // tag 1059.
    QCOMPARE(driver.FNReadFiscalDocumentTLV(), 0);
    QCOMPARE(driver.TagNumber(), 1059);
    // TLVData holds the block's bytes as a string; turned back to ANSI bytes it equals the hex
    // text the first read recorded.
    QCOMPARE(StringToAnsi(driver.TLVData()), QByteArray::fromHex(requested.first().toLatin1()));
    QCOMPARE(ReadBlocks(driver), requested.mid(1));
    // The eight blocks following the item, in the order the storage keeps them.
    QCOMPARE(requested.mid(1, 8), QStringList({"1E 04 01 00 01", "1F 04 01 00 01", "FC 03 02 00 10 27", "07 04 02 00 10 27",
                                                 "39 04 01 00 00", "BF 04 01 00 00", "C0 04 01 00 00", "C1 04 01 00 00"}));
    // The storage's own: its number, the document's, 01.06.2026 12:00:05, the sign.
    driver.DocumentNumber = 2;
    Ok(driver.FNFindDocument());
    // The sign the search finds is compared below with the last block stored.
    const quint32 sign = quint32(driver.FiscalSign());
    // The last four of the 18 blocks; the sign is written as 8 hex digits padded with zeros on the
    // left, so a sign of 4660 gives "00001234" and the bytes "00 00 12 34".
    QCOMPARE(requested.mid(14), QStringList({"11 04 10 00 39 39 39 39 30 37 38 39 30 30 30 31 32 33 34 35",
                                            "10 04 04 00 02 00 00 00", "F4 03 04 00 45 74 1D 6A",
                                            QStringLiteral("35 04 06 00 00 00 ")
                                                + BytesToHex(QByteArray::fromHex(QByteArray::number(sign, 16).rightJustified(8, '0')))}));

    // A read of another document than the one requested, or than the one read half-way, starts on the
    // document named: never the rest of another.
    driver.DocumentNumber = 1;
    // Requests document 1 but changes DocumentNumber before reading: the read follows the number
    // named, giving all of document 2.
    Ok(driver.FNRequestFiscalDocumentTLV());
    driver.DocumentNumber = 2;
    QCOMPARE(ReadBlocks(driver), requested);
    driver.DocumentNumber = 1;
    // Reads one block of document 1, then switches numbers: document 2 is read from its beginning,
    // not from where document 1 stopped.
    Ok(driver.FNReadFiscalDocumentTLV());
    driver.DocumentNumber = 2;
    QCOMPARE(ReadBlocks(driver), requested);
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
                       "ИНН ПОЛЬЗОВАТЕЛЯ: 7700000000",
                       "РЕГ. НОМЕР ККТ: 0000000001045587",
                       "АДРЕС САЙТА ФНС: www.nalog.gov.ru",
                       "НОМЕР ЧЕКА ЗА СМЕНУ: 1",
                       "НОМЕР СМЕНЫ: 1",
                       "НОМЕР ФН: 9999078900012345",
                       "НОМЕР ФД: 2",
                       "ДАТА, ВРЕМЯ: 01.06.2026 12:00"};
    // The same lines as "names only", each with its tag number in brackets; members of the item
    // stay indented by two spaces.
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
                       "(1018) ИНН ПОЛЬЗОВАТЕЛЯ: 7700000000",
                       "(1037) РЕГ. НОМЕР ККТ: 0000000001045587",
                       "(1060) АДРЕС САЙТА ФНС: www.nalog.gov.ru",
                       "(1042) НОМЕР ЧЕКА ЗА СМЕНУ: 1",
                       "(1038) НОМЕР СМЕНЫ: 1",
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
    // FiscalSignOf sets DocumentNumber itself, so the text request's properties are all set after
    // it.
    const QString sign = FiscalSignOf(driver, 2);
    driver.RequestDocumentType = 0;
    driver.DocumentNumber = 2;
    driver.ShowTagNumber = tagNumbers;
    Ok(driver.FNGetDocumentAsString());
    // The sign is not fixed in the data, so its line is added here, with (1077) in front when
    // numbers are shown.
    lines << (tagNumbers ? QStringLiteral("(1077) ФПД: ") : QStringLiteral("ФПД: ")) + sign;
    QCOMPARE(driver.StringForPrinting().split(QLatin1Char('\n')), lines);
}

void TestStorageDocuments::printPutsTheTextOnTheTapeAndCuts()
{
    TTarvin driver;
    MakeSale(driver);
    // Document 1 is the shift's opening, printed here rather than the sale.
    const QString sign = FiscalSignOf(driver, 1);
    // Tape lines before printing, so only the printed document is compared.
    const qsizetype before = TapeText().size();
    driver.DocumentNumber = 1;
    driver.ShowTagNumber = false;
    Ok(driver.FNPrintDocument());
    // Eleven lines of text, then a line of 32 '~' that stands for the cut; the text returned below
    // is compared with those eleven only.
    QCOMPARE(TapeText().mid(before), QStringList({"ОТЧЕТ ОБ ОТКРЫТИИ СМЕНЫ", "ИНН ПОЛЬЗОВАТЕЛЯ: 7700000000", "РЕГ. НОМЕР ККТ: 0000000001045587",
                                                  "ВЕРСИЯ ФФД: 4", "ВЕРСИЯ ККТ: D.4", "ВЕРСИЯ ФФД ККТ: 4",
                                                  "НОМЕР СМЕНЫ: 1", "НОМЕР ФН: 9999078900012345", "НОМЕР ФД: 1",
                                                  "ДАТА, ВРЕМЯ: 01.06.2026 12:00", "ФПД: " + sign,
                                                  QString(32, QLatin1Char('~'))}));
    // The text printed comes back too.
    QCOMPARE(driver.StringForPrinting().split(QLatin1Char('\n')), TapeText().mid(before, 11));
}

void TestStorageDocuments::blocksSentAreKeptWithTheReceiptAndItsItem()
{
    TTarvin driver;
    OpenReceipt(driver);
    // The supplier's INN to the item, the buyer's address to the receipt.
    driver.TLVData = AnsiToString(QByteArray::fromHex("CA04 0C00 313233343536373839303132"));
    // FNSendTLVOperation attaches the block to the open item, FNSendTLV below to the receipt
    // itself.
    Ok(driver.FNSendTLVOperation());
    driver.TLVData = AnsiToString(QByteArray::fromHex("F003 0600 6140622E7275"));
    Ok(driver.FNSendTLV());
    const QStringList lines = ClosedReceiptText(driver);
    // Two spaces of indent show the INN sits inside the item; the buyer's address has none, being
    // the receipt's.
    QVERIFY(lines.contains("  (1226) ИНН ПОСТАВЩИКА: 123456789012"));
    QVERIFY(lines.contains("(1008) ТЕЛЕФОН ИЛИ ЭЛ. АДРЕС ПОКУПАТЕЛЯ: a@b.ru"));
}

void TestStorageDocuments::structuresNestedDeeperThanTheStoragesAreShownAsBytes()
{
    // Builds one block: tag number low byte then high byte, length the same way, then the value;
    // tag(1225, "X") gives C9 04 01 00 58.
    const auto tag = [](int number, const QByteArray &value) {
        return QByteArray(1, char(number & 0xFF)) + char(number >> 8) + char(value.size() & 0xFF) + char(value.size() >> 8)
               + value;
    };
    TTarvin driver;
    OpenReceipt(driver);
    // Supplier's data three deep within an item; then items within items, as deep as one block's
    // length allows.
    driver.TLVData = AnsiToString(tag(1059, tag(1224, tag(1224, tag(1224, tag(1225, "X"))))));
    Ok(driver.FNSendTLV());
    // Each wrap adds a 4-byte header; the loop stops before the size would pass 0xFFFF, so after
    // 16383 wraps deep holds 65532 bytes and its length still fits two bytes.
    QByteArray deep;
    while (deep.size() + 4 <= 0xFFFF)
        deep = tag(1059, deep);
    driver.TLVData = AnsiToString(deep);
    Ok(driver.FNSendTLV());
    const QStringList lines = ClosedReceiptText(driver);
    // Three levels are shown by name; below them a member's value is shown as hex, so for deep the
    // 16 bytes skipped are the four headers already shown.
    QCOMPARE(lines.mid(1, 8), QStringList({"(1059) ПРЕДМЕТ РАСЧЕТА:", "  (1224) ДАННЫЕ ПОСТАВЩИКА:",
                                           "    (1224) ДАННЫЕ ПОСТАВЩИКА:",
                                           "      (1224) ДАННЫЕ ПОСТАВЩИКА: C9 04 01 00 58", "(1059) ПРЕДМЕТ РАСЧЕТА:",
                                           "  (1059) ПРЕДМЕТ РАСЧЕТА:", "    (1059) ПРЕДМЕТ РАСЧЕТА:",
                                           "      (1059) ПРЕДМЕТ РАСЧЕТА: " + BytesToHex(deep.mid(16))}));
    // The item OpenReceipt made comes after the two sent blocks.
    QCOMPARE(lines.at(9), QStringLiteral("(1059) ПРЕДМЕТ РАСЧЕТА:"));  // the receipt's own item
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
    // Blocks of 40004 and 30004 bytes each fit a two-byte length, but together they pass 0xFFFF
    // inside their item.
    driver.TLVData = AnsiToString(tag(1191, QByteArray(40000, 'a')) + tag(1191, QByteArray(30000, 'b')));
    Ok(driver.FNSendTLVOperation());
    driver.Summ1 = Currency::FromInt(100);
    driver.TaxType = 0;
    driver.StringForPrinting = QString();
    // The close is refused with 9 and stores nothing: the last document is still the shift's
    // opening and the receipt stays open.
    QCOMPARE(driver.FNCloseCheckEx(), 9);
    QCOMPARE(Emulator().DefaultRegister()->State().LastDocumentNumber(), 1);
    QVERIFY(Emulator().DefaultRegister()->Receipt().Open);
    // The receipt is left intact enough to be cancelled.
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
    // One tag with a one-byte value whose length agrees; the rows below change only its length or
    // bytes.
    const QString block = QStringLiteral("F0030100 61");
    // Sale stores documents 1 and 2, so 0 and 3 lie outside the archive.
    QTest::newRow("read, number 0") << int(Sale) << read << 0 << block << 8;
    QTest::newRow("read, past the last") << int(Sale) << read << 3 << block << 8;
    QTest::newRow("text, past the last") << int(Sale) << text << 3 << block << 8;
    QTest::newRow("print, past the last") << int(Sale) << print << 3 << block << 8;
    QTest::newRow("print, receipt open") << int(ReceiptOpen) << print << 1 << block << 88;
    QTest::newRow("send, no receipt") << int(NoReceipt) << send << 1 << block << 2;
    QTest::newRow("send to item, no receipt") << int(NoReceipt) << sendToItem << 1 << block << 2;
    // Length 2 with one byte of value, then one byte too many, a header cut to two bytes and
    // nothing at all are each refused with 51.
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
    // NoReceipt only makes the register fiscal: no shift opens, so nothing can be sent.
    if (setUp == Sale)
        MakeSale(driver);
    else if (setUp == ReceiptOpen)
        OpenReceipt(driver);
    else
        MakeRegisterFiscal(*Emulator().DefaultRegister());
    const qsizetype before = TapeText().size();
    driver.RequestDocumentType = 0;
    driver.DocumentNumber = number;
    // TLVData is set for every row; rows of reads, text and prints carry the valid block.
    driver.TLVData = AnsiToString(QByteArray::fromHex(tlv.toLatin1()));
    QCOMPARE((driver.*call)(), code);
    // No refusal adds a line to the tape.
    QCOMPARE(TapeText().size(), before);
}

void TestStorageDocuments::everyTagTheBenchSendsIsNamed_data()
{
    QTest::addColumn<TSteps>("steps");    // in the open receipt of one item
    QTest::addColumn<QStringList>("lines");  // the receipt's text shows them in this order
    // FNAddTag adds a member inside a structure; the other two send a tag to the open item or to
    // the receipt.
    const TMethod add = &TTarvin::FNAddTag;
    const TMethod toItem = &TTarvin::FNSendTagOperation;
    const TMethod toReceipt = &TTarvin::FNSendTag;
    const QDateTime noon(QDate(2026, 5, 4), QTime(12, 30));
    // Item tags show indented by two spaces and their structures' members by four.
    QTest::newRow("agent and supplier of the item")
        << TSteps{Byte(toItem, 1222, 2)}
               + Structure(1223, &TTarvin::FNSendSTLVTagOperation,
                           {Text(add, 1005, "Москва"), Text(add, 1016, "7700000000"), Text(add, 1026, "Перевод"),
                            Text(add, 1044, "Оплата"), Text(add, 1073, "+79000000001"), Text(add, 1074, "+79000000002"),
                            Text(add, 1075, "+79000000003")})
               + TSteps{Text(toItem, 1226, "500100732259")}
               + Structure(1224, &TTarvin::FNSendSTLVTagOperation,
                           {Text(add, 1171, "+79000000004"), Text(add, 1225, "Поставщик")})
        << QStringList{"  (1222) ПРИЗНАК АГЕНТА ПО ПРЕДМЕТУ РАСЧЕТА: 2",
                       "  (1223) ДАННЫЕ АГЕНТА:",
                       "    (1005) АДРЕС ОПЕРАТОРА ПЕРЕВОДА: Москва",
                       "    (1016) ИНН ОПЕРАТОРА ПЕРЕВОДА: 7700000000",
                       "    (1026) НАИМЕНОВАНИЕ ОПЕРАТОРА ПЕРЕВОДА: Перевод",
                       "    (1044) ОПЕРАЦИЯ ПЛАТЕЖНОГО АГЕНТА: Оплата",
                       "    (1073) ТЕЛЕФОН ПЛАТЕЖНОГО АГЕНТА: +79000000001",
                       "    (1074) ТЕЛЕФОН ОПЕРАТОРА ПО ПРИЕМУ ПЛАТЕЖЕЙ: +79000000002",
                       "    (1075) ТЕЛЕФОН ОПЕРАТОРА ПЕРЕВОДА: +79000000003",
                       "  (1226) ИНН ПОСТАВЩИКА: 500100732259",
                       "  (1224) ДАННЫЕ ПОСТАВЩИКА:",
                       "    (1171) ТЕЛЕФОН ПОСТАВЩИКА: +79000000004",
                       "    (1225) НАИМЕНОВАНИЕ ПОСТАВЩИКА: Поставщик"};
    QTest::newRow("agent of the receipt")
        << TSteps{Byte(toReceipt, 1057, 4), Text(toReceipt, 1005, "Москва"), Text(toReceipt, 1171, "+79000000004")}
        << QStringList{"(1057) ПРИЗНАК АГЕНТА: 4", "(1005) АДРЕС ОПЕРАТОРА ПЕРЕВОДА: Москва",
                       "(1171) ТЕЛЕФОН ПОСТАВЩИКА: +79000000004"};
    QTest::newRow("buyer")
        << Structure(1256, &TTarvin::FNSendSTLVTag,
                     {Text(add, 1227, "Иванов И.И."), Text(add, 1228, "500100732259"), Text(add, 1243, "01.02.1990"),
                      Text(add, 1244, "643"), Text(add, 1245, "21"), Text(add, 1246, "4500 123456"),
                      Text(add, 1254, "Тверская, 1")})
        << QStringList{"(1256) СВЕДЕНИЯ О ПОКУПАТЕЛЕ (КЛИЕНТЕ):",
                       "  (1227) ПОКУПАТЕЛЬ (КЛИЕНТ): Иванов И.И.",
                       "  (1228) ИНН ПОКУПАТЕЛЯ (КЛИЕНТА): 500100732259",
                       "  (1243) ДАТА РОЖДЕНИЯ ПОКУПАТЕЛЯ (КЛИЕНТА): 01.02.1990",
                       "  (1244) ГРАЖДАНСТВО: 643",
                       "  (1245) КОД ВИДА ДОКУМЕНТА, УДОСТОВЕРЯЮЩЕГО ЛИЧНОСТЬ: 21",
                       "  (1246) ДАННЫЕ ДОКУМЕНТА, УДОСТОВЕРЯЮЩЕГО ЛИЧНОСТЬ: 4500 123456",
                       "  (1254) АДРЕС ПОКУПАТЕЛЯ (КЛИЕНТА): Тверская, 1"};
    QTest::newRow("operation requisite")
        << Structure(1270, &TTarvin::FNSendSTLVTag, {Byte(add, 1271, 44), Text(add, 1272, "данные"), Time(add, 1273, noon)})
        << QStringList{"(1270) ОПЕРАЦИОННЫЙ РЕКВИЗИТ ЧЕКА:", "  (1271) ИДЕНТИФИКАТОР ОПЕРАЦИИ: 44",
                       "  (1272) ДАННЫЕ ОПЕРАЦИИ: данные", "  (1273) ДАТА, ВРЕМЯ ОПЕРАЦИИ: 04.05.2026 12:30"};
    // The same four members go into the receipt's structure 1261 and the item's 1260, shown two
    // and four spaces deep.
    const TSteps industry{Text(add, 1262, "001"), Text(add, 1263, "04.05.2026"), Text(add, 1264, "12/3"),
                          Text(add, 1265, "значение")};
    const QStringList industryLines{"(1262) ИДЕНТИФИКАТОР ФОИВ: 001", "(1263) ДАТА ДОКУМЕНТА ОСНОВАНИЯ: 04.05.2026",
                                    "(1264) НОМЕР ДОКУМЕНТА ОСНОВАНИЯ: 12/3",
                                    "(1265) ЗНАЧЕНИЕ ОТРАСЛЕВОГО РЕКВИЗИТА: значение"};
    QStringList ofReceipt{"(1261) ОТРАСЛЕВОЙ РЕКВИЗИТ ЧЕКА:"};
    QStringList ofItem{"  (1260) ОТРАСЛЕВОЙ РЕКВИЗИТ ПРЕДМЕТА РАСЧЕТА:"};
    for (const QString &line : industryLines) {
        ofReceipt << "  " + line;
        ofItem << "    " + line;
    }
    QTest::newRow("industry requisite of the receipt") << Structure(1261, &TTarvin::FNSendSTLVTag, industry) << ofReceipt;
    QTest::newRow("industry requisite of the item") << Structure(1260, &TTarvin::FNSendSTLVTagOperation, industry) << ofItem;
    // The VLN value "10050" with length 6 is shown as the sum 100.50.
    QTest::newRow("cashless payment")
        << Structure(1235, &TTarvin::FNSendSTLVTag,
                     {{add, {{D::TagNumber, 1082}, {D::TagType, 3}, {D::TagValueLength, 6}, {D::TagValueVLN, "10050"}}},
                      Byte(add, 1236, 1), Text(add, 1237, "4276"), Text(add, 1238, "сведения")})
        << QStringList{"(1235) СВЕДЕНИЯ ОБ ОПЛАТЕ В БЕЗНАЛИЧНОМ ПОРЯДКЕ:", "  (1082) СУММА ОПЛАТЫ В БЕЗНАЛИЧНОМ ПОРЯДКЕ: 100.50",
                       "  (1236) ПРИЗНАК СПОСОБА ОПЛАТЫ В БЕЗНАЛИЧНОМ ПОРЯДКЕ: 1",
                       "  (1237) ИДЕНТИФИКАТОРЫ БЕЗНАЛИЧНОЙ ОПЛАТЫ: 4276",
                       "  (1238) ДОПОЛНИТЕЛЬНЫЕ СВЕДЕНИЯ О БЕЗНАЛИЧНОЙ ОПЛАТЕ: сведения"};
    // A moment sent at midnight shows as 00:00.
    QTest::newRow("correction data")
        << TSteps{Byte(toReceipt, 1173, 1), Text(toReceipt, 1179, "ПР-5"), Time(toReceipt, 1178, QDateTime(QDate(2026, 5, 4), {}))}
        << QStringList{"(1173) ТИП КОРРЕКЦИИ: 1", "(1179) НОМЕР ДОКУМЕНТА ОСНОВАНИЯ ДЛЯ КОРРЕКЦИИ: ПР-5",
                       "(1178) ДАТА СОВЕРШЕНИЯ КОРРЕКТИРУЕМОГО РАСЧЕТА: 04.05.2026 00:00"};
    // These methods take their own properties instead of tag numbers; the user's attribute appears
    // as structure 1084 holding 1085 and 1086.
    QTest::newRow("contacts and the user's attribute")
        << TSteps{{&TTarvin::FNSendCustomerEmail, {{D::CustomerEmail, "+71234567890"}}},
                  {&TTarvin::FNSendSenderEmail, {{D::EmailAddress, "sender@example.ru"}}},
                  {&TTarvin::FNSendUserAttribute, {{D::UserAttributeName, "Бонус"}, {D::UserAttributeValue, "5"}}}}
        << QStringList{"(1008) ТЕЛЕФОН ИЛИ ЭЛ. АДРЕС ПОКУПАТЕЛЯ: +71234567890",
                       "(1117) АДРЕС ЭЛ. ПОЧТЫ ОТПРАВИТЕЛЯ ЧЕКА: sender@example.ru",
                       "(1084) ДОПОЛНИТЕЛЬНЫЙ РЕКВИЗИТ ПОЛЬЗОВАТЕЛЯ:",
                       "  (1085) НАИМЕНОВАНИЕ ДОПОЛНИТЕЛЬНОГО РЕКВИЗИТА ПОЛЬЗОВАТЕЛЯ: Бонус",
                       "  (1086) ЗНАЧЕНИЕ ДОПОЛНИТЕЛЬНОГО РЕКВИЗИТА ПОЛЬЗОВАТЕЛЯ: 5"};
    // The separator of the code's groups (29) is no character a line shows: it is written out.
    QTest::newRow("marking code, format 1.2")
        << TSteps{{&TTarvin::FNCheckItemBarcode,
                   {{D::BarcodeHex, QString()}, {D::BarCode, MarkingCode()}, {D::ItemStatus, 1}, {D::TLVDataHex, QString()}}},
                  {&TTarvin::FNAcceptMakringCode, {}},
                  {&TTarvin::FNSendItemBarcode, {}}}
        << QStringList{"  (2000) КОД МАРКИРОВКИ: 010460043993125621JgXJ5.T<0x1D>91EE06<0x1D>"
                       "92YWCXbmK6SN8vvwoxZFk7WAY8WoJNMGGr6Cgtiuja04c="};
    // The item code is shown as the hex of its bytes.
    QTest::newRow("item code, format 1.05")
        << TSteps{{&TTarvin::FNSendItemCodeData, {{D::MarkingType, 17677}, {D::GTIN, "4601234567893"}, {D::BarCode, "4601234567893"}}}}
        << QStringList{"  (1162) КОД ТОВАРА: 45 0D 04 2F 4E F3 B2 D5"};
}

// The tags the bench's receipt pages send reach the receipt's text by their names, a text as itself,
// a sum in roubles, a moment as its date and time, a structure as its members under it.
void TestStorageDocuments::everyTagTheBenchSendsIsNamed()
{
    QFETCH(TSteps, steps);
    QFETCH(QStringList, lines);
    TTarvin driver;
    OpenReceipt(driver);
    // Each step's properties are set before its call, and every call must return 0.
    for (const TStep &step : steps) {
        for (const auto &[property, value] : step.Properties)
            driver.SetOleVariantProp(property, value);
        QCOMPARE((driver.*step.Method)(), 0);
    }
    const QStringList text = ClosedReceiptText(driver);
    // Finds the first expected line, then requires the rest to follow it with nothing between; on
    // failure the whole text is printed.
    const qsizetype first = text.indexOf(lines.constFirst());
    QVERIFY2(first >= 0, qPrintable(text.join(u'\n')));
    QCOMPARE(text.mid(first, lines.size()), lines);
    // The text must hold no "ТЕГ", the word this test treats as a tag shown without its name.
    QVERIFY2(!text.join(u'\n').contains(QLatin1String("ТЕГ")), qPrintable(text.join(u'\n')));
}

void TestStorageDocuments::earlierDocumentsReadAsTlvCarryTheirHeader_data()
{
    QTest::addColumn<bool>("folder");  // kept in an earlier version's folder; else in the last version's store
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("header");  // the blocks after its own tag, the user's name
    // The storage's number, the document's, 01.12.2026 09:00, the sign 12345.
    const QStringList storage{"11 04 10 00 39 39 39 39 30 37 38 39 30 30 30 31 32 33 34 35", "10 04 04 00 01 00 00 00",
                              "F4 03 04 00 90 8C 0E 6B", "35 04 06 00 00 00 00 00 30 39"};
    // Each type is stored both ways; a shift closing (type 5) expects its shift's block before the
    // storage's own.
    QTest::newRow("registration, earlier folder") << true << 1 << storage;
    QTest::newRow("registration, last version's store") << false << 1 << storage;
    // A shift report's shift first.
    QTest::newRow("shift closing, earlier folder") << true << 5 << QStringList{"0E 04 04 00 03 00 00 00"} + storage;
    QTest::newRow("shift closing, last version's store") << false << 5 << QStringList{"0E 04 04 00 03 00 00 00"} + storage;
}

// A document kept before the storage added its own tags to every one it made (by an earlier version's
// folder, or the last version's store) reads as TLV with them, as its text shows them, whether asked for
// first or not, and with the sign it was given.
void TestStorageDocuments::earlierDocumentsReadAsTlvCarryTheirHeader()
{
    QFETCH(bool, folder);
    QFETCH(int, type);
    QFETCH(QStringList, header);
    // The directory and the saved register in it are removed when the test ends.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("register.json"));
    // Document 1 of the type, carrying one block of its own and sign 12345; the reads below expect
    // that block first.
    const TArchivedDocument kept{1, type, QDateTime(QDate(2026, 12, 1), QTime(9, 0)), {}, 12345, 0,
                                 QByteArray::fromHex("18040B008E8E8E2090AEACA0E8AAA0"), 3, 0, {}};
    // The folder row writes the register as an earlier version kept it; the other saves the last
    // version's store with the document appended.
    if (folder) {
        TEmulatedRegister &device = *Emulator().DefaultRegister();
        MakeRegisterFiscal(device);
        device.State().Archive.append(kept);
        EarlierVersion::Keep(device, file);
    } else {
        SaveFiscalRegister(file, [&](TRegisterState &state) { state.Archive.append(kept); });
    }
    // The register is reset and loaded from the file, so everything read comes from what was
    // saved.
    Emulator().Reset();
    RegisterEmulatedTarvin();
    UseSavedRegister(file);

    TTarvin driver;
    driver.DocumentNumber = 1;
    Ok(driver.FNRequestFiscalDocumentTLV());
    const QStringList blocks = QStringList{"18 04 0B 00 8E 8E 8E 20 90 AE AC A0 E8 AA A0"} + header;
    // DataLength counts bytes of all blocks, headers included: the first is 4 + 11 = 15 bytes.
    qsizetype length = 0;
    for (const QString &block : blocks)
        length += QByteArray::fromHex(block.toLatin1()).size();
    QCOMPARE(driver.DataLength(), int(length));
    QCOMPARE(ReadBlocks(driver), blocks);
    // A second read with no request gives the same blocks.
    QCOMPARE(ReadBlocks(driver), blocks);  // read without a request
    // DocumentNumber is still 1, so the search finds the saved document and its given sign.
    Ok(driver.FNFindDocument());
    QCOMPARE(driver.FiscalSignAsString(), QStringLiteral("12345"));
    Ok(driver.FNGetDocumentAsString());
    // mid(2) skips the title and the user's name; a shift closing's text starts with its shift
    // number.
    QCOMPARE(driver.StringForPrinting().split(u'\n').mid(2),
             (type == 5 ? QStringList{"НОМЕР СМЕНЫ: 3"} : QStringList())
                 + QStringList({"НОМЕР ФН: 9999078900012345", "НОМЕР ФД: 1", "ДАТА, ВРЕМЯ: 01.12.2026 09:00", "ФПД: 12345"}));
}

// Registers the class for the test runner; the moc include is needed because the Q_OBJECT class is
// declared in this source file.
REGISTER_TEST(TestStorageDocuments)

#include "tst_StorageDocuments.moc"
