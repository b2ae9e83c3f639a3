#include "ArchiveFile.h"
#include "Clock.h"
#include "Emulator.h"
#include "EmulatorFixtures.h"
#include "FakeMessageBoxes.h"
#include "ReceiptSale.h"
#include "RegisterSteps.h"
#include "ResultCodes.h"
#include "StateJournal.h"
#include "TestRegistry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <sys/stat.h>

namespace {

namespace R = ResultCode;

// The files a program leaves of the register, read as they are.
struct TSavedFiles
{
    explicit TSavedFiles(const QString &file)
        : State(ReadAll(file)), Archive(ReadAll(TArchiveFile::PathBeside(file))),
          Journal(ReadAll(TStateJournal::PathBeside(file)))
    {
    }
    bool operator==(const TSavedFiles &) const = default;

    QByteArray State;
    QByteArray Archive;
    QByteArray Journal;
};

// Another program's register on the same files: an emulator of its own, as in another process.
std::unique_ptr<TEmulatedRegister> OtherProgram(const QString &file)
{
    auto device = std::make_unique<TEmulatedRegister>(QStringLiteral("0000000000012345"), QList<TConnectionAddress>{});
    device->SetStatePath(file);
    return device;
}

// The state's sums and counters agree with the receipts in its archive: every receipt of the open
// shift counted, and every sale in the income total.
void StateAgreesWithArchive(const TRegisterState &state)
{
    int receipts = 0;
    qint64 income = 0;
    for (qsizetype i = 0; i < state.Archive.size(); ++i) {
        const TArchivedDocument &document = state.Archive[i];
        QCOMPARE(document.Number, int(i) + 1);
        if (document.Type == 2)
            receipts = 0;
        if (document.Type == 3) {
            ++receipts;
            income += document.Summ.Value;
        }
    }
    QCOMPARE(state.ReceiptNumber, receipts);
    QCOMPARE(state.NonClearable[0].Value, income);
}

} // namespace

// One program at a time holds the saved register; what it confirmed is in the files whatever happens
// to the program, and what it could not keep it says.
class TestRegisterHold : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void twoProgramsTakeTurnsAndLoseNothing();
    void confirmedDocumentsAreInTheFilesAtOnce();
    void changeThatCannotBeKeptAnswersItsOwnError();
    void unreadableStateIsLeftAloneAndTheRegisterUnavailable_data();
    void unreadableStateIsLeftAloneAndTheRegisterUnavailable();
    void everyDamagedStateSetAsideIsKept();

private:
    std::unique_ptr<QTemporaryDir> FDir;
    QString FFile;
    std::unique_ptr<TFakeMessageBoxes> FBoxes;
};

void TestRegisterHold::init()
{
    FDir = std::make_unique<QTemporaryDir>();
    FFile = FDir->filePath(QStringLiteral("register.json"));
    FBoxes = std::make_unique<TFakeMessageBoxes>();
    Emulator().Reset();
    RegisterEmulatedTarvin();
    UseSavedRegister(FFile);
    const auto device = Emulator().DefaultRegister();
    QMutexLocker lock(&device->Lock());
    MakeRegisterFiscal(*device);
    QVERIFY(device->Save());
}

void TestRegisterHold::cleanup()
{
    Emulator().Reset();
    QCoreApplication::processEvents();
    FBoxes.reset();
    FDir.reset();
}

// The bench sells while the wizard waits for the register, then the wizard has it and the bench
// waits: each sees what the other did, no number is given twice, and nothing is lost at a restart.
void TestRegisterHold::twoProgramsTakeTurnsAndLoseNothing()
{
    TTarvin bench;
    Ok(SellOneItem(bench));
    Ok(SellOneItem(bench));
    const int benchLast = bench.DocumentNumber();

    const auto wizard = OtherProgram(FFile);
    const TSavedFiles before(FFile);
    QCOMPARE(wizard->LinkOpened(), R::PortBusy);
    QVERIFY(TSavedFiles(FFile) == before);
    QVERIFY(wizard->HeldElsewhere());

    Ok(bench.Disconnect());
    QCOMPARE(wizard->LinkOpened(), 0);
    QCOMPARE(wizard->State().LastDocumentNumber(), benchLast);
    QCOMPARE(bench.GetECRStatus(), R::PortBusy);
    QCOMPARE(bench.ResultCodeDescription(), QStringLiteral("Порт занят другим приложением"));
    {
        // The wizard's report, kept as a command keeps it.
        QMutexLocker lock(&wizard->Lock());
        TArchivedDocument report;
        report.Type = 21;
        report.Number = wizard->State().LastDocumentNumber() + 1;
        report.DateTime = QDateTime(QDate(2026, 12, 15), QTime(10, 0));
        wizard->State().Archive.append(report);
        QString problem;
        QVERIFY2(wizard->Keep(problem), qPrintable(problem));
    }
    wizard->LinkClosed();

    Ok(SellOneItem(bench));
    QCOMPARE(bench.DocumentNumber(), benchLast + 2);
    Ok(SellOneItem(bench));
    Emulator().Reset();  // the bench ends
    UseSavedRegister(FFile);
    const TRegisterState &read = Emulator().DefaultRegister()->State();
    QCOMPARE(read.LastDocumentNumber(), benchLast + 3);
    QCOMPARE(read.Archive[benchLast].Type, 21);
    StateAgreesWithArchive(read);
    QCoreApplication::processEvents();
    QVERIFY(FBoxes->Errors.isEmpty());
}

