#include "EarlierVersionFiles.h"
#include "Emulator.h"
#include "EveryField.h"
#include "FakeMessageBoxes.h"
#include "FileSizeLimit.h"
#include "LogTruncateFault.h"
#include "MorvexLib_TLB.h"
#include "ReceiptSale.h"
#include "RegisterSteps.h"
#include "RegisterHold.h"
#include "ResultCodes.h"
#include "TestRegistry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

namespace {

namespace EV = EarlierVersion;

const QString ImportedSerial = QStringLiteral("0000000000012345");

// The files of the folder, by name.
QStringList Names(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// A change to one of an earlier version's files: its new content, or a null array to remove it.
using TFileEdit = QByteArray (*)(QByteArray content);

// A fault of the disk, for as long as what it returns lives.
using TDiskFault = std::shared_ptr<void> (*)();

} // namespace

Q_DECLARE_METATYPE(TFileEdit)
Q_DECLARE_METATYPE(TDiskFault)

// Folders of the earlier versions: imported whole at the first hold, in one transaction, their files
// then renamed as imported; files that do not read back as those versions wrote them are set aside
// together, and nothing is imported.
class TestLegacyImport : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void importKeepsEveryValueAndDocument_data();
    void importKeepsEveryValueAndDocument();
    void stateSavedInOneFileIsImported();
    void fileWithTheWriteNumberUnderSerialImportsItsFactoryNumber();
    void unreadableFilesAreSetAsideAndNothingImported_data();
    void unreadableFilesAreSetAsideAndNothingImported();
    void savedNumbersOutOfRangeAreRefused_data();
    void savedNumbersOutOfRangeAreRefused();
    void importThatCannotBeWrittenLeavesTheFilesAsTheyWere_data();
    void importThatCannotBeWrittenLeavesTheFilesAsTheyWere();
    void importWhoseFilesCannotBeRenamedLeavesThemWhole();

private:
    // The programs' register with a registration, a shift's opening and a receipt, kept as an earlier
    // version kept it.
    void KeepSoldRegister();

    std::unique_ptr<QTemporaryDir> FDir;
    QString FFile;
    std::unique_ptr<TFakeMessageBoxes> FBoxes;
};

void TestLegacyImport::init()
{
    FDir = std::make_unique<QTemporaryDir>();
    FFile = FDir->filePath(QStringLiteral("register.json"));
    FBoxes = std::make_unique<TFakeMessageBoxes>();
    Emulator().Reset();
    RegisterEmulatedTarvin();
}

void TestLegacyImport::cleanup()
{
    Emulator().Reset();
    QCoreApplication::processEvents();
    FBoxes.reset();
    FDir.reset();
}

void TestLegacyImport::KeepSoldRegister()
{
    const auto device = Emulator().DefaultRegister();
    MakeRegisterFiscal(*device);
    ArchiveDocument(*device, TArchivedDocument{0, 1, QDateTime(QDate(2026, 12, 1), QTime(9, 0)), {}, 7, 0, {}, 0, 0, {}});
    TTarvin driver;
    Ok(SellOneItem(driver));  // the shift's opening, then the receipt
    Ok(driver.Disconnect());
    EV::Keep(*device, FFile);
    Emulator().Reset();
}

void TestLegacyImport::importKeepsEveryValueAndDocument_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<bool>("journal");
    for (const TModelProfile &profile : ModelProfiles()) {
        QTest::addRow("%s, state file", qPrintable(profile.Key)) << profile.Key << false;
        QTest::addRow("%s, journal", qPrintable(profile.Key)) << profile.Key << true;
    }
}

