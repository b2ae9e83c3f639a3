#include "Clock.h"
#include "DocumentFormat.h"
#include "DocumentSteps.h"
#include "Emulator.h"
#include "EmulatorFixtures.h"
#include "FiscalTag.h"
#include "MorvexLib_TLB.h"
#include "RegisterSteps.h"
#include "RegistrationNumberRule.h"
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
    driver.KKTRegistrationNumber = QStringLiteral("0000000001043105");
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
    {"correction receipt of items", 31, Step::Nothing, Step::CorrectItems},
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

// What a registration report carries in 1.05: the format's version, the user and where the register
// works, the register's identity and the versions it and its storage make, the taxation systems, a flag
// per work mode (0 for a mode it does not work in), the operator (a register not in the autonomous
// mode, as the test's), the tax service's site, the cashier. 1.2 adds the conditions of use.
const QList<int> Registration105{1209, 1048, 1018, 1009, 1187, 1037, 1013, 1188, 1189, 1190, 1062, 1056, 1002,
                                 1001, 1109, 1110, 1108, 1207, 1193, 1126, 1221, 1017, 1046, 1060, 1021};
const QList<int> Registration12 = Registration105 + QList<int>{1290};
// What a receipt and a correction receipt carry of the register: the user, its INN, the registration
// number, the address and place of settlement, the receipt's number in its shift and the shift's; and of
// the settlement: its type, the taxation system, the total and its sums by kind of payment, 0 among them.
const QList<int> ReceiptRequisites{1048, 1018, 1037, 1009, 1187, 1042, 1038};
const QList<int> Settlement{1054, 1055, 1020, 1031, 1081, 1215, 1216, 1217};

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
    {"registration", F::V105, StorageTags + Registration105},
    {"registration", F::V12, StorageTags + Registration12},
    // A change gives its reason: 1.05 by its code, 1.2 by its bits.
    {"change of registration", F::V105, StorageTags + Registration105 + QList<int>{1101}},
    {"change of registration", F::V12, StorageTags + Registration12 + QList<int>{1205}},
    // The register's firmware and the format versions it makes, as its registration told them.
    {"shift opening", F::V105, ShiftReportTags + QList<int>{1188, 1189}},
    {"shift opening", F::V12, ShiftReportTags + QList<int>{1188, 1189}},
    // Its items and the tax service's site beside.
    {"receipt", F::V105, StorageTags + ReceiptRequisites + Settlement + QList<int>{1059, 1060}},
    {"receipt", F::V12, StorageTags + ReceiptRequisites + Settlement + QList<int>{1059, 1060}},
    // Its type and basis. Format 1.05 has no items in it; format 1.2 has its items as a receipt's, which
    // a correction built from its sums has not.
    {"correction receipt", F::V105, StorageTags + ReceiptRequisites + Settlement + QList<int>{1173, 1174}},
    {"correction receipt", F::V12, StorageTags + ReceiptRequisites + Settlement + QList<int>{1173, 1174, 1060}},
    {"correction receipt of items", F::V12,
     StorageTags + ReceiptRequisites + Settlement + QList<int>{1173, 1174, 1059, 1060}},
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

// A model's table of its own: the storage's (model parameter 72), the automat's (75).
int ModelTable(const QString &model, int param)
{
    qint32 table = 0;
    ModelProfile(model).Params.value(param).ToInteger(table);
    return table;
}

// The register registered as Step::Register does it, in the work modes given.
int RegisterInModes(TTarvin &driver, int workMode)
{
    if (const int code = Step::FillRequisites(driver))
        return code;
    const int code = Step::BeginRegistration(driver);
    if (code != 0)
        return code;
    driver.INN = QStringLiteral("7700000000");
    driver.KKTRegistrationNumber = QStringLiteral("0000000001043105");
    driver.TaxType = 1;
    driver.WorkMode = workMode;
    return driver.FNBuildRegistrationReport();
}

// The version the model's settings choose for the registration, where its layout keeps it.
int ChooseVersion(TTarvin &driver, const QString &model, int version)
{
    bool newLayout = false;
    ModelProfile(model).Params.value(28).ToWordBool(newLayout);
    return newLayout ? WriteTableValue(driver, 10, 1, 29, OleVariant(version))
                     : WriteTableValue(driver, 17, 1, 17, OleVariant(version));
}