// Receipts sold within the state file's interval are not in it yet: what a process killed then leaves
// (the files copied at that moment) holds each of them all the same, its counters and sums with them.
void TestRegisterHold::confirmedDocumentsAreInTheFilesAtOnce()
{
    SetTickFunction([] { return qint64(5000); });  // one moment: every write after the first deferred
    TTarvin driver;
    for (int receipt = 0; receipt < 3; ++receipt)
        Ok(SellOneItem(driver));
    const int last = driver.DocumentNumber();
    QTemporaryDir copy;
    for (const QString &path : {FFile, TArchiveFile::PathBeside(FFile), TStateJournal::PathBeside(FFile)})
        QVERIFY(QFile::copy(path, copy.filePath(QFileInfo(path).fileName())));
    SetTickFunction({});
    QVERIFY(QJsonDocument::fromJson(ReadAll(FFile)).object().value("archiveDocuments").toInt() < last);

    TEmulatedRegister restarted(QStringLiteral("0000000000012345"), {});
    QString problem;
    QVERIFY2(restarted.Load(copy.filePath(QStringLiteral("register.json")), problem), qPrintable(problem));
    QCOMPARE(restarted.State().LastDocumentNumber(), last);
    StateAgreesWithArchive(restarted.State());
}

// A file that cannot be written: every change answers an error of its own naming it and the reason,
// the box comes once, and once the file can be written again changes are kept and answered as done.
void TestRegisterHold::changeThatCannotBeKeptAnswersItsOwnError()
{
    const QString archive = TArchiveFile::PathBeside(FFile);
    TTarvin driver;
    Ok(driver.GetECRStatus());
    QVERIFY(QFile::remove(archive));
    QVERIFY(QDir().mkdir(archive));
    QCOMPARE(SellOneItem(driver), R::StateNotKept);
    QVERIFY2(driver.ResultCodeDescription().startsWith(QStringLiteral("Состояние ККТ не сохранено в ") + archive),
             qPrintable(driver.ResultCodeDescription()));
    QCOMPARE(SellOneItem(driver), R::StateNotKept);
    QCoreApplication::processEvents();
    QCOMPARE(FBoxes->Errors.size(), 1);
    QVERIFY(FBoxes->Errors.first().contains(archive));

    // The receipt refused is not there: the next one takes its number.
    QVERIFY(QDir().rmdir(archive));
    Ok(SellOneItem(driver));
    QCOMPARE(driver.DocumentNumber(), 2);  // the shift's opening, then the receipt
    Emulator().Reset();
    UseSavedRegister(FFile);
    QCOMPARE(Emulator().DefaultRegister()->State().LastDocumentNumber(), 2);
    QCoreApplication::processEvents();
    QCOMPARE(FBoxes->Errors.size(), 1);
}

void TestRegisterHold::unreadableStateIsLeftAloneAndTheRegisterUnavailable_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("a FIFO") << "fifo";
    QTest::newRow("a link to itself") << "loop";
    QTest::newRow("a folder") << "folder";
}

