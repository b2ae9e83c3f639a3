#include "Emulator.h"
#include "EmulatorFixtures.h"
#include "FakeMessageBoxes.h"
#include "FileSizeLimit.h"
#include "ReceiptSale.h"
#include "RegisterSteps.h"
#include "ResultCodes.h"
#include "RegisterHold.h"
#include "TableFields.h"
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

#include <atomic>
#include <thread>

#include <cerrno>
#include <sys/stat.h>

namespace {

namespace R = ResultCode;

// Another program's register on the same files: an emulator of its own, as in another process.
std::unique_ptr<TEmulatedRegister> OtherProgram(const QString &file)
{
    auto device = std::make_unique<TEmulatedRegister>(QStringLiteral("0000000000012345"), QList<TConnectionAddress>{});
    device->SetStatePath(file);
    return device;
}

// What another program keeps while this one has let the register go.
enum class TKeptElsewhere { Report, TableValue, NewStore };

// A change made by a command of `device` (held), kept as the command keeps it.
void KeepChange(TEmulatedRegister &device, const std::function<void(TEmulatedRegister &)> &change)
{
    QMutexLocker lock(&device.Lock());
    const auto before = device.Before();
    change(device);
    QString problem;
    QVERIFY2(device.Keep(before, problem), qPrintable(problem));
}

} // namespace

Q_DECLARE_METATYPE(TKeptElsewhere)