// What the wizard writes into the storage's table before it registers: a field, the tag the report
// carries its value in, the value.
struct TStorageField
{
    int Field;
    int Tag;
    const char *Value;
};
const TStorageField StorageFields[] = {{7, 1048, "ООО Ромашка"}, {8, 1021, "Иванов И.И."},
                                       {9, 1009, "Москва, ул. Ленина, д. 1"}, {10, 1046, "ОФД-Я"},
                                       {12, 1017, "7704358518"}, {13, 1060, "www.nalog.ru"},
                                       {14, 1187, "Магазин"}};

// The fields above and the sender's e-mail (field 15) written into the model's storage table.
void WriteStorageFields(TTarvin &driver, const QString &model, const QString &email)
{
    const int table = ModelTable(model, 72);
    for (const TStorageField &field : StorageFields)
        Ok(WriteTableValue(driver, table, 1, field.Field, OleVariant(QString::fromUtf8(field.Value))));
    Ok(WriteTableValue(driver, table, 1, 15, OleVariant(email)));
}

// The flag tags of the work modes, bit 0 first, and of the extended ones.
const int ModeFlags[] = {1056, 1002, 1001, 1109, 1110, 1108};
const int ExtendedModeFlags[] = {1207, 1193, 1126, 1221};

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

    void registrationFlagsEveryMode_data();
    void registrationFlagsEveryMode();
    void registrationTagsFollowTheVersion_data();
    void registrationTagsFollowTheVersion();
    void conditionsOfUseComeFromTheModes_data();
    void conditionsOfUseComeFromTheModes();
    void registrationTakesTheTablesValues_data();
    void registrationTakesTheTablesValues();
    void tagSentWithTheRegistrationIsNotRepeated();
    void registrationReportPrintsWhatItKeeps_data();
    void registrationReportPrintsWhatItKeeps();

    void shiftOpeningCarriesTheRegistersVersions_data();
    void shiftOpeningCarriesTheRegistersVersions();
    void registrationWithoutWhatItAsksIsRefused_data();
    void registrationWithoutWhatItAsksIsRefused();
    void valuesEmptiedSinceTheRegistrationAreLeftOut_data();
    void valuesEmptiedSinceTheRegistrationAreLeftOut();
    void registrationPaperBreaksLinesAtBlanks_data();
    void registrationPaperBreaksLinesAtBlanks();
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
    QTest::addColumn<int>("setting");     // written to its settings first; 0: as they come
    QTest::addColumn<int>("chosen");
    QTest::addColumn<int>("registered");
    for (const auto &[model, version] : Models)
        QTest::addRow("%s", model) << QString::fromLatin1(model) << 0 << version << version;
    QTest::newRow("fs-old, a later version chosen than it makes") << "fs-old" << int(F::V12) << int(F::V105)
                                                                  << int(F::V105);
}

// A model's settings choose the version its firmware makes (a later one than it makes is taken as the
// latest it makes); a registration keeps the one chosen, and a setting changed since changes nothing
// until the next registration.
void TestDocumentFormat::documentsFollowTheVersionRegistered()
{
    QFETCH(QString, model);
    QFETCH(int, setting);
    QFETCH(int, chosen);
    QFETCH(int, registered);
    Emulator().Reset(ModelProfile(model));
    RegisterEmulatedTarvin();
    TEmulatedRegister &device = *Emulator().DefaultRegister();
    TTarvin driver;
    if (setting != 0)
        Ok(WriteTableValue(driver, 17, 1, 17, OleVariant(setting)));
    QCOMPARE(F::Chosen(device), chosen);
    Ok(Step::BeginRegistration(driver));
    Ok(Step::Register(driver));
    QCOMPARE(F::Current(device), registered);
    Ok(WriteTableValue(driver, 17, 1, 17, OleVariant(registered == F::V12 ? F::V105 : F::V12)));
    QCOMPARE(F::Current(device), registered);
}

