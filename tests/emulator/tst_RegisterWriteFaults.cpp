#include "ControlAnswers.h"
#include "Emulator.h"
#include "EmulatorFixtures.h"
#include "FakeMessageBoxes.h"
#include "FileSizeLimit.h"
#include "ReceiptSale.h"
#include "RegisterSteps.h"
#include "RegisterHold.h"
#include "ResultCodes.h"
#include "TableFields.h"
#include "TestMetaTypes.h"
#include "TestRegistry.h"
#include "fmEmulatorProperties.h"
#include "DocumentSteps.h"
#include "EarlierVersionFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstdio>

namespace {

namespace R = ResultCode;

namespace Step = DocumentStep;

// A receipt the storage keeps: its number as its sign, so one written over shows.
TArchivedDocument KeptReceipt(int number, quint32 sign)
{
    return {number, 3, QDateTime(QDate(2026, 12, 1), QTime(9, 0)), Currency::FromInt(1), sign, 1, {}, 0, 0, {}};
}

// Each document of the register's archive: its number and sign.
QStringList NumbersAndSigns(const TRegisterState &state)
{
    QStringList documents;
    for (const TArchivedDocument &document : state.Archive)
        documents << QStringLiteral("%1:%2").arg(document.Number).arg(document.FiscalSign);
    return documents;
}

} // namespace

// Writes of the register's store that fail: what the register confirmed is kept whole, what it refused
// is never kept, and nothing it holds is written over.
class TestRegisterWriteFaults : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void fullDiskKeepsEveryConfirmedReceiptOnce();
    void documentOutOfLineIsRefusedAndNothingOfItKept_data();
    void documentOutOfLineIsRefusedAndNothingOfItKept();
    void setAsideThatFailsMovesNothing_data();
    void setAsideThatFailsMovesNothing();
    void tableWriteThatCannotBeKeptAnswersItsError();
    void refusedDocumentLeavesNothingOnPaper_data();
    void refusedDocumentLeavesNothingOnPaper();
    void copyAfterARefusedCloseIsOfAStoredDocument();
    void fullDiskAtTheHoldSaysSoAndLeavesNothing();
    void replacedStorageIsWholeWhicheverWriteFails();
    void commitAfterTheDatabaseMovedIsRefused_data();
    void commitAfterTheDatabaseMovedIsRefused();

private:
    std::unique_ptr<QTemporaryDir> FDir;
    QString FFile;
    std::unique_ptr<TFakeMessageBoxes> FBoxes;
};

void TestRegisterWriteFaults::init()
{
    FDir = std::make_unique<QTemporaryDir>();
    FFile = FDir->filePath(QStringLiteral("register.json"));
    FBoxes = std::make_unique<TFakeMessageBoxes>();
    Emulator().Reset();
    RegisterEmulatedTarvin();
}

void TestRegisterWriteFaults::cleanup()
{
    Emulator().Reset();
    QCoreApplication::processEvents();
    FBoxes.reset();
    FDir.reset();
}

// The disk fills up while receipts are sold: every receipt answered 0 is in the store once, a refused
// close leaves its receipt open and nothing of it in the store, the refusal gives the system's reason,
// and once there is room the receipt closes under the next number.
void TestRegisterWriteFaults::fullDiskKeepsEveryConfirmedReceiptOnce()
{
    SaveFiscalRegister(FFile);
    QList<int> confirmed;
    TTarvin driver;
    {
        Ok(SellOneItem(driver));
        confirmed << driver.DocumentNumber();
        const QString log = TRegisterStore::DatabasePath(FFile) + QStringLiteral("-wal");
        TFileSizeLimit limit(QFileInfo(log).size() + 8 * 1024);
        int code = 0;
        while (code == 0 && confirmed.size() < 100) {
            code = SellOneItem(driver);
            if (code == 0)
                confirmed << driver.DocumentNumber();
        }
        QCOMPARE(code, R::StateNotKept);
        QVERIFY2(driver.ResultCodeDescription().contains(qt_error_string(EFBIG)), qPrintable(driver.ResultCodeDescription()));
        QCOMPARE(driver.FNCloseCheckEx(), R::StateNotKept);
    }
    Ok(driver.FNCloseCheckEx());
    confirmed << driver.DocumentNumber();
    QCOMPARE(confirmed.last(), confirmed[confirmed.size() - 2] + 1);
    Emulator().Reset();
    UseSavedRegister(FFile);
    const TRegisterState &state = Emulator().DefaultRegister()->State();
    QList<int> receipts;
    for (const TArchivedDocument &document : state.Archive)
        if (document.Type == 3)
            receipts << document.Number;
    QCOMPARE(receipts, confirmed);
    StateAgreesWithArchive(state);
    QCoreApplication::processEvents();
    for (const QString &error : FBoxes->Errors)
        QVERIFY2(!error.contains(QStringLiteral("не прочитано")), qPrintable(error));
}