// One program at a time holds the saved register; what it confirmed is in the files whatever happens
// to the program, and what it could not keep it says.
class TestRegisterHold : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void twoProgramsTakeTurnsAndLoseNothing();
    void idleHolderReadsWhatAnotherProgramKeptSince_data();
    void idleHolderReadsWhatAnotherProgramKeptSince();
    void holderReadsWhatAnotherProgramKeptInEachHold();
    void confirmedDocumentsAreInTheStoreAtOnce();
    void changeThatCannotBeKeptAnswersItsOwnError();
    void lookingWhetherHeldTakesNoHold();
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
    SaveFiscalRegister(FFile);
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
    const QStringList before = StoreDump(FFile);
    QCOMPARE(wizard->LinkOpened(), R::PortBusy);
    QCOMPARE(StoreDump(FFile), before);
    QVERIFY(wizard->HeldElsewhere());

    Ok(bench.Disconnect());
    QCOMPARE(wizard->LinkOpened(), 0);
    QCOMPARE(wizard->State().LastDocumentNumber(), benchLast);
    QCOMPARE(bench.GetECRStatus(), R::PortBusy);
    QCOMPARE(bench.ResultCodeDescription(), QStringLiteral("Порт занят другим приложением"));
    {
        // The wizard's report, kept as a command keeps it.
        QMutexLocker lock(&wizard->Lock());
        const auto before = wizard->Before();
        TArchivedDocument report;
        report.Type = 21;
        report.Number = wizard->State().LastDocumentNumber() + 1;
        report.DateTime = QDateTime(QDate(2026, 12, 15), QTime(10, 0));
        wizard->State().Archive.append(report);
        QString problem;
        QVERIFY2(wizard->Keep(before, problem), qPrintable(problem));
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

void TestRegisterHold::idleHolderReadsWhatAnotherProgramKeptSince_data()
{
    QTest::addColumn<TKeptElsewhere>("kept");
    QTest::addColumn<int>("documentNumber");
    QTest::addColumn<int>("lifeState");
    QTest::addColumn<QString>("cashier");
    QTest::newRow("a document") << TKeptElsewhere::Report << 1 << 3 << "Кассир 5";
    QTest::newRow("a table's value, no document") << TKeptElsewhere::TableValue << 0 << 3 << "Анна";
    QTest::newRow("a store made anew, as many commits") << TKeptElsewhere::NewStore << 0 << 1 << "Кассир 5";
}

// A program that took the register and changed nothing lets it go; another program keeps a change; the
// first takes it again and reads it afresh, whatever the change: it never answers from what it read
// before.
void TestRegisterHold::idleHolderReadsWhatAnotherProgramKeptSince()
{
    QFETCH(TKeptElsewhere, kept);
    QFETCH(int, documentNumber);
    QFETCH(int, lifeState);
    QFETCH(QString, cashier);
    TTarvin bench;
    const QStringList left = StoreDump(FFile);
    Ok(bench.FNGetStatus());
    QCOMPARE(bench.FNLifeState(), 3);
    Ok(bench.Disconnect());
    QCOMPARE(StoreDump(FFile), left);

    const QJsonValue commits = StoredValue(FFile, QStringLiteral("commits"));
    if (kept == TKeptElsewhere::NewStore) {
        for (const char *suffix : {"", "-wal", "-shm"})
            QFile::remove(TRegisterStore::DatabasePath(FFile) + QLatin1String(suffix));
        // A register fresh from the factory, plugged in where this one is.
        TEmulatedRegister fresh(QStringLiteral("0000000000012345"), Emulator().DefaultRegister()->Addresses());
        fresh.SetStatePath(FFile);
        QVERIFY(fresh.Save());
        QCOMPARE(StoredValue(FFile, QStringLiteral("commits")), commits);
    } else {
        const auto wizard = OtherProgram(FFile);
        QCOMPARE(wizard->LinkOpened(), 0);
        KeepChange(*wizard, [kept](TEmulatedRegister &device) {
            if (kept == TKeptElsewhere::TableValue) {
                QCOMPARE(device.WriteField(2, 5, 2, OleVariant(QStringLiteral("Анна"))), 0);
                return;
            }
            TArchivedDocument report;
            report.Type = 21;
            report.Number = device.State().LastDocumentNumber() + 1;
            report.DateTime = QDateTime(QDate(2026, 12, 15), QTime(10, 0));
            device.State().Archive.append(report);
        });
        wizard->LinkClosed();
        QVERIFY(StoreDump(FFile) != left);
    }

    Ok(bench.FNGetStatus());
    QCOMPARE(bench.DocumentNumber(), documentNumber);
    QCOMPARE(bench.FNLifeState(), lifeState);
    bench.TableNumber = 2;
    bench.RowNumber = 5;
    bench.FieldNumber = 2;
    Ok(bench.ReadTable());
    QCOMPARE(bench.ValueOfFieldString(), cashier);
}

// Another program keeps two changes in one hold, and one more in a later hold; this program, which
// read the store between them, reads it afresh each time it takes it.
void TestRegisterHold::holderReadsWhatAnotherProgramKeptInEachHold()
{
    TTarvin bench;
    const auto cashier = [&bench] {
        Ok(bench.FNGetStatus());
        bench.TableNumber = 2;
        bench.RowNumber = 5;
        bench.FieldNumber = 2;
        Ok(bench.ReadTable());
        Ok(bench.Disconnect());
        return bench.ValueOfFieldString();
    };
    const auto wizard = OtherProgram(FFile);
    const auto keepCashiers = [&wizard](const QStringList &names) {
        QCOMPARE(wizard->LinkOpened(), 0);
        for (const QString &name : names)
            KeepChange(*wizard, [name](TEmulatedRegister &device) {
                QCOMPARE(device.WriteField(2, 5, 2, OleVariant(name)), 0);
            });
        wizard->LinkClosed();
    };
    QCOMPARE(cashier(), QStringLiteral("Кассир 5"));
    keepCashiers({QStringLiteral("Анна"), QStringLiteral("Борис")});
    QCOMPARE(cashier(), QStringLiteral("Борис"));
    keepCashiers({QStringLiteral("Вера")});
    QCOMPARE(cashier(), QStringLiteral("Вера"));
}

// Each receipt is in the store once it is answered: what a process killed then leaves (the files
// copied at that moment) holds each of them, its counters and sums with them.
void TestRegisterHold::confirmedDocumentsAreInTheStoreAtOnce()
{
    TTarvin driver;
    for (int receipt = 0; receipt < 3; ++receipt)
        Ok(SellOneItem(driver));
    const int last = driver.DocumentNumber();
    QTemporaryDir copy;
    CopyFiles(FDir->path(), copy.path());

    TEmulatedRegister restarted(QStringLiteral("0000000000012345"), {});
    QString problem;
    QVERIFY2(restarted.Load(copy.filePath(QStringLiteral("register.json")), problem), qPrintable(problem));
    QCOMPARE(restarted.State().LastDocumentNumber(), last);
    StateAgreesWithArchive(restarted.State());
}

// A store that refuses a change: the command answers an error of its own naming the store and the
// reason, and the register is as it was before it, its receipt still open; once the store takes
// changes again, the receipt closes as if the refusal never came.
void TestRegisterHold::changeThatCannotBeKeptAnswersItsOwnError()
{
    TTarvin driver;
    Ok(SellOneItem(driver));
    driver.CheckType = 1;
    driver.Price = Currency::FromInt(100);
    driver.Quantity = 1;
    driver.Tax1 = 1;
    driver.StringForPrinting = QStringLiteral("Товар");
    Ok(driver.FNOperation());
    const QStringList kept = StoreDump(FFile);
    driver.Summ1 = Currency::FromInt(100);
    driver.TaxType = 1;
    {
        TFileSizeLimit full(0);
        QCOMPARE(driver.FNCloseCheckEx(), R::StateNotKept);
        QVERIFY2(driver.ResultCodeDescription().startsWith(QStringLiteral("Состояние ККТ не сохранено в %1: ")
                                                               .arg(TRegisterStore::DatabasePath(FFile)))
                     && driver.ResultCodeDescription().contains(qt_error_string(EFBIG)),
                 qPrintable(driver.ResultCodeDescription()));
        QCOMPARE(driver.FNCloseCheckEx(), R::StateNotKept);
    }
    QCOMPARE(StoreDump(FFile), kept);
    QCoreApplication::processEvents();
    QCOMPARE(FBoxes->Errors.size(), 1);
    QVERIFY(FBoxes->Errors.first().contains(TRegisterStore::DatabasePath(FFile)));
    Ok(driver.CheckSubTotal());
    QCOMPARE(driver.Summ1(), Currency::FromInt(100));

    driver.Summ1 = Currency::FromInt(100);
    Ok(driver.FNCloseCheckEx());
    QCOMPARE(driver.DocumentNumber(), 3);  // the shift's opening, the first receipt, then this one
    Emulator().Reset();
    UseSavedRegister(FFile);
    const TRegisterState &read = Emulator().DefaultRegister()->State();
    QCOMPARE(read.LastDocumentNumber(), 3);
    QCOMPARE(read.Archive.last().Summ.Value, Currency::FromInt(100).Value);
    StateAgreesWithArchive(read);
}

// Looking whether another program holds the register takes nothing: a program opening its link at that
// instant is never refused.
void TestRegisterHold::lookingWhetherHeldTakesNoHold()
{
    std::atomic<bool> looking{true};
    std::thread other([&] {
        while (looking)
            TRegisterHold::HeldElsewhere(FFile);
    });
    int refused = 0;
    for (int i = 0; i < 20000; ++i) {
        TRegisterHold hold;
        QString problem;
        if (hold.Take(FFile, problem) != 0)
            ++refused;
    }
    looking = false;
    other.join();
    QCOMPARE(refused, 0);
}

void TestRegisterHold::unreadableStateIsLeftAloneAndTheRegisterUnavailable_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("a FIFO") << "fifo";
    QTest::newRow("a link to itself") << "loop";
    QTest::newRow("a folder") << "folder";
    QTest::newRow("a later version's store") << "later";
}