void TestDocumentFormat::registrationFlagsEveryMode_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("workMode");
    QTest::addColumn<int>("workModeEx");
    QTest::addColumn<QList<int>>("set");  // the flags with 1; the others are there with 0
    for (const auto &[model, version] : Models) {
        QTest::addRow("%s, no mode", model) << QString::fromLatin1(model) << 0 << 0 << QList<int>{};
        QTest::addRow("%s, every mode", model) << QString::fromLatin1(model) << 0x3F << 0x0F
                                               << QList<int>{1056, 1002, 1001, 1109, 1110, 1108, 1207, 1193, 1126, 1221};
        QTest::addRow("%s, encryption, services, lottery", model) << QString::fromLatin1(model) << 0x09 << 0x04
                                                                  << QList<int>{1056, 1109, 1126};
        QTest::addRow("%s, autonomous", model) << QString::fromLatin1(model) << 0x02 << 0 << QList<int>{1002};
        QTest::addRow("%s, in an automat", model) << QString::fromLatin1(model) << 0x04 << 0x08 << QList<int>{1001, 1221};
    }
}

// Each mode's flag is in the report, 1 for a mode the register works in and 0 for one it does not; the
// automat's number only in the automatic mode, the operator only outside the autonomous one.
void TestDocumentFormat::registrationFlagsEveryMode()
{
    QFETCH(QString, model);
    QFETCH(int, workMode);
    QFETCH(int, workModeEx);
    QFETCH(QList<int>, set);
    Emulator().Reset(ModelProfile(model));
    RegisterEmulatedTarvin();
    TTarvin driver;
    Ok(WriteTableValue(driver, ModelProfile(model).ExtendedModesTable, 1, 21, OleVariant(workModeEx)));
    Ok(WriteTableValue(driver, ModelTable(model, 75), 1, 1, OleVariant(QStringLiteral("A-17"))));
    Ok(RegisterInModes(driver, workMode));
    const QMultiMap<int, QByteArray> read = ReadBack(driver, driver.DocumentNumber());
    QList<int> flags(std::begin(ModeFlags), std::end(ModeFlags));
    flags << QList<int>(std::begin(ExtendedModeFlags), std::end(ExtendedModeFlags));
    for (const int flag : std::as_const(flags)) {
        QVERIFY2(read.count(flag) == 1, qPrintable(QStringLiteral("flag %1").arg(flag)));
        QCOMPARE(read.value(flag), QByteArray(1, set.contains(flag) ? '\1' : '\0'));
    }
    QCOMPARE(read.value(1036), (workMode & 0x04) ? QByteArray("A-17") : QByteArray());
    QCOMPARE(read.contains(1017), !(workMode & 0x02));
    QCOMPARE(read.contains(1046), !(workMode & 0x02));
}

void TestDocumentFormat::registrationTagsFollowTheVersion_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("chosen");  // the version its settings choose; 0: what they hold at first
    QTest::addColumn<bool>("change");
    QTest::addColumn<int>("agent");  // the storage table's agent bits
    QTest::addColumn<int>("tag");
    QTest::addColumn<QByteArray>("value");  // hex; empty: the report has no such tag
    QTest::newRow("fs-old, its version") << "fs-old" << 0 << false << 0 << 1209 << QByteArray("02");
    QTest::newRow("fs-net, its version") << "fs-net" << 0 << false << 0 << 1209 << QByteArray("04");
    QTest::newRow("fs-new choosing 1.05, the version") << "fs-new" << 2 << false << 0 << 1209 << QByteArray("02");
    QTest::newRow("fs-old, what its firmware makes") << "fs-old" << 0 << false << 0 << 1189 << QByteArray("02");
    QTest::newRow("fs-old, what its storage makes") << "fs-old" << 0 << false << 0 << 1190 << QByteArray("02");
    QTest::newRow("fs-new choosing 1.05, what its firmware makes") << "fs-new" << 2 << false << 0 << 1189 << QByteArray("04");
    QTest::newRow("fs-net, no condition of use") << "fs-net" << 0 << false << 0 << 1290 << QByteArray("00000000");
    QTest::newRow("fs-old, no conditions in 1.05") << "fs-old" << 0 << false << 0 << 1290 << QByteArray();
    QTest::newRow("fs-new choosing 1.05, no conditions") << "fs-new" << 2 << false << 0 << 1290 << QByteArray();
    QTest::newRow("fs-net, the time zone") << "fs-net" << 0 << false << 0 << 1011 << QByteArray("05");
    QTest::newRow("fs-old, no time zone in 1.05") << "fs-old" << 0 << false << 0 << 1011 << QByteArray();
    QTest::newRow("fs-old change, the reason's code") << "fs-old" << 0 << true << 0 << 1101 << QByteArray("04");
    QTest::newRow("fs-old change, no reasons' bits") << "fs-old" << 0 << true << 0 << 1205 << QByteArray();
    QTest::newRow("fs-new change choosing 1.05, the code") << "fs-new" << 2 << true << 0 << 1101 << QByteArray("04");
    QTest::newRow("fs-net change, no reason's bit") << "fs-net" << 0 << true << 0 << 1205 << QByteArray("00000000");
    QTest::newRow("fs-net change, no 1.05 code") << "fs-net" << 0 << true << 0 << 1101 << QByteArray();
    QTest::newRow("fs-net registration, no reasons") << "fs-net" << 0 << false << 0 << 1205 << QByteArray();
    QTest::newRow("fs-old registration, no reason") << "fs-old" << 0 << false << 0 << 1101 << QByteArray();
    QTest::newRow("fs-old, the agent") << "fs-old" << 0 << false << 0x05 << 1057 << QByteArray("05");
    QTest::newRow("fs-old change, the agent") << "fs-old" << 0 << true << 0x40 << 1057 << QByteArray("40");
    QTest::newRow("fs-new choosing 1.05, the agent") << "fs-new" << 2 << false << 0x05 << 1057 << QByteArray("05");
    QTest::newRow("fs-old, not an agent") << "fs-old" << 0 << false << 0 << 1057 << QByteArray();
    QTest::newRow("fs-net, an agent told by its receipts") << "fs-net" << 0 << false << 0x05 << 1057 << QByteArray();
}

