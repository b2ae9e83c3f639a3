#include "DocumentFormat.h"
#include "DocumentSteps.h"
#include "Emulator.h"
#include "EmulatorFixtures.h"
#include "MorvexLib_TLB.h"
#include "RegisterSteps.h"
#include "TableFields.h"
#include "TestMetaTypes.h"
#include "TestRegistry.h"

#include <QTest>

namespace {

namespace Step = DocumentStep;
namespace F = DocumentFormat;

// A document of one kind made on a register just registered: what comes before it and what makes it.
struct TDocumentKind
{
    const char *Name;
    int Type;  // its fiscal type
    TCall Before;
    TCall Make;
};

int Reregister(TTarvin &driver)
{
    const int code = driver.FNBeginRegistrationReport();
    if (code != 0)
        return code;
    driver.INN = QStringLiteral("7700000000");
    driver.KKTRegistrationNumber = QStringLiteral("0000000001010857");
    driver.TaxType = 1;
    driver.WorkMode = 0;
    driver.RegistrationReasonCode = 4;
    return driver.FNBuildReregistrationReport();
}

int Sell(TTarvin &driver)
{
    const int code = SellItemOf100(driver);
    return code != 0 ? code : CloseReceiptOf100(driver);
}

const TDocumentKind Kinds[] = {
    {"registration", 1, Step::Nothing, Step::Nothing},
    {"change of registration", 11, Step::Nothing, Reregister},
    {"shift opening", 2, Step::Nothing, Step::OpenShift},
    {"receipt", 3, Step::Nothing, Sell},
    {"correction receipt", 31, Step::BeginCorrection, Step::BuildCorrection},
    {"shift closing", 5, Step::OpenShift, Step::CloseShift},
    {"settlement report", 21, Step::Nothing, Step::SettlementReport},
    {"storage closing", 6, Step::Nothing, Step::CloseStorage},
};

// What the format makes obligatory in the electronic form of each kind of document, by version: the
// tags the register's documents must carry at the top of their TLV.
struct TObligatory
{
    const char *Kind;
    int Version;
    QList<int> Tags;
};

// The storage's own tags, which every document carries: its number, the document's, the date and time,
// the fiscal sign; a shift report its shift's number too.
const QList<int> StorageTags{1041, 1040, 1012, 1077};

// A shift report's user (1048), the user's INN (1018), the registration number (1037), the cashier
// (1021: the test's register is not an automat's), the format's version (1209) and the shift (1038).
const QList<int> ShiftReportTags = StorageTags + QList<int>{1048, 1018, 1037, 1021, 1209, 1038};
// The shift's closing adds the shift's documents (1111) and receipts (1118), the documents not yet sent
// (1097; their first one's time, 1098, only when any waits) and the storage's warnings (1050-1053).
const QList<int> ShiftClosingTags = ShiftReportTags + QList<int>{1111, 1118, 1097, 1050, 1051, 1052, 1053};
// Format 1.1 and later count the receipts' totals: the storage's (1157) and the shift's (1194); 1.2
// counts the notifications of marked goods sold that wait too (2104).
const QList<int> StorageCountersTags{1157};
const QList<int> ShiftCountersTags{1157, 1194, 2104};
const QList<int> SettlementCountersTags{1157, 2104};
// The state of settlements: the user's INN, the registration number, whether the register works
// without the operator (1002), the documents not yet sent.
const QList<int> SettlementTags = StorageTags + QList<int>{1018, 1037, 1002, 1097};
// The storage's closing: the user, the INN, the registration number, the cashier.
const QList<int> StorageClosingTags = StorageTags + QList<int>{1048, 1018, 1037, 1021};

const TObligatory Obligatory[] = {
    {"registration", F::V105, StorageTags},
    {"registration", F::V12, StorageTags},
    {"change of registration", F::V105, StorageTags},
    {"change of registration", F::V12, StorageTags},
    {"shift opening", F::V105, ShiftReportTags},
    {"shift opening", F::V12, ShiftReportTags},
    {"receipt", F::V105, StorageTags},
    {"receipt", F::V12, StorageTags},
    {"correction receipt", F::V105, StorageTags},
    {"correction receipt", F::V12, StorageTags},
    {"shift closing", F::V105, ShiftClosingTags},
    {"shift closing", F::V12, ShiftClosingTags + ShiftCountersTags},
    {"settlement report", F::V105, SettlementTags},
    {"settlement report", F::V12, SettlementTags + SettlementCountersTags},
    {"storage closing", F::V105, StorageClosingTags},
    {"storage closing", F::V12, StorageClosingTags + StorageCountersTags},
};

// The tags a version's documents of a kind do not have: those of a later version.
const TObligatory Foreign[] = {
    {"shift closing", F::V105, ShiftCountersTags},
    {"settlement report", F::V105, SettlementCountersTags},
    {"storage closing", F::V105, StorageCountersTags},
};

// The models whose documents are checked: the one whose firmware makes 1.05, the one that makes 1.2.
const std::pair<const char *, int> Models[] = {{"fs-old", F::V105}, {"fs-net", F::V12}};

// The top-level tags of the document as the storage gives it back, block by block: number -> bytes.
QMultiMap<int, QByteArray> ReadBack(TTarvin &driver, int number)
{
    QMultiMap<int, QByteArray> tags;
    driver.DocumentNumber = number;
    if (driver.FNRequestFiscalDocumentTLV() != 0)
        return tags;
    while (driver.FNReadFiscalDocumentTLV() == 0) {
        const QByteArray block = QByteArray::fromHex(driver.TLVDataHex().toLatin1());
        tags.insert(driver.TagNumber(), block.mid(4));
    }
    return tags;
}

// A fresh register of the model; the driver that makes a document on it is created after.
void FreshRegister(const QString &model)
{
    Emulator().Reset(ModelProfile(model));
    RegisterEmulatedTarvin();
}

// A document of the kind, the register registered first.
void MakeKind(TTarvin &driver, int kind)
{
    Ok(Step::BeginRegistration(driver));
    Ok(Step::Register(driver));
    Ok(Kinds[kind].Before(driver));
    Ok(Kinds[kind].Make(driver));
}

// The rows of the kinds a table lists, on each model for its version.
void AddKindRows(const TObligatory *table, qsizetype size)
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("kind");  // index into Kinds
    QTest::addColumn<QList<int>>("tags");
    for (const auto &[model, version] : Models)
        for (int kind = 0; kind < int(std::size(Kinds)); ++kind)
            for (const TObligatory &row : QList<TObligatory>(table, table + size))
                if (QLatin1String(row.Kind) == QLatin1String(Kinds[kind].Name) && row.Version == version)
                    QTest::addRow("%s, %s", model, Kinds[kind].Name) << QString::fromLatin1(model) << kind << row.Tags;
}