// Every value and document comes over as the earlier version read it: from its state file, or from
// the journal's last line against that file (a line against another write, and a torn end, passed
// over). The files are then renamed as imported, and the next start reads the store alone.
void TestLegacyImport::importKeepsEveryValueAndDocument()
{
    QFETCH(QString, model);
    QFETCH(bool, journal);
    const TModelProfile &profile = ModelProfile(model);
    TEmulatedRegister original(ImportedSerial, {}, profile);
    const QJsonObject freshFile = EV::StateFile(original, 3);
    SetEveryField(original);
    const QJsonObject expected = Whole(original);
    if (journal) {
        EV::Write(FFile, QJsonDocument(freshFile).toJson());
        EV::Write(EV::JournalPath(FFile), EV::JournalLine(2, {{"operator", 1}}) + EV::JournalLine(3, EV::StateFile(original))
                                              + EV::JournalLine(2, {{"operator", 2}}) + R"({"base":3,"values":{"oper)");
        EV::Write(EV::ArchivePath(FFile), EV::ArchiveLines(original.State().Archive));
    } else {
        EV::Keep(original, FFile);
    }

    TEmulatedRegister imported(ImportedSerial, {}, profile);
    imported.SetStatePath(FFile);
    QCOMPARE(imported.LinkOpened(), 0);
    QCOMPARE(Whole(imported), expected);
    imported.LinkClosed();
    QStringList names{"register.archive.imported", "register.db", "register.json.imported", "register.json.lock"};
    if (journal)
        names.insert(2, QStringLiteral("register.journal.imported"));
    QCOMPARE(Names(FDir->path()), names);

    TEmulatedRegister restarted(ImportedSerial, {}, profile);
    QString problem;
    QVERIFY2(restarted.Load(FFile, problem), qPrintable(problem));
    QCOMPARE(Whole(restarted), expected);
    QVERIFY(restarted.State().Archive.Added().isEmpty());  // its documents stay in the store
    QVERIFY(FBoxes->Errors.isEmpty());
}

// A register saved in one file, by the default model of then, is the default register now.
void TestLegacyImport::stateSavedInOneFileIsImported()
{
    EV::Write(FFile, R"({"format": 1, "model": "fs-new", "clockOffsetMs": 0, "fnLife": 3, "registrations": 1,
                       "inn": "7700000000", "rnm": "0000000001045587", "taxType": 1, "registrationDocument": 1,
                       "firstUnsent": 0, "nonClearable": ["0", "0", "0", "0"], "cash": {}, "operations": {},
                       "archive": [{"number": 1, "type": 1, "time": "2026-12-14T07:31:39.000", "summ": "0",
                                    "sign": 1059653442, "tlv": "GAQLAI6OjiCQrqyg6Kqg"}]})");
    UseSavedRegister(FFile);
    {
        TTarvin driver;
        Ok(driver.FNGetStatus());
        QCOMPARE(driver.FNLifeState(), 3);
        QCOMPARE(driver.DocumentNumber(), 1);
        Ok(driver.OpenSession());
    }
    QCOMPARE(StoredValue(FFile, QStringLiteral("model")).toString(), QStringLiteral("fs-net"));  // the default register's own
    Emulator().Reset();
    UseSavedRegister(FFile);
    TTarvin driver;
    Ok(driver.FNGetStatus());
    QCOMPARE(driver.DocumentNumber(), 2);
    driver.DocumentNumber = 1;
    Ok(driver.FNFindDocument());
    QCOMPARE(driver.DocumentType(), 1);
    QCOMPARE(driver.FiscalSign(), 1059653442);
    QCoreApplication::processEvents();
    QVERIFY(FBoxes->Errors.isEmpty());
}

// A state file written while the write's number stood under "serial", beside the factory number's key:
// its journal still counts, and the factory number comes from what the storage's table kept of it.
void TestLegacyImport::fileWithTheWriteNumberUnderSerialImportsItsFactoryNumber()
{
    TEmulatedRegister device(ImportedSerial, {});
    device.State().SerialNumber = QStringLiteral("0000000077");
    device.ShowFactoryNumber();
    QJsonObject older = EV::StateFile(device);
    older.remove("file");
    older.insert("serial", 137);
    EV::Write(FFile, QJsonDocument(older).toJson());
    EV::Write(EV::JournalPath(FFile), EV::JournalLine(137, {{"operator", 7}}));

    TEmulatedRegister imported(ImportedSerial, {});
    imported.SetStatePath(FFile);
    QCOMPARE(imported.LinkOpened(), 0);
    QCOMPARE(imported.State().SerialNumber, QStringLiteral("0000000077"));
    QCOMPARE(imported.State().OperatorNumber, 7);
    imported.LinkClosed();
    QCOMPARE(StoredValue(FFile, QStringLiteral("serial")).toString(), QStringLiteral("0000000077"));
}