// A registration and its change carry the tags of the version registered, on any model: 1.05's reason
// code and agent, 1.2's reasons' bits (0 when none), conditions of use and time zone.
void TestDocumentFormat::registrationTagsFollowTheVersion()
{
    QFETCH(QString, model);
    QFETCH(int, chosen);
    QFETCH(bool, change);
    QFETCH(int, agent);
    QFETCH(int, tag);
    QFETCH(QByteArray, value);
    Emulator().Reset(ModelProfile(model));
    RegisterEmulatedTarvin();
    TTarvin driver;
    if (chosen != 0)
        Ok(ChooseVersion(driver, model, chosen));
    Ok(WriteTableValue(driver, 17, 1, 66, OleVariant(5)));
    Ok(WriteTableValue(driver, ModelTable(model, 72), 1, 16, OleVariant(agent)));
    Ok(Step::BeginRegistration(driver));
    Ok(Step::Register(driver));
    if (change)
        Ok(Reregister(driver));
    const QMultiMap<int, QByteArray> read = ReadBack(driver, driver.DocumentNumber());
    QCOMPARE(read.contains(tag), !value.isEmpty());
    QCOMPARE(read.value(tag).toHex(), value);
}

void TestDocumentFormat::conditionsOfUseComeFromTheModes_data()
{
    QTest::addColumn<int>("workMode");
    QTest::addColumn<int>("workModeEx");
    QTest::addColumn<quint32>("conditions");
    QTest::newRow("none") << 0 << 0 << 0u;
    QTest::newRow("marked goods") << 0 << 0x10 << 0x100u;
    QTest::newRow("pawnshop and insurance") << 0 << 0x60 << 0x600u;
    QTest::newRow("a vending machine") << 0 << 0x80 << 0x800u;
    QTest::newRow("catering and wholesale") << 0xC0 << 0 << 0x3000u;
    QTest::newRow("every one") << 0xC0 << 0xF0 << 0x3F00u;
    // Excise goods, games, lotteries, a printer in the automat have flags of their own.
    QTest::newRow("modes with a flag") << 0x3F << 0x0F << 0u;
}

// 1.2's conditions of use are the modes no flag of their own reports, a bit each.
void TestDocumentFormat::conditionsOfUseComeFromTheModes()
{
    QFETCH(int, workMode);
    QFETCH(int, workModeEx);
    QFETCH(quint32, conditions);
    Emulator().Reset(ModelProfile(QStringLiteral("fs-net")));
    RegisterEmulatedTarvin();
    TTarvin driver;
    Ok(WriteTableValue(driver, 18, 1, 21, OleVariant(workModeEx)));
    Ok(WriteTableValue(driver, ModelTable(QStringLiteral("fs-net"), 75), 1, 1, OleVariant(QStringLiteral("A-17"))));
    Ok(RegisterInModes(driver, workMode));
    const QByteArray read = ReadBack(driver, driver.DocumentNumber()).value(1290);
    QCOMPARE(read.size(), 4);
    QCOMPARE(LittleEndian(read), conditions);
}

