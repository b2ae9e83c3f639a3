#include "ArchiveFile.h"
#include "CheckedLine.h"
#include "Clock.h"
#include "Emulator.h"
#include "EmulatorFixtures.h"
#include "FileSizeLimit.h"
#include "ReceiptSale.h"
#include "FakeMessageBoxes.h"
#include "MorvexLib_TLB.h"
#include "RegisterSteps.h"
#include "TableFields.h"
#include "StateJournal.h"
#include "TestRegistry.h"

#include <QCoreApplication>
#include <QDir>
#include <QRandomGenerator>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString Serial = QStringLiteral("0000000000012345");

// Every field of the register's lasting state set, none as a fresh register has it.
void SetEveryField(TEmulatedRegister &device)
{
    TRegisterState &s = device.State();
    s.SerialNumber = QStringLiteral("0000000077");
    s.ClockOffsetMs = 123456;
    s.OperatorNumber = 29;
    s.ComNumber = 7;
    for (TExchangeParams &params : s.Interfaces) {
        params.BaudRate = 3;
        params.Timeout = 250;
    }
    s.SessionOpen = true;
    s.SessionNumber = 4;
    s.ReceiptNumber = 2;
    s.CashRegisters[241] = Currency{1500};
    s.OperationRegisters[148] = 3;
    for (int i = 0; i < 4; ++i)
        s.NonClearable[i] = Currency{1000 * (i + 1)};
    TPaperLine line;
    line.Text = QStringLiteral("СУТОЧНЫЙ ОТЧЕТ");
    line.Font = 2;
    s.ZReportBuffer = {{line}};
    s.DocumentCounter = 17;
    s.FNLifeState = TRegisterState::LifeFiscal;
    s.FNSerial = QStringLiteral("9999078900054321");
    s.FNExpiry = QDate(2029, 3, 1);
    s.Registrations = 2;
    s.INN = QStringLiteral("7700000000");
    s.RegistrationNumber = QStringLiteral("0000000001045587");
    s.TaxType = 3;
    s.WorkMode = 2;
    s.RegistrationReasonCode = 4;
    s.RegistrationDocument = 1;
    TRegistration registration;
    registration.INN = s.INN;
    registration.DocumentNumber = 1;
    registration.DateTime = QDateTime(QDate(2026, 12, 1), QTime(9, 0));
    registration.FiscalSign = 4000000000u;
    s.RegistrationHistory = {registration};
    for (int number = 1; number <= 2; ++number) {
        TArchivedDocument document;
        document.Number = number;
        document.Type = number == 1 ? 1 : 3;
        document.DateTime = QDateTime(QDate(2026, 12, 1), QTime(9, number));
        document.Summ = Currency{10000 * number};
        document.FiscalSign = 7000 + number;
        document.Tlv = QByteArray::fromHex("180402006162");
        s.Archive.append(document);
    }
    s.FirstUnsent = 1;
    s.Archive[0].TicketReceived = true;
    s.Notifications = {TMarkingNotification{5, QDateTime(QDate(2026, 12, 1), QTime(9, 5)), QByteArray("\x01\x02\x03\x04\x05", 5)}};
    s.LastNotificationNumber = 6;
    s.OperatorLinkCut = true;
    TWare ware;
    ware.Price = Currency{25000};
    ware.Text = QStringLiteral("Хлеб");
    s.Wares.insert(12, ware);
    s.UserFont = QByteArray(300, '\x5a');
    s.PointPosition = false;
    s.SCPassword = 4321;
    s.AuthKey = QStringLiteral("00112233445566778899AABBCCDDEEFF");
    s.FiscalMemory.TaxPassword = 555;
    device.ShowFactoryNumber();
    QCOMPARE(device.Tables().Write(2, 1, 2, OleVariant(QStringLiteral("Старший кассир"))), 0);
}