void TestRegisterWriteFaults::documentOutOfLineIsRefusedAndNothingOfItKept_data()
{
    QTest::addColumn<int>("stored");        // receipts 1.. in the store
    QTest::addColumn<bool>("newStorage");   // a storage put in first, its archive written whole
    QTest::addColumn<QList<int>>("added");  // the numbers of the documents the change adds
    QTest::newRow("a gap after the stored") << 3 << false << QList<int>{5};
    QTest::newRow("the last stored again") << 3 << false << QList<int>{3};
    QTest::newRow("the first stored again") << 3 << false << QList<int>{1};
    QTest::newRow("below the first stored") << 3 << false << QList<int>{0};
    QTest::newRow("the next, then a gap") << 3 << false << QList<int>{4, 6};
    QTest::newRow("the next twice") << 3 << false << QList<int>{4, 4};
    QTest::newRow("an empty store's first numbered 0") << 0 << false << QList<int>{0};
    QTest::newRow("an empty store's first numbered below 0") << 0 << false << QList<int>{-1, 0};
    QTest::newRow("a new storage's archive with a gap") << 3 << true << QList<int>{1, 3};
    QTest::newRow("a new storage's archive from 0") << 3 << true << QList<int>{0, 1};
}

// A change whose documents do not follow those the store holds, one after another, is refused whole:
// the command answers that the state was not kept, and the store holds what it held, no document of
// the change among them nor one written over.
void TestRegisterWriteFaults::documentOutOfLineIsRefusedAndNothingOfItKept()
{
    QFETCH(int, stored);
    QFETCH(bool, newStorage);
    QFETCH(QList<int>, added);
    SaveFiscalRegister(FFile, [stored](TRegisterState &state) {
        for (int number = 1; number <= stored; ++number)
            state.Archive.append(KeptReceipt(number, quint32(number)));
        // All confirmed: the operator's exchange changes nothing meanwhile.
        state.FirstUnsent = stored;
    });
    const QStringList kept = NumbersAndSigns(Emulator().DefaultRegister()->State());
    TTarvin driver;
    Ok(driver.GetECRStatus());
    const QStringList store = StoreDump(FFile);
    {
        const auto device = Emulator().DefaultRegister();
        QMutexLocker lock(&device->Lock());
        if (newStorage)
            device->ReplaceStorage();
        for (const int number : added)
            device->State().Archive.append(KeptReceipt(number, quint32(900 + number)));
    }

    QCOMPARE(WriteTableValue(driver, 2, 5, 2, OleVariant(QStringLiteral("Анна"))), R::StateNotKept);
    QCOMPARE(driver.ResultCodeDescription(),
             QStringLiteral("Состояние ККТ не сохранено в %1: документы архива идут не по порядку номеров")
                 .arg(TRegisterStore::DatabasePath(FFile)));
    OleVariant name;
    QCOMPARE(Emulator().DefaultRegister()->Tables().Read(2, 5, 2, name), 0);
    QCOMPARE(name, OleVariant(QStringLiteral("Кассир 5")));
    QCOMPARE(StoreDump(FFile), store);
    Emulator().Reset();
    UseSavedRegister(FFile);
    QCOMPARE(NumbersAndSigns(Emulator().DefaultRegister()->State()), kept);
}

void TestRegisterWriteFaults::setAsideThatFailsMovesNothing_data()
{
    QTest::addColumn<bool>("earlier");  // an earlier version's files, or the store
    QTest::newRow("the store and its log") << false;
    QTest::newRow("an earlier version's state and archive") << true;
}