quint32 LittleEndian(const QByteArray &bytes)
{
    quint32 number = 0;
    for (qsizetype i = bytes.size() - 1; i >= 0; --i)
        number = number << 8 | quint8(bytes[i]);
    return number;
}

} // namespace

// The fiscal documents the emulated register makes, as the published format has them: every kind on
// the model that makes 1.05 and on the one that makes 1.2, read back as the storage gives them.
class TestDocumentFormat : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void everyKindCarriesItsObligatoryTags_data();
    void everyKindCarriesItsObligatoryTags();
    void noKindCarriesALaterVersionsTags_data();
    void noKindCarriesALaterVersionsTags();
    void vatRateIsTheFormatsCode_data();
    void vatRateIsTheFormatsCode();
    void documentsFollowTheVersionRegistered_data();
    void documentsFollowTheVersionRegistered();
};

void TestDocumentFormat::cleanup()
{
    Emulator().Reset();
}

void TestDocumentFormat::everyKindCarriesItsObligatoryTags_data()
{
    AddKindRows(Obligatory, std::size(Obligatory));
}

// Each kind, read back as TLV: the tags the format makes obligatory are there, the storage's own with
// the values the register answered for the document.
void TestDocumentFormat::everyKindCarriesItsObligatoryTags()
{
    QFETCH(QString, model);
    QFETCH(int, kind);
    QFETCH(QList<int>, tags);
    FreshRegister(model);
    TTarvin driver;
    MakeKind(driver, kind);
    const int number = driver.DocumentNumber();
    const quint32 sign = quint32(driver.FiscalSign());
    Ok(driver.FNFindDocument());
    QCOMPARE(driver.DocumentType(), Kinds[kind].Type);

    const QMultiMap<int, QByteArray> read = ReadBack(driver, number);
    QStringList present;
    for (const int tag : read.uniqueKeys())
        present << QString::number(tag);
    for (const int tag : std::as_const(tags))
        QVERIFY2(read.contains(tag), qPrintable(QStringLiteral("no tag %1 among %2").arg(tag).arg(present.join(u' '))));
    QCOMPARE(LittleEndian(read.value(1040)), quint32(number));
    QCOMPARE(read.value(1041), Emulator().DefaultRegister()->State().FNSerial.toLatin1());
    QCOMPARE(read.value(1077), QByteArray::fromHex("0000" + QByteArray::number(sign, 16).rightJustified(8, '0')));
}