// The state with its archive, whole: what a restart must give back.
QJsonObject Whole(TEmulatedRegister &device)
{
    QJsonObject json = device.State().ToJson();
    QJsonArray archive;
    for (const TArchivedDocument &document : device.State().Archive)
        archive.append(document.ToJson());
    json.insert("archive", archive);
    json.insert("tables", device.Tables().ToJson());
    return json;
}

// The bytes the register's saves write while a one-item receipt is made, each change flushed: the
// state file rewritten at each, and what the archive file grew by.
qint64 ReceiptBytes(TTarvin &driver, const QString &file)
{
    const QString archive = TArchiveFile::PathBeside(file);
    const qint64 archiveBefore = QFileInfo(archive).size();
    qint64 written = 0;
    auto call = [&](int code) {
        QCOMPARE(code, 0);
        QVERIFY(Emulator().DefaultRegister()->Flush());
        written += QFileInfo(file).size();
    };
    driver.CheckType = 0;
    call(driver.OpenCheck());
    driver.CheckType = 1;
    driver.Price = Currency::FromInt(100);
    driver.Quantity = 1;
    driver.Tax1 = 1;
    driver.PaymentTypeSign = 4;
    driver.PaymentItemSign = 1;
    driver.StringForPrinting = QStringLiteral("Товар");
    call(driver.FNOperation());
    driver.Summ1 = Currency::FromInt(100);
    driver.TaxType = 1;
    call(driver.FNCloseCheckEx());
    return written + QFileInfo(archive).size() - archiveBefore;
}

} // namespace

// The register's files under a long run of receipts.
class TestRegisterFiles : public QObject
{
    Q_OBJECT

private slots:
    void receiptSaveCostStaysWithTheArchiveGrowing();
    void everyFieldSurvivesARestart_data();
    void everyFieldSurvivesARestart();
    void fileWithTheWriteNumberUnderSerialReadsItsFactoryNumber();
    void aStartWritesNothingWhereNothingChanged();
    void damagedJournalKeepsTheDocumentsPastTheStateFile();
    void lineAfterATornTailIsKeptWhenTheStateCannotBeWritten();
};

// A receipt's save writes as much after hundreds of receipts as after a few, and the state saved
// then reads back whole.
void TestRegisterFiles::receiptSaveCostStaysWithTheArchiveGrowing()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("register.json"));
    TFakeMessageBoxes boxes;
    Emulator().Reset();
    RegisterEmulatedTarvin();
    UseSavedRegister(file);
    MakeRegisterFiscal(*Emulator().DefaultRegister());
    TTarvin driver;
    qint64 early = 0;
    qint64 late = 0;
    for (int receipt = 1; receipt <= 400; ++receipt) {
        const qint64 written = ReceiptBytes(driver, file);
        if (receipt == 10)
            early = written;
        late = written;
    }
    // A few digits more in the counters and sums, nothing of the earlier receipts (each of which
    // alone adds hundreds of bytes to the archive).
    QVERIFY2(late - early < early / 20, qPrintable(QStringLiteral("%1 then %2 bytes").arg(early).arg(late)));

    const QJsonObject saved = Emulator().DefaultRegister()->State().ToJson();
    const int documents = Emulator().DefaultRegister()->State().LastDocumentNumber();
    Emulator().Reset();
    UseSavedRegister(file);
    const TRegisterState &read = Emulator().DefaultRegister()->State();
    QCOMPARE(read.ToJson(), saved);
    QCOMPARE(read.Archive.size(), qsizetype(documents));
    QCOMPARE(read.Archive.last().Number, documents);
    QVERIFY(boxes.Errors.isEmpty());
    Emulator().Reset();
}

void TestRegisterFiles::everyFieldSurvivesARestart_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<bool>("folded");
    for (const TModelProfile &profile : ModelProfiles()) {
        QTest::addRow("%s, state file", qPrintable(profile.Key)) << profile.Key << true;
        QTest::addRow("%s, journal", qPrintable(profile.Key)) << profile.Key << false;
    }
}