void TestDocumentFormat::registrationTakesTheTablesValues_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("email");  // the sender's, in the table; empty: none
    for (const auto &[model, version] : Models) {
        QTest::addRow("%s", model) << QString::fromLatin1(model) << QStringLiteral("shop@mail.ru");
        QTest::addRow("%s, no sender's e-mail", model) << QString::fromLatin1(model) << QString();
    }
}

// What the wizard writes into the storage's table before it registers is what the report carries, and
// the register's own factory number and firmware version; the sender's e-mail only when there is one.
void TestDocumentFormat::registrationTakesTheTablesValues()
{
    QFETCH(QString, model);
    QFETCH(QString, email);
    Emulator().Reset(ModelProfile(model));
    RegisterEmulatedTarvin();
    TTarvin driver;
    WriteStorageFields(driver, model, email);
    driver.SerialNumber = QStringLiteral("0000000000012345");
    Ok(driver.SetSerialNumber());
    Ok(Step::BeginRegistration(driver));
    driver.INN = QStringLiteral("7700000000");
    driver.KKTRegistrationNumber = QStringLiteral("0000000001043105");  // issued for this factory number
    driver.TaxType = 1;
    driver.WorkMode = 0;
    Ok(driver.FNBuildRegistrationReport());
    const QMultiMap<int, QByteArray> read = ReadBack(driver, driver.DocumentNumber());
    for (const TStorageField &field : StorageFields)
        QCOMPARE(FromCodePage866(read.value(field.Tag)), QString::fromUtf8(field.Value));
    QCOMPARE(read.value(1013), QByteArray("0000000000012345"));
    QCOMPARE(read.value(1188), ModelProfile(model).SoftVersion.toLatin1());
    QCOMPARE(read.contains(1117), !email.isEmpty());
    QCOMPARE(read.value(1117), email.toLatin1());
}

// The user's name the host sends with the report is the one it carries, once: the table's is not added.
void TestDocumentFormat::tagSentWithTheRegistrationIsNotRepeated()
{
    Emulator().Reset();
    RegisterEmulatedTarvin();
    TTarvin driver;
    Ok(WriteTableValue(driver, 18, 1, 7, OleVariant(QStringLiteral("Table"))));
    Ok(Step::BeginRegistration(driver));
    driver.TagNumber = 1048;
    driver.TagType = 7;
    driver.TagValueStr = QStringLiteral("Sent");
    Ok(driver.FNSendTag());
    Ok(Step::Register(driver));
    const QMultiMap<int, QByteArray> read = ReadBack(driver, driver.DocumentNumber());
    QCOMPARE(read.values(1048), QList<QByteArray>{"Sent"});
}