// A state the program cannot read is no damaged state: nothing is moved or written, a box names the
// file and why, and the register is unavailable until the file can be read, then is as it was saved.
void TestRegisterHold::unreadableStateIsLeftAloneAndTheRegisterUnavailable()
{
    QFETCH(QString, kind);
    {
        TTarvin driver;
        Ok(SellOneItem(driver));
    }
    const QByteArray saved = ReadAll(FFile);
    Emulator().Reset();
    QVERIFY(QFile::remove(FFile));
    if (kind == "fifo")
        QCOMPARE(::mkfifo(QFile::encodeName(FFile).constData(), 0644), 0);
    else if (kind == "loop")
        QVERIFY(QFile::link(FFile, FFile));
    else
        QVERIFY(QDir().mkdir(FFile));
    const QStringList files = QDir(FDir->path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);

    UseSavedRegister(FFile);
    TTarvin driver;
    QCOMPARE(driver.GetECRStatus(), R::PortUnavailable);
    QCOMPARE(driver.ResultCodeDescription(), QStringLiteral("Порт недоступен"));
    QCOMPARE(driver.GetECRStatus(), R::PortUnavailable);
    QCoreApplication::processEvents();
    QCOMPARE(FBoxes->Errors.size(), 1);
    QVERIFY2(FBoxes->Errors.first().contains(FFile), qPrintable(FBoxes->Errors.first()));
    QCOMPARE(QDir(FDir->path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot), files);

    QVERIFY(kind == "folder" ? QDir().rmdir(FFile) : QFile::remove(FFile));
    WriteAll(FFile, saved);
    Ok(driver.FNGetStatus());
    QCOMPARE(driver.FNLifeState(), 3);
    QCOMPARE(driver.DocumentNumber(), 2);  // the shift's opening, then the receipt
}

// Each damaged state found is set aside under a name of its own: the copies of earlier starts stay.
void TestRegisterHold::everyDamagedStateSetAsideIsKept()
{
    Emulator().Reset();
    const QByteArray first = "{\"format\": 2, ";
    const QByteArray second = "not a state";
    WriteAll(FFile, first);
    UseSavedRegister(FFile);
    Emulator().Reset();
    WriteAll(FFile, second);
    UseSavedRegister(FFile);
    QCoreApplication::processEvents();
    QCOMPARE(ReadAll(FFile + QStringLiteral(".damaged")), first);
    QCOMPARE(ReadAll(FFile + QStringLiteral(".damaged.2")), second);
    QCOMPARE(FBoxes->Errors.size(), 2);
    QVERIFY(FBoxes->Errors.last().contains(FFile + QStringLiteral(".damaged.2")));
}

REGISTER_TEST(TestRegisterHold)

// A program selling receipts killed at random moments, 30 times over: after each, every document whose
// close it saw answered 0 is in the archive, numbered without a gap or a double, and the state agrees.
class TestRegisterKill : public QObject
{
    Q_OBJECT

private slots:
    void killedSellerLosesNoConfirmedDocument();
};

void TestRegisterKill::killedSellerLosesNoConfirmedDocument()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("register.json"));
    TFakeMessageBoxes boxes;
    Emulator().Reset();
    UseSavedRegister(file);
    {
        const auto device = Emulator().DefaultRegister();
        QMutexLocker lock(&device->Lock());
        MakeRegisterFiscal(*device);
        QVERIFY(device->Save());
    }
    Emulator().Reset();

    const QString seller = QCoreApplication::applicationDirPath() + QStringLiteral("/receipt_seller");
    int confirmed = 0;
    for (int round = 0; round < 30; ++round) {
        QProcess process;
        process.start(seller, {file});
        QVERIFY2(process.waitForReadyRead(10000), qPrintable(process.readAllStandardError()));
        QThread::msleep(QRandomGenerator::global()->bounded(200));
        process.kill();
        QVERIFY(process.waitForFinished(10000));
        const QList<QByteArray> lines = process.readAllStandardOutput().split('\n');
        for (const QByteArray &line : lines)
            if (!line.isEmpty())
                confirmed = std::max(confirmed, line.toInt());
        QVERIFY2(process.readAllStandardError().isEmpty(), "the seller was refused");

        TEmulatedRegister restarted(QStringLiteral("0000000000012345"), {});
        QString problem;
        QVERIFY2(restarted.Load(file, problem), qPrintable(problem));
        QVERIFY2(restarted.State().LastDocumentNumber() >= confirmed,
                 qPrintable(QStringLiteral("round %1: %2 of %3").arg(round).arg(restarted.State().LastDocumentNumber()).arg(confirmed)));
        StateAgreesWithArchive(restarted.State());
        if (QTest::currentTestFailed())
            return;
    }
    QVERIFY(boxes.Errors.isEmpty());
}

REGISTER_TEST(TestRegisterKill)

#include "tst_RegisterHold.moc"