// A store the program cannot read is no damaged store: nothing is moved or written, a box names it
// and why, and the register is unavailable until it can be read, then is as it was kept.
void TestRegisterHold::unreadableStateIsLeftAloneAndTheRegisterUnavailable()
{
    QFETCH(QString, kind);
    {
        TTarvin driver;
        Ok(SellOneItem(driver));
    }
    Emulator().Reset();
    const QString database = TRegisterStore::DatabasePath(FFile);
    const QString kept = database + QStringLiteral(".kept");
    QVERIFY(QFile::rename(database, kept));
    if (kind == "fifo")
        QCOMPARE(::mkfifo(QFile::encodeName(database).constData(), 0644), 0);
    else if (kind == "loop")
        QVERIFY(QFile::link(database, database));
    else if (kind == "folder")
        QVERIFY(QDir().mkdir(database));
    else {
        QVERIFY(QFile::copy(kept, database));
        TSqlite db;
        QString problem;
        QVERIFY(db.Open(database, false, problem) && db.Exec("PRAGMA user_version = 9", problem));
    }
    const QStringList files = QDir(FDir->path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);

    UseSavedRegister(FFile);
    TTarvin driver;
    QCOMPARE(driver.GetECRStatus(), R::PortUnavailable);
    QCOMPARE(driver.ResultCodeDescription(), QStringLiteral("Порт недоступен"));
    QCOMPARE(driver.GetECRStatus(), R::PortUnavailable);
    QCoreApplication::processEvents();
    QCOMPARE(FBoxes->Errors.size(), 1);
    QVERIFY2(FBoxes->Errors.first().startsWith(QStringLiteral("Состояние эмулятора ККТ не читается (%1): ").arg(database)),
             qPrintable(FBoxes->Errors.first()));
    QCOMPARE(QDir(FDir->path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot), files);

    QVERIFY(kind == "folder" ? QDir().rmdir(database) : QFile::remove(database));
    QVERIFY(QFile::rename(kept, database));
    Ok(driver.FNGetStatus());
    QCOMPARE(driver.FNLifeState(), 3);
    QCOMPARE(driver.DocumentNumber(), 2);  // the shift's opening, then the receipt
}