void TestDocumentFormat::registrationReportPrintsWhatItKeeps_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<bool>("change");
    QTest::addColumn<int>("workMode");    // of the first registration; a change works in none
    QTest::addColumn<int>("workModeEx");
    QTest::addColumn<int>("agent");
    QTest::addColumn<QStringList>("lines");  // the title and the sign's line left out
    // Excise goods have a flag of their own; marked goods and catering are 1.2's conditions of use.
    QTest::newRow("fs-net") << "fs-net" << false << 0x45 << 0x11 << 0
        << QStringList{"ООО Ромашка",
                       "ИНН: 7700000000",
                       "АДРЕС РАСЧЕТОВ: Москва, ул. Ленина, д. 1",
                       "МЕСТО РАСЧЕТОВ: Магазин",
                       "КАССИР: Иванов И.И.",
                       "ДАТА, ВРЕМЯ: 01.06.2026 12:00",
                       "РН ККТ: 0000000001043105",
                       "ЗН ККТ: 0000000000012345",
                       "ФН: 9999078900012345",
                       "ВЕРСИЯ ФФД: 1.2",
                       "СНО: ОСН",
                       "ПРИЗНАК ШИФРОВАНИЯ",
                       "ПРИЗНАК АВТОМАТИЧЕСКОГО РЕЖИМА",
                       "НОМЕР АВТОМАТА: A-17",
                       "ПРИЗНАК ТОРГОВЛИ ПОДАКЦИЗНЫМИ ТОВАРАМИ",
                       "ТОРГОВЛЯ МАРКИРОВАННЫМИ ТОВАРАМИ",
                       "ККТ В ОБЩЕСТВЕННОМ ПИТАНИИ",
                       "ИНН ОФД: 7704358518",
                       "ОФД: ОФД-Я",
                       "САЙТ ФНС: www.nalog.ru",
                       "ЭЛ. АДР. ОТПРАВИТЕЛЯ: shop@mail.ru"};
    // Its narrower paper breaks the address; a change prints its reason; 1.05 prints the agent.
    QTest::newRow("fs-old, a change") << "fs-old" << true << 0 << 0 << 0x05
        << QStringList{"ООО Ромашка",
                       "ИНН: 7700000000",
                       "АДРЕС РАСЧЕТОВ: Москва, ул. Ленина,",
                       "д. 1",
                       "МЕСТО РАСЧЕТОВ: Магазин",
                       "КАССИР: Иванов И.И.",
                       "ДАТА, ВРЕМЯ: 01.06.2026 12:00",
                       "РН ККТ: 0000000001043105",
                       "ЗН ККТ: 0000000000012345",
                       "ФН: 9999078900012345",
                       "ВЕРСИЯ ФФД: 1.05",
                       "СНО: ОСН",
                       "ПРИЗНАК АГЕНТА: 5",
                       "ИНН ОФД: 7704358518",
                       "ОФД: ОФД-Я",
                       "САЙТ ФНС: www.nalog.ru",
                       "ЭЛ. АДР. ОТПРАВИТЕЛЯ: shop@mail.ru",
                       "ПРИЧИНА ПЕРЕРЕГИСТРАЦИИ: 4"};
}

// The report's paper holds what the format prints of it, from the values it keeps: the user, where
// the register works, the cashier, the date, the taxation systems, the modes it works in and the
// conditions it is used in; no line for a value it does not have (the cashier's INN here).
void TestDocumentFormat::registrationReportPrintsWhatItKeeps()
{
    QFETCH(QString, model);
    QFETCH(bool, change);
    QFETCH(int, workMode);
    QFETCH(int, workModeEx);
    QFETCH(int, agent);
    QFETCH(QStringList, lines);
    Emulator().Reset(ModelProfile(model));
    RegisterEmulatedTarvin();
    SetNowFunction([] { return QDateTime(QDate(2026, 6, 1), QTime(12, 0)); });
    TTarvin driver;
    WriteStorageFields(driver, model, QStringLiteral("shop@mail.ru"));
    Ok(WriteTableValue(driver, ModelTable(model, 75), 1, 1, OleVariant(QStringLiteral("A-17"))));
    Ok(WriteTableValue(driver, ModelTable(model, 72), 1, 21, OleVariant(workModeEx)));
    Ok(WriteTableValue(driver, ModelTable(model, 72), 1, 16, OleVariant(agent)));
    Ok(RegisterInModes(driver, workMode));
    if (change) {
        Ok(Step::BeginRegistration(driver));
        driver.RegistrationReasonCode = 4;
        driver.WorkMode = 0;
        Ok(driver.FNBuildReregistrationReport());
    }
    const QStringList printed = Tape();
    SetNowFunction({});
    const QString title = change ? QStringLiteral("ОТЧЕТ ОБ ИЗМЕНЕНИИ ПАРАМЕТРОВ РЕГИСТРАЦИИ") : QStringLiteral("ОТЧЕТ О РЕГИСТРАЦИИ");
    const qsizetype at = printed.lastIndexOf(title);
    QVERIFY2(at >= 0, qPrintable(printed.join(u'\n')));
    lines.prepend(title);
    lines << QStringLiteral("ФД:%1 ФП:%2").arg(driver.DocumentNumber()).arg(quint32(driver.FiscalSign()));
    QCOMPARE(printed.mid(at, lines.size()), lines);
}

void TestDocumentFormat::shiftOpeningCarriesTheRegistersVersions_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QByteArray>("firmware");  // 1188
    QTest::addColumn<int>("made");             // 1189: the newest version the register makes
    QTest::newRow("fs-old") << "fs-old" << QByteArray("C.2") << int(F::V105);
    QTest::newRow("fs-net") << "fs-net" << QByteArray("D.4") << int(F::V12);
}