// A state with every field set comes back whole after a restart, from the state file written whole
// and from the journal of a program killed before it wrote it.
void TestRegisterFiles::everyFieldSurvivesARestart()
{
    QFETCH(QString, model);
    QFETCH(bool, folded);
    const TModelProfile &profile = ModelProfile(model);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("register.json"));
    TFakeMessageBoxes boxes;
    SetTickFunction([] { return qint64(5000); });  // one moment: only the first change writes the state file
    TEmulatedRegister device(Serial, {}, profile);
    device.SetStatePath(file);
    const QJsonObject fresh = Whole(device);
    QCOMPARE(device.LinkOpened(), 0);
    QString problem;
    {
        QMutexLocker lock(&device.Lock());
        QVERIFY2(device.Keep(problem), qPrintable(problem));
        SetEveryField(device);
        QVERIFY2(folded ? device.Save(&problem) : device.Keep(problem), qPrintable(problem));
    }
    const QJsonObject saved = Whole(device);
    for (auto it = saved.begin(); it != saved.end(); ++it)
        if (it.key() != "format" && it.key() != "model")
            QVERIFY2(it.value() != fresh.value(it.key()), qPrintable(it.key() + QStringLiteral(" is not set")));
    // What a program killed now leaves.
    QTemporaryDir copy;
    for (const QString &name : QDir(dir.path()).entryList(QDir::Files))
        QVERIFY(QFile::copy(dir.filePath(name), copy.filePath(name)));
    SetTickFunction({});
    device.LinkClosed();

    TEmulatedRegister restarted(Serial, {}, profile);
    QVERIFY2(restarted.Load(copy.filePath(QStringLiteral("register.json")), problem), qPrintable(problem));
    QCOMPARE(Whole(restarted), saved);
    QVERIFY(boxes.Errors.isEmpty());
}

// A state file written while the write's number stood under "serial", beside the factory number's key:
// its journal still counts, and the factory number comes back from what the journal and the storage's
// table kept of it.
void TestRegisterFiles::fileWithTheWriteNumberUnderSerialReadsItsFactoryNumber()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("register.json"));
    TFakeMessageBoxes boxes;
    TEmulatedRegister device(Serial, {});
    device.SetStatePath(file);
    {
        QMutexLocker lock(&device.Lock());
        device.State().SerialNumber = QStringLiteral("0000000077");
        device.ShowFactoryNumber();
    }
    QVERIFY(device.Save());
    QJsonObject older = QJsonDocument::fromJson(ReadAll(file)).object();
    older.remove("file");
    older.insert("serial", 137);
    WriteAll(file, QJsonDocument(older).toJson());
    TEmulatedRegister restarted(Serial, {});
    QString problem;
    QVERIFY2(restarted.Load(file, problem), qPrintable(problem));
    QCOMPARE(restarted.State().SerialNumber, QStringLiteral("0000000077"));

    // A journal line made against that write.
    WriteAll(TStateJournal::PathBeside(file),
             CheckedLine::Make(R"({"base":137,"values":{"operator":7}})"));
    TEmulatedRegister journalled(Serial, {});
    QVERIFY2(journalled.Load(file, problem), qPrintable(problem));
    QCOMPARE(journalled.State().OperatorNumber, 7);
    QCOMPARE(journalled.State().SerialNumber, QStringLiteral("0000000077"));
}

// A program started on a fresh home folder writes nothing until the register changes.
void TestRegisterFiles::aStartWritesNothingWhereNothingChanged()
{
    QTemporaryDir dir;
    TFakeMessageBoxes boxes;
    Emulator().Reset();
    UseSavedRegister(dir.filePath(QStringLiteral("register.json")));
    TTarvin driver;
    Ok(driver.GetECRStatus());
    Ok(driver.Disconnect());
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList({"register.json.lock"}));
    Ok(WriteTableValue(driver, 2, 5, 2, OleVariant(QStringLiteral("Анна"))));
    QVERIFY(QFileInfo::exists(dir.filePath(QStringLiteral("register.json"))));
    Emulator().Reset();
}