// Damaged files that cannot all be set aside are left as they are, none moved and nothing written over
// them (the first fits a name with ".damaged", the second does not): a box names the file and why,
// and the register is unavailable.
void TestRegisterWriteFaults::setAsideThatFailsMovesNothing()
{
    QFETCH(bool, earlier);
    // "<name>.db.damaged" and "<name>.json.damaged" fit in a file name, "<name>.db-wal.damaged" and
    // "<name>.archive.damaged" do not.
    const QString file = FDir->filePath(QString(241, u'r') + QStringLiteral(".json"));
    if (earlier) {
        TEmulatedRegister device(QStringLiteral("0000000000012345"), {});
        MakeRegisterFiscal(device);
        ArchiveDocument(device, TArchivedDocument{0, 1, QDateTime(QDate(2026, 12, 1), QTime(9, 0)), {}, 7, 0, {}, 0, 0, {}});
        EarlierVersion::Keep(device, file);
        WriteAll(EarlierVersion::ArchivePath(file), "not an archive\n");
    } else {
        const QString database = TRegisterStore::DatabasePath(file);
        WriteAll(database, "not a store");
        WriteAll(database + QStringLiteral("-wal"), "not its log");
    }
    const QMap<QString, QByteArray> files = FolderContents(FDir->path());
    QCOMPARE(files.size(), 2);

    UseSavedRegister(file);
    TTarvin driver;
    QCOMPARE(driver.GetECRStatus(), R::PortUnavailable);
    QMap<QString, QByteArray> after = FolderContents(FDir->path());
    after.remove(QFileInfo(TRegisterHold::PathBeside(file)).fileName());
    QCOMPARE(after, files);
    QCoreApplication::processEvents();
    QCOMPARE(FBoxes->Errors.size(), 1);
    const QString read = earlier ? file : TRegisterStore::DatabasePath(file);
    QVERIFY2(FBoxes->Errors.first().contains(QStringLiteral("(%1)").arg(read)) &&
                 FBoxes->Errors.first().contains(qt_error_string(ENAMETOOLONG)),
             qPrintable(FBoxes->Errors.first()));
}

// A table written from the driver's file takes the way of every change: one the store cannot keep
// answers the error that says so, and the table is as it was.
void TestRegisterWriteFaults::tableWriteThatCannotBeKeptAnswersItsError()
{
    SaveFiscalRegister(FFile);
    const QString tables = FDir->filePath(QStringLiteral("tables.csv"));
    WriteAll(tables, "table;row;field;value\r\n2;5;2;\"Анна\"\r\n");
    TTarvin driver;
    Ok(driver.GetECRStatus());
    driver.FileName = tables;
    {
        TFileSizeLimit full(0);
        QCOMPARE(driver.ImportTables(), R::StateNotKept);
    }
    QVERIFY2(driver.ResultCodeDescription().startsWith(QStringLiteral("Состояние ККТ не сохранено в ")
                                                           + TRegisterStore::DatabasePath(FFile)),
             qPrintable(driver.ResultCodeDescription()));
    OleVariant name;
    QCOMPARE(Emulator().DefaultRegister()->Tables().Read(2, 5, 2, name), 0);
    QCOMPARE(name, OleVariant(QStringLiteral("Кассир 5")));
}

void TestRegisterWriteFaults::refusedDocumentLeavesNothingOnPaper_data()
{
    QTest::addColumn<bool>("fiscal");  // registered before, or a register to register
    QTest::addColumn<TCall>("before");
    QTest::addColumn<TCall>("command");
    QTest::newRow("shift opening") << true << TCall(Step::Nothing) << TCall(Step::OpenShift);
    QTest::newRow("receipt") << true << TCall(SellItemOf100) << TCall(CloseReceiptOf100);
    QTest::newRow("correction receipt") << true << TCall(Step::BeginCorrection) << TCall(Step::BuildCorrection);
    QTest::newRow("shift closing") << true << TCall(Step::OpenShift) << TCall(Step::CloseShift);
    QTest::newRow("settlement report") << true << TCall(Step::Nothing) << TCall(Step::SettlementReport);
    QTest::newRow("storage closing") << true << TCall(Step::Nothing) << TCall(Step::CloseStorage);
    QTest::newRow("registration") << false << TCall(Step::BeginRegistration) << TCall(Step::Register);
}

