/*
 * Tests the driver's archive commands on the emulated register. FNBeginReadArchive starts a
 * reading, FNReadArchiveItem adds documents by number, and FNSaveArchive writes what was read to
 * FileName as binary records or as text. Each test starts from a reset emulator with a fixed clock
 * and two documents put straight into the archive. It then compares the file with bytes built
 * here, or checks the refusal codes.
 */
#include "Clock.h"
#include "Emulator.h"
#include "MorvexLib_TLB.h"
#include "TestRegistry.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QByteArray PlainTlv = QByteArray::fromHex("FC030200E803");                  // 1020: 10.00
const QByteArray MarkedTlv = QByteArray::fromHex("230406008A040200AABBFC030200E803");  // 1059 { 1162 }, 1020

// What the storage adds to a document read back (the archive's above were kept without it): its number
// (9999078900012345), the document's, 01.06.2026 12:00, the sign (1001, 1002).
QByteArray StorageOwnTags(int number)
{
    // 0x34 in the records is these 46 bytes plus PlainTlv's 6, and 0x3E is 46 plus MarkedTlv's 16.
    // The last byte is the low byte of FiscalSign, which is 1000 + number, so 0xE9 for document 1.
    return QByteArray::fromHex("11041000 39393939303738393030303132333435 10040400") + char(number)
           + QByteArray::fromHex("000000 F4030400 40741D6A 35040600 00000000 03") + char(0xE8 + number);
}

// Documents 1 (no marking code) and 2 (an item with its marking code) in the storage's archive.
void ArchiveTwoDocuments()
{
    TRegisterState &state = Emulator().DefaultRegister()->State();
    for (const QByteArray &tlv : {PlainTlv, MarkedTlv}) {
        TArchivedDocument document;
        // Numbered on from the archive's end: 1 and 2 right after init's reset, the numbers the
        // tests read.
        document.Number = int(state.Archive.size()) + 1;
        document.Type = 3;
        document.DateTime = QDateTime(QDate(2026, 6, 1), QTime(12, 0));
        document.FiscalSign = 1000 + document.Number;
        document.Tlv = tlv;
        state.Archive.append(document);
    }
}

void ReadDocuments(TTarvin &driver, const QList<int> &numbers)
{
    QCOMPARE(driver.FNBeginReadArchive(), 0);
    for (int number : numbers) {
        driver.DocumentNumber = number;
        QCOMPARE(driver.FNReadArchiveItem(), 0);
    }
}

int Save(TTarvin &driver, const QString &fileName, int type, bool markingOnly = false)
{
    driver.FileName = fileName;
    driver.FNArchiveType = type;
    driver.MarkingOnly = markingOnly;
    return driver.FNSaveArchive();
}

QByteArray FileBytes(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString DocumentText(TTarvin &driver, int number)
{
    driver.RequestDocumentType = 0;
    driver.DocumentNumber = number;
    return driver.FNGetDocumentAsString() == 0 ? driver.StringForPrinting() : QString();
}

} // namespace

// The driver's archive: documents read one by one into its buffer, written to a file in one go.
class TestArchiveCommands : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void tlvFormHoldsNumberLengthAndTags_data();
    void tlvFormHoldsNumberLengthAndTags();
    void textFormHoldsEachDocumentsTextUnderARule();
    void refusals_data();
    void refusals();
    void failedWriteLeavesNoFileAndKeepsTheReading();

private:
    QTemporaryDir FDir;
};

void TestArchiveCommands::init()
{
    Emulator().Reset();
    RegisterEmulatedTarvin();
    // The clock is fixed so each test sees the same now; cleanup clears it.
    SetNowFunction([] { return QDateTime(QDate(2026, 6, 1), QTime(12, 0, 5)); });
    ArchiveTwoDocuments();
}

void TestArchiveCommands::cleanup()
{
    SetNowFunction({});
}