void TestLegacyImport::unreadableFilesAreSetAsideAndNothingImported_data()
{
    QTest::addColumn<QString>("file");  // the file changed: "state", "archive" or "journal"
    QTest::addColumn<TFileEdit>("edit");
    QTest::addColumn<int>("documents");  // those imported; -1: the files are set aside
    // The archive holds the registration, the shift's opening and a receipt, a line each.
    QTest::newRow("a state that is no JSON") << "state" << TFileEdit([](QByteArray) {
        return QByteArray(R"({"format": 1, "archive": [ {"number": )");
    }) << -1;
    QTest::newRow("a line's text changed") << "archive" << TFileEdit([](QByteArray a) {
        return a.replace(R"("type":2)", R"("type":3)");
    }) << -1;
    QTest::newRow("the last document torn") << "archive" << TFileEdit([](QByteArray a) { return a.chopped(10); }) << -1;
    QTest::newRow("a document lost") << "archive" << TFileEdit([](QByteArray a) {
        const QList<QByteArray> lines = a.split('\n');
        return lines[0] + '\n' + lines[2] + '\n';
    }) << -1;
    QTest::newRow("a document twice") << "archive" << TFileEdit([](QByteArray a) {
        const QList<QByteArray> lines = a.split('\n');
        return lines[0] + '\n' + lines[0] + '\n' + lines[2] + '\n';
    }) << -1;
    QTest::newRow("no archive file") << "archive" << TFileEdit([](QByteArray) { return QByteArray(); }) << -1;
    QTest::newRow("an archive without its state") << "state" << TFileEdit([](QByteArray) { return QByteArray(); }) << -1;
    // Killed between the archive's line and the journal's: that version went on without the document.
    QTest::newRow("a document past those the state counts") << "state" << TFileEdit([](QByteArray s) {
        return s.replace(R"("archiveDocuments": 3)", R"("archiveDocuments": 2)");
    }) << 2;
    QTest::newRow("two documents past those the state counts") << "state" << TFileEdit([](QByteArray s) {
        return s.replace(R"("archiveDocuments": 3)", R"("archiveDocuments": 1)");
    }) << -1;
    QTest::newRow("a journal damaged before its end") << "journal" << TFileEdit([](QByteArray) {
        return EV::JournalLine(1, {{"operator", 7}}).replace("operator", "Operator") + EV::JournalLine(1, {{"operator", 8}});
    }) << -1;
    QTest::newRow("a torn line past the documents counted")
        << "archive" << TFileEdit([](QByteArray a) { return a + a.left(40); }) << 3;
    QTest::newRow("an archive's end never written") << "archive" << TFileEdit([](QByteArray a) {
        return a + QByteArray(4096, '\0');
    }) << 3;
    QTest::newRow("a journal's end never written") << "journal" << TFileEdit([](QByteArray) {
        return EV::JournalLine(1, {{"operator", 7}}) + QByteArray(4096, '\0');
    }) << 3;
}