// A fiscal document the store cannot keep is refused whole: nothing of it comes out on the paper, the
// control answers nothing of it (the last document's number, sign, date and time stay those it showed),
// a copy repeats the document before it, and once there is room the document is made, and printed, once.
void TestRegisterWriteFaults::refusedDocumentLeavesNothingOnPaper()
{
    QFETCH(bool, fiscal);
    QFETCH(TCall, before);
    QFETCH(TCall, command);
    if (fiscal) {
        SaveFiscalRegister(FFile);
    } else {
        UseSavedRegister(FFile);
        QVERIFY(Emulator().DefaultRegister()->Save());
    }
    const auto device = Emulator().DefaultRegister();
    TTarvin driver;
    // A document printed before, for the copy.
    Ok(driver.PrintReportWithoutCleaning());
    Ok(before(driver));
    const QStringList paper = Tape();
    const QList<TPaperLine> lastPrintout = device->LastPrintout();
    Ok(driver.FNGetStatus());
    const int last = driver.DocumentNumber();
    const QMap<QString, QString> properties = PropertyValues(driver);
    Emulator().Recorder().Clear();
    {
        TFileSizeLimit full(0);
        QCOMPARE(command(driver), R::StateNotKept);
    }
    QCOMPARE(Answered(driver, properties), QStringList());
    QCOMPARE(Tape(), paper);
    QCOMPARE(device->LastPrintout(), lastPrintout);
    Ok(driver.FNGetStatus());
    QCOMPARE(driver.DocumentNumber(), last);

    Ok(command(driver));
    Ok(driver.FNGetStatus());
    QCOMPARE(driver.DocumentNumber(), last + 1);
    const QStringList printed = Tape().mid(paper.size());
    QVERIFY(!printed.isEmpty());
    // The document printed once: the paper before it, then its own lines.
    QCOMPARE(Tape().mid(0, paper.size()), paper);
    QCOMPARE(device->LastPrintout().isEmpty(), false);
}

// A receipt whose close was refused, then cancelled: a copy is of the document before it, which the
// storage holds, never of the one it refused.
void TestRegisterWriteFaults::copyAfterARefusedCloseIsOfAStoredDocument()
{
    SaveFiscalRegister(FFile);
    TTarvin driver;
    Ok(SellItemOf100(driver));
    Ok(CloseReceiptOf100(driver));
    Ok(SellItemOf100(driver));
    {
        TFileSizeLimit full(0);
        QCOMPARE(CloseReceiptOf100(driver), R::StateNotKept);
    }
    Ok(driver.CancelCheck());
    const qsizetype before = Tape().size();
    Ok(driver.RepeatDocument());
    const QStringList copy = Tape().mid(before);
    QVERIFY2(copy.contains(QStringLiteral("КОПИЯ")), qPrintable(copy.join(u'\n')));
    QVERIFY2(std::any_of(copy.cbegin(), copy.cend(), [](const QString &line) { return line.startsWith(QStringLiteral("ФД:2 ")); }),
             qPrintable(copy.join(u'\n')));
    const QStringList paper = Tape();
    QVERIFY2(std::none_of(paper.cbegin(), paper.cend(), [](const QString &line) { return line.startsWith(QStringLiteral("ФД:3 ")); }),
             qPrintable(paper.join(u'\n')));
}

// No room on the disk as a program takes the register: it is unavailable, a box says the disk has no
// room and why, nothing is left beside the store, and once there is room it is read as it was.
void TestRegisterWriteFaults::fullDiskAtTheHoldSaysSoAndLeavesNothing()
{
    SaveFiscalRegister(FFile);
    TTarvin seller;
    Ok(SellOneItem(seller));
    Emulator().Reset();
    const QMap<QString, QByteArray> files = FolderContents(FDir->path());
    {
        TFileSizeLimit full(0);
        UseSavedRegister(FFile);
        TTarvin driver;
        QCOMPARE(driver.FNGetStatus(), R::PortUnavailable);
    }
    QCOMPARE(FolderContents(FDir->path()).keys(), files.keys());
    QCOMPARE(FolderContents(FDir->path()), files);
    QCoreApplication::processEvents();
    QCOMPARE(FBoxes->Errors.size(), 1);
    QVERIFY2(FBoxes->Errors.first().startsWith(QStringLiteral("Состояние эмулятора ККТ не читается (%1): на диске нет места: ")
                                                   .arg(TRegisterStore::DatabasePath(FFile))) &&
                 FBoxes->Errors.first().contains(qt_error_string(EFBIG)) &&
                 FBoxes->Errors.first().endsWith(QStringLiteral("ККТ недоступна, пока на диске не освободится место.")),
             qPrintable(FBoxes->Errors.first()));
    TTarvin driver;
    Ok(driver.FNGetStatus());
    QCOMPARE(driver.DocumentNumber(), 2);
}