void TestArchiveCommands::tlvFormHoldsNumberLengthAndTags_data()
{
    QTest::addColumn<bool>("markingOnly");
    QTest::addColumn<QByteArray>("file");
    // Each record is the document's number and then its length, four bytes each with the low byte
    // first, followed by the TLV and the storage's tags.
    QTest::newRow("every document read") << false
        << QByteArray::fromHex("01000000 34000000") + PlainTlv + StorageOwnTags(1) + QByteArray::fromHex("02000000 3E000000")
               + MarkedTlv + StorageOwnTags(2);
    QTest::newRow("marked ones only") << true << QByteArray::fromHex("02000000 3E000000") + MarkedTlv + StorageOwnTags(2);
}

void TestArchiveCommands::tlvFormHoldsNumberLengthAndTags()
{
    QFETCH(bool, markingOnly);
    QFETCH(QByteArray, file);
    TTarvin driver;
    ReadDocuments(driver, {1, 2});
    QCOMPARE(Save(driver, FDir.filePath("arc.crpt"), 0, markingOnly), 0);
    QCOMPARE(FileBytes(FDir.filePath("arc.crpt")), file);
    // The save ends the reading.
    QCOMPARE(Save(driver, FDir.filePath("again.crpt"), 0), 2);
}

void TestArchiveCommands::textFormHoldsEachDocumentsTextUnderARule()
{
    TTarvin driver;
    // The reading order is 2 then 1, and the file follows that order, each text ending in a
    // newline and a rule of 40 '='.
    ReadDocuments(driver, {2, 1});
    // ShowTagNumber stays set for DocumentText after the save, so both sides are formatted alike.
    driver.ShowTagNumber = true;
    QCOMPARE(Save(driver, FDir.filePath("arc.txt"), 1), 0);
    const QString rule = QString(40, QLatin1Char('=')) + QLatin1Char('\n');
    QCOMPARE(QString::fromUtf8(FileBytes(FDir.filePath("arc.txt"))),
             DocumentText(driver, 2) + QLatin1Char('\n') + rule + DocumentText(driver, 1) + QLatin1Char('\n') + rule);
}

void TestArchiveCommands::refusals_data()
{
    QTest::addColumn<bool>("begun");
    QTest::addColumn<int>("document");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("readCode");
    QTest::addColumn<int>("saveCode");
    // Document 3 is refused with 8, yet saving a reading that holds nothing answers 0; archive
    // type 2 is refused only at the save, with 51.
    QTest::newRow("no reading begun") << false << 1 << 0 << 2 << 2;
    QTest::newRow("no such document") << true << 3 << 0 << 8 << 0;
    QTest::newRow("no such archive type") << true << 1 << 2 << 0 << 51;
}

void TestArchiveCommands::refusals()
{
    QFETCH(bool, begun);
    QFETCH(int, document);
    QFETCH(int, type);
    QFETCH(int, readCode);
    QFETCH(int, saveCode);
    TTarvin driver;
    if (begun)
        QCOMPARE(driver.FNBeginReadArchive(), 0);
    driver.DocumentNumber = document;
    QCOMPARE(driver.FNReadArchiveItem(), readCode);
    QCOMPARE(Save(driver, FDir.filePath("arc"), type), saveCode);
}

void TestArchiveCommands::failedWriteLeavesNoFileAndKeepsTheReading()
{
    TTarvin driver;
    ReadDocuments(driver, {1});
    const QString unreachable = FDir.filePath("no such folder/arc.crpt");
    QCOMPARE(Save(driver, unreachable, 0), -19);
    QVERIFY(!QFile::exists(unreachable));
    // The reading outlives the failed save: a second save still writes document 1's record.
    QCOMPARE(Save(driver, FDir.filePath("arc.crpt"), 0), 0);
    QCOMPARE(FileBytes(FDir.filePath("arc.crpt")), QByteArray::fromHex("01000000 34000000") + PlainTlv + StorageOwnTags(1));
}

REGISTER_TEST(TestArchiveCommands)

#include "tst_ArchiveCommands.moc"