void TestDocumentFormat::noKindCarriesALaterVersionsTags_data()
{
    AddKindRows(Foreign, std::size(Foreign));
}

// A register registered with 1.05 makes none of the tags a later version brought in.
void TestDocumentFormat::noKindCarriesALaterVersionsTags()
{
    QFETCH(QString, model);
    QFETCH(int, kind);
    QFETCH(QList<int>, tags);
    FreshRegister(model);
    TTarvin driver;
    MakeKind(driver, kind);
    const QMultiMap<int, QByteArray> read = ReadBack(driver, driver.DocumentNumber());
    QVERIFY(!read.isEmpty());
    for (const int tag : std::as_const(tags))
        QVERIFY2(!read.contains(tag), qPrintable(QStringLiteral("tag %1 made").arg(tag)));
}

void TestDocumentFormat::vatRateIsTheFormatsCode_data()
{
    QTest::addColumn<int>("tax");     // as the receipt page sends it (Tax1)
    QTest::addColumn<int>("format");  // tag 1199
    QTest::newRow("20%") << 1 << 1;
    QTest::newRow("10%") << 2 << 2;
    QTest::newRow("0%") << 3 << 5;
    QTest::newRow("not taxed") << 4 << 6;
    QTest::newRow("20/120") << 5 << 3;
    QTest::newRow("10/110") << 6 << 4;
    QTest::newRow("5%") << 7 << 7;
    QTest::newRow("7%") << 8 << 8;
    QTest::newRow("5/105") << 9 << 9;
    QTest::newRow("7/107") << 10 << 10;
}

// An item's VAT rate carries the format's code of the rate, not the driver's.
void TestDocumentFormat::vatRateIsTheFormatsCode()
{
    QFETCH(int, tax);
    QFETCH(int, format);
    Emulator().Reset();
    RegisterEmulatedTarvin();
    MakeRegisterFiscal(*Emulator().DefaultRegister());
    TTarvin driver;
    driver.CheckType = 1;
    driver.StringForPrinting = QStringLiteral("Чай");
    driver.Price = Currency::FromInt(100);
    driver.Quantity = 1;
    driver.Tax1 = tax;
    Ok(driver.FNOperation());
    Ok(CloseReceiptOf100(driver));
    const QByteArray item = ReadBack(driver, driver.DocumentNumber()).value(1059);
    // The item's members: 1030 name, 1079 price, 1023 quantity, 1043 sum, then 1199.
    const qsizetype at = item.indexOf(QByteArray::fromHex("AF040100"));
    QVERIFY2(at >= 0, item.toHex(' ').constData());
    QCOMPARE(int(quint8(item[at + 4])), format);
}

void TestDocumentFormat::documentsFollowTheVersionRegistered_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("chosen");      // what its settings hold at first
    QTest::addColumn<int>("registered");
    for (const auto &[model, version] : Models)
        QTest::addRow("%s", model) << QString::fromLatin1(model) << version << version;
}

// A model's settings choose the version its firmware makes; a registration keeps the one chosen, and a
// setting changed since changes nothing until the next registration.
void TestDocumentFormat::documentsFollowTheVersionRegistered()
{
    QFETCH(QString, model);
    QFETCH(int, chosen);
    QFETCH(int, registered);
    Emulator().Reset(ModelProfile(model));
    RegisterEmulatedTarvin();
    TEmulatedRegister &device = *Emulator().DefaultRegister();
    QCOMPARE(F::Chosen(device), chosen);
    TTarvin driver;
    Ok(Step::BeginRegistration(driver));
    Ok(Step::Register(driver));
    QCOMPARE(F::Current(device), registered);
    Ok(WriteTableValue(driver, 17, 1, 17, OleVariant(registered == F::V12 ? F::V105 : F::V12)));
    QCOMPARE(F::Current(device), registered);
}

REGISTER_TEST(TestDocumentFormat)

#include "tst_DocumentFormat.moc"