// The storage swapped while the store cannot take the change: it keeps one whole state, the old
// storage with its archive, and the register is as it was.
void TestRegisterWriteFaults::replacedStorageIsWholeWhicheverWriteFails()
{
    SaveFiscalRegister(FFile);
    TTarvin driver;
    Ok(SellOneItem(driver));
    Ok(driver.Disconnect());
    const QString oldStorage = Emulator().DefaultRegister()->State().FNSerial;
    {
        TFileSizeLimit limit(0);
        TfmEmulatorProperties dialog;
        dialog.SetSettings(TEmulatorConnectionSettings());
        FBoxes->ConfirmAnswer = true;
        dialog.findChild<QPushButton *>(QStringLiteral("btnReplaceFN"))->click();
    }
    QCOMPARE(Emulator().DefaultRegister()->State().FNSerial, oldStorage);
    QCOMPARE(Emulator().DefaultRegister()->State().LastDocumentNumber(), 2);
    TEmulatedRegister restarted(QStringLiteral("0000000000012345"), {});
    QString problem;
    QVERIFY2(restarted.Load(FFile, problem), qPrintable(problem));
    QCOMPARE(restarted.State().FNSerial, oldStorage);
    QCOMPARE(restarted.State().LastDocumentNumber(), 2);
    StateAgreesWithArchive(restarted.State());
}

void TestRegisterWriteFaults::commitAfterTheDatabaseMovedIsRefused_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("moved away") << "moved";
    QTest::newRow("replaced by a copy") << "replaced";
    QTest::newRow("deleted") << "deleted";
}

// The database moved, replaced or deleted under the program that holds it: a sale answers that the
// state was not kept and why, and nothing of it goes into the file the program has open (wherever it is
// now) nor into the one at the store's place; the register is as it was. Put back, it takes the sale.
void TestRegisterWriteFaults::commitAfterTheDatabaseMovedIsRefused()
{
    QFETCH(QString, how);
    SaveFiscalRegister(FFile);
    const QString database = TRegisterStore::DatabasePath(FFile);
    const QString moved = FDir->filePath(QStringLiteral("moved.json"));
    TTarvin driver;
    Ok(SellOneItem(driver));
    Ok(driver.FNGetStatus());
    const int last = driver.DocumentNumber();
    if (how == QLatin1String("moved")) {
        QVERIFY(QFile::rename(database, TRegisterStore::DatabasePath(moved)));
    } else if (how == QLatin1String("replaced")) {
        QVERIFY(QFile::copy(database, TRegisterStore::DatabasePath(moved)));
        QVERIFY(::rename(QFile::encodeName(TRegisterStore::DatabasePath(moved)).constData(),
                         QFile::encodeName(database).constData()) == 0);
    } else {
        QVERIFY(QFile::remove(database));
    }
    const QStringList there = StoreDump(FFile);

    QCOMPARE(SellOneItem(driver), R::StateNotKept);
    QCOMPARE(driver.ResultCodeDescription(),
             QStringLiteral("Состояние ККТ не сохранено в %1: базы данных нет на месте: после подключения к ККТ ее "
                            "переместили, удалили или заменили; верните ее на место или подключитесь к ККТ заново")
                 .arg(database));
    QCOMPARE(StoreDump(FFile), there);
    Ok(driver.FNGetStatus());
    QCOMPARE(driver.DocumentNumber(), last);
    // The receipt refused is in no file: put back, the database takes it, closed again, as the second.
    if (how == QLatin1String("moved")) {
        QVERIFY(QFile::rename(TRegisterStore::DatabasePath(moved), database));
        Ok(CloseReceiptOf100(driver));
        QCOMPARE(driver.DocumentNumber(), last + 1);
        QCOMPARE(StoredValue(FFile, QStringLiteral("receipt")), QJsonValue(2));
    }
    QCoreApplication::processEvents();
    QCOMPARE(FBoxes->Errors.size(), 1);
}

REGISTER_TEST(TestRegisterWriteFaults)

#include "tst_RegisterWriteFaults.moc"