// A shift's opening tells the register's firmware version and the format version it makes, as its
// registration told them.
void TestDocumentFormat::shiftOpeningCarriesTheRegistersVersions()
{
    QFETCH(QString, model);
    QFETCH(QByteArray, firmware);
    QFETCH(int, made);
    FreshRegister(model);
    TTarvin driver;
    Ok(Step::BeginRegistration(driver));
    Ok(Step::Register(driver));
    Ok(Step::OpenShift(driver));
    const QMultiMap<int, QByteArray> opening = ReadBack(driver, driver.DocumentNumber());
    QCOMPARE(opening.values(1188), QList<QByteArray>{firmware});
    QCOMPARE(opening.values(1189), QList<QByteArray>{QByteArray(1, char(made))});
    const QMultiMap<int, QByteArray> registration = ReadBack(driver, 1);
    QCOMPARE(registration.value(1188), firmware);
    QCOMPARE(registration.value(1189), QByteArray(1, char(made)));
}

void TestDocumentFormat::registrationWithoutWhatItAsksIsRefused_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QList<int>>("emptied");  // fields of the storage's table emptied after they were filled
    QTest::addColumn<bool>("programmed");     // a factory number programmed
    QTest::addColumn<int>("workMode");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("description");
    const QString missing = QStringLiteral("ФН: Отсутствуют данные, необходимые для корректного учета в ФН: ");
    for (const auto &[model, version] : Models) {
        QTest::addRow("%s, the tables as at first", model)
            << QString::fromLatin1(model) << QList<int>{7, 8, 9, 10, 12, 14} << true << 0 << 13
            << missing + "НАИМЕНОВАНИЕ ПОЛЬЗОВАТЕЛЯ (1048), АДРЕС РАСЧЕТОВ (1009), МЕСТО РАСЧЕТОВ (1187), "
                         "ИНН ОФД (1017), НАИМЕНОВАНИЕ ОФД (1046), КАССИР (1021)";
        QTest::addRow("%s, no factory number", model) << QString::fromLatin1(model) << QList<int>{} << false << 0 << 13
                                                      << missing + "ЗАВОДСКОЙ НОМЕР ККТ (1013)";
        QTest::addRow("%s, no tax service's site", model) << QString::fromLatin1(model) << QList<int>{13} << true << 0
                                                          << 13 << missing + "АДРЕС САЙТА ФНС (1060)";
        // An automat's documents name no cashier, and it has a number of its own.
        QTest::addRow("%s, an automat without its number", model)
            << QString::fromLatin1(model) << QList<int>{8} << true << 0x04 << 13 << missing + "НОМЕР АВТОМАТА (1036)";
        // A register working without the operator names none.
        QTest::addRow("%s, autonomous without an operator", model)
            << QString::fromLatin1(model) << QList<int>{10, 12} << true << 0x02 << 0 << "Ошибок нет";
    }
}

// A registration lacking a value the format makes obligatory for it is refused, naming what is missing,
// and nothing is registered, archived or printed.
void TestDocumentFormat::registrationWithoutWhatItAsksIsRefused()
{
    QFETCH(QString, model);
    QFETCH(QList<int>, emptied);
    QFETCH(bool, programmed);
    QFETCH(int, workMode);
    QFETCH(int, code);
    QFETCH(QString, description);
    FreshRegister(model);
    TTarvin driver;
    Ok(Step::FillRequisites(driver));
    const int table = ModelTable(model, 72);
    for (const int field : std::as_const(emptied))
        Ok(WriteTableValue(driver, table, 1, field, OleVariant(QString())));
    const QString serial = programmed ? QStringLiteral("0000000000012345") : QString();
    Emulator().DefaultRegister()->State().SerialNumber = serial;
    Emulator().DefaultRegister()->Tape().Clear();
    Ok(Step::BeginRegistration(driver));
    driver.INN = QStringLiteral("7700000000");
    driver.KKTRegistrationNumber = RegistrationNumberFor(QStringLiteral("1"), driver.INN(), serial);
    driver.TaxType = 1;
    driver.WorkMode = workMode;
    QCOMPARE(driver.FNBuildRegistrationReport(), code);
    QCOMPARE(driver.ResultCodeDescription(), description);
    Ok(driver.FNGetStatus());
    QCOMPARE(driver.FNLifeState(), code == 0 ? 3 : 1);
    QCOMPARE(driver.DocumentNumber(), code == 0 ? 1 : 0);
    QCOMPARE(Emulator().DefaultRegister()->Tape().Text().isEmpty(), code != 0);
}