// Each damaged store found is set aside under a name of its own: the copies of earlier starts stay.
void TestRegisterHold::everyDamagedStateSetAsideIsKept()
{
    Emulator().Reset();
    const QString database = TRegisterStore::DatabasePath(FFile);
    const QByteArray first = QByteArray(4096, 'x');
    const QByteArray second = "not a store";
    WriteAll(database, first);
    UseSavedRegister(FFile);
    Emulator().Reset();
    WriteAll(database, second);
    UseSavedRegister(FFile);
    QCoreApplication::processEvents();
    QCOMPARE(ReadAll(database + QStringLiteral(".damaged")), first);
    QCOMPARE(ReadAll(database + QStringLiteral(".damaged.2")), second);
    QCOMPARE(FBoxes->Errors.size(), 2);
    QVERIFY(FBoxes->Errors.last().contains(database + QStringLiteral(".damaged.2")));
}

REGISTER_TEST(TestRegisterHold)

// A program selling receipts killed at random moments, 30 times over: after each, every document whose
// close it saw answered 0 is in the archive, numbered without a gap or a double, and the state agrees.
class TestRegisterKill : public QObject
{
    Q_OBJECT

private slots:
    void killedSellerLosesNoConfirmedDocument();
    void takeOverReadsAgainWhatItLookedAtWithoutTheHold();
};

void TestRegisterKill::killedSellerLosesNoConfirmedDocument()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("register.json"));
    TFakeMessageBoxes boxes;
    SaveFiscalRegister(file);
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

// A program starts while another holds the register and sells: it only looks at the files. The seller
// goes on selling after that look and is killed; the program that takes the register over then reads
// it again, and numbers its receipt after every one the seller was answered for.
void TestRegisterKill::takeOverReadsAgainWhatItLookedAtWithoutTheHold()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("register.json"));
    TFakeMessageBoxes boxes;
    SaveFiscalRegister(file);
    Emulator().Reset();

    QProcess seller;
    seller.start(QCoreApplication::applicationDirPath() + QStringLiteral("/receipt_seller"), {file});
    QVERIFY2(seller.waitForReadyRead(10000), qPrintable(seller.readAllStandardError()));
    int confirmed = 0;
    const auto readConfirmed = [&] {
        for (const QByteArray &line : seller.readAllStandardOutput().split('\n'))
            if (!line.isEmpty())
                confirmed = std::max(confirmed, line.toInt());
    };
    readConfirmed();
    int looked = -1;
    Emulator().DefaultRegister()->SetLookedWithoutHold([&] {
        looked = confirmed;
        // Forty documents more after the look, then the seller dies.
        while (confirmed < looked + 40 && seller.waitForReadyRead(10000))
            readConfirmed();
        seller.kill();
        seller.waitForFinished(10000);
        readConfirmed();
    });
    UseSavedRegister(file);
    QVERIFY2(looked >= 0, "the files were not looked at while the seller held them");
    QVERIFY(confirmed >= looked + 40);

    TTarvin driver;
    Ok(SellOneItem(driver));
    QVERIFY2(driver.DocumentNumber() > confirmed,
             qPrintable(QStringLiteral("%1 given after %2").arg(driver.DocumentNumber()).arg(confirmed)));
    Emulator().Reset();
    TEmulatedRegister restarted(QStringLiteral("0000000000012345"), {});
    QString problem;
    QVERIFY2(restarted.Load(file, problem), qPrintable(problem));
    QVERIFY(restarted.State().LastDocumentNumber() > confirmed);
    StateAgreesWithArchive(restarted.State());
}

REGISTER_TEST(TestRegisterKill)

#include "tst_RegisterHold.moc"