// Files that do not read back as the earlier version wrote them are all set aside, nothing imported, a
// box names them, and the register starts afresh; what that version passed over as never written
// (a torn end, an end of zeros a power cut left) is passed over here too.
void TestLegacyImport::unreadableFilesAreSetAsideAndNothingImported()
{
    QFETCH(QString, file);
    QFETCH(TFileEdit, edit);
    QFETCH(int, documents);
    KeepSoldRegister();
    const QString changed = file == "state" ? FFile : file == "archive" ? EV::ArchivePath(FFile) : EV::JournalPath(FFile);
    const QByteArray content = edit(ReadAll(changed));
    if (content.isNull())
        QVERIFY(QFile::remove(changed));
    else
        EV::Write(changed, content);
    const QByteArray savedState = ReadAll(FFile);
    const QByteArray savedArchive = ReadAll(EV::ArchivePath(FFile));
    const QByteArray savedJournal = ReadAll(EV::JournalPath(FFile));

    UseSavedRegister(FFile);
    QCoreApplication::processEvents();
    TTarvin driver;
    Ok(driver.FNGetStatus());
    if (documents >= 0) {
        QVERIFY(FBoxes->Errors.isEmpty());
        QCOMPARE(driver.DocumentNumber(), documents);
        QCOMPARE(Emulator().DefaultRegister()->State().OperatorNumber, file == "journal" ? 7 : 30);
        QCOMPARE(ReadAll(EV::ArchivePath(FFile) + QStringLiteral(".imported")), savedArchive);
        Ok(SellOneItem(driver));
        QCOMPARE(driver.DocumentNumber(), documents + 1);
        return;
    }
    QCOMPARE(FBoxes->Errors.size(), 1);
    QVERIFY2(FBoxes->Errors.first().contains(FFile), qPrintable(FBoxes->Errors.first()));
    // Nothing is lost: whichever file there was is kept aside as it was, and nothing was imported.
    QCOMPARE(ReadAll(FFile + QStringLiteral(".damaged")), savedState);
    QCOMPARE(ReadAll(EV::ArchivePath(FFile) + QStringLiteral(".damaged")), savedArchive);
    QCOMPARE(ReadAll(EV::JournalPath(FFile) + QStringLiteral(".damaged")), savedJournal);
    QCOMPARE(StoreDump(FFile), QStringList());
    QCOMPARE(driver.FNLifeState(), 1);
    QCOMPARE(driver.DocumentNumber(), 0);
}

void TestLegacyImport::savedNumbersOutOfRangeAreRefused_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("taken");
    QTest::newRow("largest fiscal sign") << "sign" << 4294967295.0 << true;
    QTest::newRow("fiscal sign past 32 bits") << "sign" << 1059653411542.0 << false;
    QTest::newRow("negative fiscal sign") << "sign" << -1.0 << false;
    QTest::newRow("fractional fiscal sign") << "sign" << 1.5 << false;
    QTest::newRow("clock years ahead") << "clockOffsetMs" << 3.2e11 << true;
    QTest::newRow("clock offset past exact numbers") << "clockOffsetMs" << 1e300 << false;
    QTest::newRow("every document sent") << "firstUnsent" << 1.0 << true;
    QTest::newRow("first unsent past the archive") << "firstUnsent" << 2.0 << false;
    QTest::newRow("eight-digit service password") << "scPassword" << 99999999.0 << true;
    QTest::newRow("service password past eight digits") << "scPassword" << 100000000.0 << false;
}

// A saved number that does not fit its field makes the files damaged; it is never cut to fit.
void TestLegacyImport::savedNumbersOutOfRangeAreRefused()
{
    QFETCH(QString, field);
    QFETCH(double, value);
    QFETCH(bool, taken);
    TEmulatedRegister device(ImportedSerial, {});
    device.State().Archive.append({1, 1, QDateTime(QDate(2026, 1, 1), QTime(12, 0)), {}, 7, 0, {}, 0, 0, {}});
    QJsonObject state = EV::StateFile(device);
    QJsonObject document = EV::DocumentJson(device.State().Archive.first());
    (field == u"sign" ? document : state).insert(field, value);
    EV::Write(FFile, QJsonDocument(state).toJson());
    EV::Write(EV::ArchivePath(FFile), EV::CheckedLine(QJsonDocument(document).toJson(QJsonDocument::Compact)));

    TEmulatedRegister read(ImportedSerial, {});
    QString problem;
    QCOMPARE(read.Load(FFile, problem), taken);
    if (!taken)
        return;
    state.remove("file");
    state.remove("archiveDocuments");
    state.remove("tables");
    QCOMPARE(read.State().ToJson(), state);
    QCOMPARE(read.State().Archive.first().FiscalSign, quint32(document.value("sign").toInteger()));
    QCOMPARE(read.State().TicketReceived(1), field == u"firstUnsent");
}