// A journal damaged in its middle, not only torn at its end, is damage: the files are set aside with a
// message, and the documents the archive holds past the state file are never written over.
void TestRegisterFiles::damagedJournalKeepsTheDocumentsPastTheStateFile()
{
    QTemporaryDir dir;
    QTemporaryDir killed;
    const QString file = dir.filePath(QStringLiteral("register.json"));
    const QString copied = killed.filePath(QStringLiteral("register.json"));
    TFakeMessageBoxes boxes;
    SaveFiscalRegister(file);
    SetTickFunction([] { return qint64(5000); });  // one moment: only the first change writes the state file
    {
        TTarvin driver;
        for (int receipt = 0; receipt < 3; ++receipt)
            Ok(SellOneItem(driver));
        CopyFiles(dir.path(), killed.path());
    }
    SetTickFunction({});
    Emulator().Reset();
    const QByteArray archive = ReadAll(TArchiveFile::PathBeside(copied));
    QVERIFY(QJsonDocument::fromJson(ReadAll(copied)).object().value("archiveDocuments").toInt() < 4);
    QByteArray garbage;
    QRandomGenerator random(50);
    for (int i = 0; i < 5000; ++i)
        garbage += char(random.bounded(256));
    WriteAll(TStateJournal::PathBeside(copied), garbage);

    UseSavedRegister(copied);
    TTarvin driver;
    Ok(driver.GetECRStatus());
    QCoreApplication::processEvents();
    QCOMPARE(ReadAll(TArchiveFile::PathBeside(copied) + QStringLiteral(".damaged")), archive);
    QCOMPARE(ReadAll(TStateJournal::PathBeside(copied) + QStringLiteral(".damaged")), garbage);
    QCOMPARE(boxes.Errors.size(), 1);
    QVERIFY2(boxes.Errors.first().contains(TStateJournal::PathBeside(copied))
                 && boxes.Errors.first().contains(TArchiveFile::PathBeside(copied) + QStringLiteral(".damaged")),
             qPrintable(boxes.Errors.first()));
    Emulator().Reset();
}

// A journal torn at its end by a program killed while writing, and a state file that cannot be written
// (the write that would have emptied the journal fails): the next change the register confirms is a
// line of its own, and is there after the next restart.
void TestRegisterFiles::lineAfterATornTailIsKeptWhenTheStateCannotBeWritten()
{
    QTemporaryDir dir;
    QTemporaryDir killed;
    const QString file = dir.filePath(QStringLiteral("register.json"));
    TFakeMessageBoxes boxes;
    SaveFiscalRegister(file, [](TRegisterState &state) {
        state.UserFont = QByteArray(TRegisterState::LargestUserFont, '\x5a');  // a large state file
    });
    {
        TTarvin driver;
        Ok(SellOneItem(driver));
    }
    Emulator().Reset();
    QFile journal(TStateJournal::PathBeside(file));
    QVERIFY(journal.open(QIODevice::Append));
    journal.write(R"({"base":1,"values":{"operat)");
    journal.close();

    UseSavedRegister(file);
    {
        TFileSizeLimit limit(QFileInfo(file).size() / 2);
        TTarvin driver;
        Ok(driver.FNCloseSession());
    }
    CopyFiles(dir.path(), killed.path());
    Emulator().Reset();
    TEmulatedRegister restarted(Serial, {});
    QString problem;
    QVERIFY2(restarted.Load(killed.filePath(QStringLiteral("register.json")), problem), qPrintable(problem));
    QVERIFY(!restarted.State().SessionOpen);
    QCOMPARE(restarted.State().SessionNumber, 1);
}

REGISTER_TEST(TestRegisterFiles)

#include "tst_RegisterFiles.moc"