void TestDocumentFormat::valuesEmptiedSinceTheRegistrationAreLeftOut_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("kind");  // index into Kinds
    for (const auto &[model, version] : Models)
        for (int kind = 0; kind < int(std::size(Kinds)); ++kind)
            if (Kinds[kind].Type != 1 && Kinds[kind].Type != 11 && (version == F::V12 || QByteArray(Kinds[kind].Name) != "correction receipt of items"))
                QTest::addRow("%s, %s", model, Kinds[kind].Name) << QString::fromLatin1(model) << kind;
}

// The user, the address and place of settlement and the cashier emptied in the tables after the
// registration: every document made since is made, and leaves those tags out rather than keep them empty.
void TestDocumentFormat::valuesEmptiedSinceTheRegistrationAreLeftOut()
{
    QFETCH(QString, model);
    QFETCH(int, kind);
    FreshRegister(model);
    TTarvin driver;
    Ok(Step::BeginRegistration(driver));
    Ok(Step::Register(driver));
    for (const int field : {7, 8, 9, 14})
        Ok(WriteTableValue(driver, ModelTable(model, 72), 1, field, OleVariant(QString())));
    Ok(Kinds[kind].Before(driver));
    Ok(Kinds[kind].Make(driver));
    const QMultiMap<int, QByteArray> read = ReadBack(driver, driver.DocumentNumber());
    QVERIFY(!read.isEmpty());
    for (auto tag = read.cbegin(); tag != read.cend(); ++tag)
        QVERIFY2(!tag.value().isEmpty(), qPrintable(QStringLiteral("tag %1 empty").arg(tag.key())));
    // The storage's closing names the operator of its password, from the passwords table.
    const QList<int> emptied = Kinds[kind].Type == 6 ? QList<int>{1048, 1009, 1187} : QList<int>{1048, 1009, 1187, 1021};
    for (const int tag : emptied)
        QVERIFY2(!read.contains(tag), qPrintable(QStringLiteral("tag %1 kept").arg(tag)));
}

void TestDocumentFormat::registrationPaperBreaksLinesAtBlanks_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QStringList>("lines");
    // 36 characters a line on "fs-old", 48 on "fs-net".
    QTest::newRow("fs-old, after the last word that fits")
        << "fs-old" << "г. Москва, ул. Ленина, д. 1, офис 2"
        << QStringList{"АДРЕС РАСЧЕТОВ: г. Москва, ул.", "Ленина, д. 1, офис 2"};
    QTest::newRow("fs-net, after the last word that fits")
        << "fs-net" << "г. Москва, ул. Ленина, д. 1, офис 2, подъезд 3"
        << QStringList{"АДРЕС РАСЧЕТОВ: г. Москва, ул. Ленина, д. 1,", "офис 2, подъезд 3"};
    QTest::newRow("fs-old, a word longer than a line")
        << "fs-old" << "Москва-Петербург-Владивосток-Калининград"
        << QStringList{"АДРЕС РАСЧЕТОВ:", "Москва-Петербург-Владивосток-Калинин", "град"};
}

// The registration's paper breaks a line too long for it after its last word that fits, a word longer
// than a whole line where the line ends.
void TestDocumentFormat::registrationPaperBreaksLinesAtBlanks()
{
    QFETCH(QString, model);
    QFETCH(QString, address);
    QFETCH(QStringList, lines);
    FreshRegister(model);
    TTarvin driver;
    Ok(Step::FillRequisites(driver));
    Ok(WriteTableValue(driver, ModelTable(model, 72), 1, 9, OleVariant(address)));
    Ok(Step::BeginRegistration(driver));
    driver.INN = QStringLiteral("7700000000");
    driver.KKTRegistrationNumber = QStringLiteral("0000000001043105");
    driver.TaxType = 1;
    driver.WorkMode = 0;
    Ok(driver.FNBuildRegistrationReport());
    const QStringList printed = Emulator().DefaultRegister()->Tape().Text();
    QCOMPARE(printed.mid(printed.indexOf(lines.first()), lines.size()), lines);
}

REGISTER_TEST(TestDocumentFormat)

#include "tst_DocumentFormat.moc"