void TestLegacyImport::importThatCannotBeWrittenLeavesTheFilesAsTheyWere_data()
{
    QTest::addColumn<TDiskFault>("fault");
    QTest::addColumn<QStringList>("said");  // what the box says of it
    QTest::newRow("no room for the store") << TDiskFault([]() -> std::shared_ptr<void> {
        return std::make_shared<TFileSizeLimit>(0);
    }) << QStringList{QStringLiteral("на диске нет места: "), qt_error_string(EFBIG)};
    QTest::newRow("its log not folded in before the renames") << TDiskFault([]() -> std::shared_ptr<void> {
        return std::make_shared<TLogTruncateFault>();
    }) << QStringList{QStringLiteral("/register.db: disk I/O error")};
}

// The disk cannot take the store whole (too full for it, or its log cannot be folded into the database
// before the earlier files are renamed): the earlier version's files stay as they were, named as they
// were, no store is left beside them, the register is unavailable until the disk takes it, and then the
// import is made whole.
void TestLegacyImport::importThatCannotBeWrittenLeavesTheFilesAsTheyWere()
{
    QFETCH(TDiskFault, fault);
    QFETCH(QStringList, said);
    KeepSoldRegister();
    const QMap<QString, QByteArray> files = FolderContents(FDir->path());
    {
        const std::shared_ptr<void> failing = fault();
        UseSavedRegister(FFile);
        TTarvin driver;
        QCOMPARE(driver.FNGetStatus(), ResultCode::PortUnavailable);
        QCOMPARE(Emulator().DefaultRegister()->State().Archive.size(), 0);
    }
    QCoreApplication::processEvents();
    QCOMPARE(FBoxes->Errors.size(), 1);
    QVERIFY2(FBoxes->Errors.first().contains(TRegisterStore::DatabasePath(FFile)), qPrintable(FBoxes->Errors.first()));
    for (const QString &part : said)
        QVERIFY2(FBoxes->Errors.first().contains(part), qPrintable(FBoxes->Errors.first()));
    QMap<QString, QByteArray> after = FolderContents(FDir->path());
    after.remove(QFileInfo(TRegisterHold::PathBeside(FFile)).fileName());
    QCOMPARE(after, files);

    TTarvin driver;
    Ok(driver.FNGetStatus());
    QCOMPARE(driver.DocumentNumber(), 3);
    QCOMPARE(driver.FNLifeState(), 3);
    QVERIFY(QFile::exists(FFile + QStringLiteral(".imported")));
}

// Imported, but the earlier files cannot be renamed (the archive's new name is too long for the file
// system): they are left whole under their names, none renamed, and a box says so; the register works
// on the store from then on, and a restart imports nothing again.
void TestLegacyImport::importWhoseFilesCannotBeRenamedLeavesThemWhole()
{
    // "<name>.json.imported" fits in a file name, "<name>.archive.imported" does not.
    FFile = FDir->filePath(QString(240, u'r') + QStringLiteral(".json"));
    KeepSoldRegister();
    const QMap<QString, QByteArray> files = FolderContents(FDir->path());

    UseSavedRegister(FFile);
    TTarvin driver;
    Ok(driver.FNGetStatus());
    QCOMPARE(driver.DocumentNumber(), 3);
    QCoreApplication::processEvents();
    QCOMPARE(FBoxes->Errors.size(), 1);
    QVERIFY2(FBoxes->Errors.first().contains(EV::ArchivePath(FFile)) &&
                 FBoxes->Errors.first().contains(qt_error_string(ENAMETOOLONG)) &&
                 FBoxes->Errors.first().contains(QStringLiteral("оставлены как есть")),
             qPrintable(FBoxes->Errors.first()));
    QMap<QString, QByteArray> after = FolderContents(FDir->path());
    for (const QString &name : after.keys())
        if (!files.contains(name))
            after.remove(name);
    QCOMPARE(after, files);
    QVERIFY(!QFile::exists(FFile + QStringLiteral(".imported")));

    Ok(SellOneItem(driver));
    Emulator().Reset();
    UseSavedRegister(FFile);
    TTarvin restarted;
    Ok(restarted.FNGetStatus());
    QCOMPARE(restarted.DocumentNumber(), 4);
    QCoreApplication::processEvents();
    QCOMPARE(FBoxes->Errors.size(), 1);
}

REGISTER_TEST(TestLegacyImport)

#include "tst_LegacyImport.moc"
