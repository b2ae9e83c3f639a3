#include "Clock.h"
#include "Emulator.h"
#include "EmulatorFixtures.h"
#include "MorvexLib_TLB.h"
#include "ReceiptDatabase.h"
#include "RegisterSteps.h"
#include "TestRegistry.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

// Shift 1 opened (document 1), a sale of 100 in cash (2) and the shift closed (3).
void SellInOneShift(TTarvin &driver)
{
    MakeRegisterFiscal(*Emulator().DefaultRegister());
    Ok(driver.OpenSession());
    Ok(OpenReceiptWithItem());
    driver.Summ1 = Currency::FromInt(100);
    driver.TaxType = 0;
    driver.StringForPrinting = QString();
    Ok(driver.FNCloseCheckEx());
    Ok(driver.PrintReportWithCleaning());
}

// The numbers of a shift's documents as the database gives them, then the code that ended the reading.
QList<int> ShiftNumbers(TTarvin &driver, int session)
{
    driver.SessionNumber = session;
    QList<int> numbers;
    if (driver.DBQueryDocumentsInSession() != 0)
        return numbers;
    int result = 0;
    while ((result = driver.DBGetNextDocument()) == 0)
        numbers << driver.DocumentNumber();
    return numbers << result;
}

} // namespace

// The driver's receipt database over the documents the registers issued.
class TestReceiptDatabase : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void docTypes_data();
    void docTypes();
    void findGivesTheIssuedReceipt();
    void shiftsHoldTheirDocumentsInOrder();
    void shiftRunsFromItsReportToTheNextShifts_data();
    void shiftRunsFromItsReportToTheNextShifts();
    void printPutsTheTextOnTheTape();
    void namedStorageIsFoundOnAnyRegister();
    void replacedStorageIsNoOtherRegisters();
    void refusals_data();
    void refusals();
};

void TestReceiptDatabase::init()
{
    Emulator().Reset();
    RegisterEmulatedTarvin();
    SetNowFunction([] { return QDateTime(QDate(2026, 6, 1), QTime(12, 0, 5)); });
}

void TestReceiptDatabase::cleanup()
{
    SetNowFunction({});
}

// Receipts by their kind as the database counts them; other documents after them.
void TestReceiptDatabase::docTypes_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("checkType");
    QTest::addColumn<int>("docType");
    QTest::newRow("income") << 3 << 1 << 1;
    QTest::newRow("return of income") << 3 << 2 << 3;
    QTest::newRow("expense") << 3 << 3 << 2;
    QTest::newRow("return of expense") << 3 << 4 << 4;
    QTest::newRow("strict form of expense") << 4 << 3 << 2;
    QTest::newRow("registration") << 1 << 0 << 5;
    QTest::newRow("shift opened") << 2 << 0 << 6;
    QTest::newRow("correction receipt") << 31 << 1 << 35;
}

void TestReceiptDatabase::docTypes()
{
    QFETCH(int, type);
    QFETCH(int, checkType);
    QFETCH(int, docType);
    TArchivedDocument document;
    document.Type = type;
    document.CheckType = checkType;
    QCOMPARE(TReceiptDatabase::DocType(document), docType);
}

void TestReceiptDatabase::findGivesTheIssuedReceipt()
{
    TTarvin driver;
    SellInOneShift(driver);
    driver.DocumentNumber = 2;
    Ok(driver.FNFindDocument());
    const QString sign = driver.FiscalSignAsString();

    driver.DocumentNumber = 2;
    driver.SessionNumber = 0;
    Ok(driver.DBFindDocument());
    QCOMPARE(driver.FiscalSignAsString(), sign);
    QCOMPARE(driver.DBDocType(), 1);
    QCOMPARE(driver.SessionNumber(), 1);
    QCOMPARE(driver.Summ1(), Currency::FromInt(100));
    QCOMPARE(driver.Date().Date(), QDate(2026, 6, 1));
    QCOMPARE(driver.Time().Time(), QTime(12, 0, 5));
    const QStringList text = driver.StringForPrinting().split(QLatin1Char('\n'));
    QCOMPARE(text.constFirst(), QStringLiteral("КАССОВЫЙ ЧЕК"));
    QVERIFY(text.contains(QStringLiteral("СУММА РАСЧЕТА, УКАЗАННОГО В ЧЕКЕ: 100.00")));
}

void TestReceiptDatabase::shiftsHoldTheirDocumentsInOrder()
{
    TTarvin driver;
    SellInOneShift(driver);
    // Nothing asked for, nothing to give.
    QCOMPARE(driver.DBGetNextDocument(), 51);
    QCOMPARE(ShiftNumbers(driver, 1), QList<int>({1, 2, 3, -41}));
    QCOMPARE(ShiftNumbers(driver, 2), QList<int>({-41}));
    // The end stays the end until the next query.
    QCOMPARE(driver.DBGetNextDocument(), -41);
}

// A saved register's shifts, each asked for: 1 the registration, 2-4 shift 1, 5-8 shift 2 and 9 a report
// made after its closing, 10-11 shift 3, still open. Documents 1-6 are read from its store, the rest
// were issued since.
void TestReceiptDatabase::shiftRunsFromItsReportToTheNextShifts_data()
{
    QTest::addColumn<int>("session");
    QTest::addColumn<QList<int>>("numbers");
    // Shift 0 is none: the registration, made before the first shift, is in no shift the database lists.
    QTest::newRow("before the first shift") << 0 << QList<int>();
    QTest::newRow("a stored shift") << 1 << QList<int>({2, 3, 4});
    QTest::newRow("a shift stored and issued since, a report after its closing")
        << 2 << QList<int>({5, 6, 7, 8, 9});
    QTest::newRow("the last shift, still open") << 3 << QList<int>({10, 11});
    QTest::newRow("a shift not yet opened") << 4 << QList<int>();
    QTest::newRow("no such shift number") << -1 << QList<int>();
}

void TestReceiptDatabase::shiftRunsFromItsReportToTheNextShifts()
{
    QFETCH(int, session);
    QFETCH(QList<int>, numbers);
    QTemporaryDir dir;
    UseSavedRegister(dir.filePath(QStringLiteral("register.json")));
    const std::shared_ptr<TEmulatedRegister> device = Emulator().DefaultRegister();
    // Fiscal type and shift number: registration, opened, receipt, closed, the settlement-state report.
    const QList<std::pair<int, int>> issued{{1, 0}, {2, 1}, {3, 0}, {5, 1}, {2, 2}, {3, 0},
                                            {3, 0}, {5, 2}, {21, 0}, {2, 3}, {3, 0}};
    for (const auto &[type, shift] : issued) {
        if (device->State().Archive.size() == 6) {
            QMutexLocker lock(&device->Lock());
            QVERIFY(device->Save());
        }
        TArchivedDocument document;
        document.Type = type;
        document.CheckType = type == 3 ? 1 : 0;
        document.Session = shift;
        ArchiveDocument(*device, document);
    }

    TTarvin driver;
    driver.SessionNumber = session;
    Ok(driver.DBQueryDocumentsInSession());
    QList<int> read;
    int code = 0;
    while ((code = driver.DBGetNextDocument()) == 0) {
        read << driver.DocumentNumber();
        QCOMPARE(driver.SessionNumber(), session);
    }
    QCOMPARE(read, numbers);
    QCOMPARE(code, -41);
    QCOMPARE(device->State().Archive.Stored(), 6);
}

void TestReceiptDatabase::printPutsTheTextOnTheTape()
{
    TTarvin driver;
    SellInOneShift(driver);
    TPaperTape &tape = Emulator().DefaultRegister()->Tape();
    tape.Clear();
    driver.DocumentNumber = 2;
    Ok(driver.DBPrintDocument());
    QCOMPARE(tape.Text().constFirst(), QStringLiteral("КАССОВЫЙ ЧЕК"));
    QVERIFY(tape.Text().contains(QStringLiteral("НОМЕР ФД: 2")));

    tape.Clear();
    driver.SessionNumber = 1;
    Ok(driver.DBQueryDocumentsInSession());
    Ok(driver.DBPrintNextDocument());
    QCOMPARE(driver.DocumentNumber(), 1);
    QVERIFY(tape.Text().contains(QStringLiteral("НОМЕР ФД: 1")));
}

// The database of another register's storage, read through the connected one.
void TestReceiptDatabase::namedStorageIsFoundOnAnyRegister()
{
    const std::vector<std::shared_ptr<TEmulatedRegister>> registers = Emulator().World().Registers();
    QVERIFY(registers.size() > 1);
    TEmulatedRegister &other = *registers.at(1);
    QVERIFY(&other != Emulator().DefaultRegister().get());
    other.State().FNSerial = QStringLiteral("9999078900099999");
    TArchivedDocument receipt;
    receipt.Type = 3;
    receipt.CheckType = 4;
    receipt.Summ = Currency::FromInt(7);
    ArchiveDocument(other, receipt);

    TTarvin driver;
    driver.SerialNumber = QStringLiteral("9999078900099999");
    driver.DocumentNumber = 1;
    Ok(driver.DBFindDocument());
    QCOMPARE(driver.DBDocType(), 4);
    QCOMPARE(driver.Summ1(), Currency::FromInt(7));
}

// Each register's storage has a number of its own: a storage replaced since is no other register's,
// and the database has no files of it.
void TestReceiptDatabase::replacedStorageIsNoOtherRegisters()
{
    QStringList storages;
    for (const std::shared_ptr<TEmulatedRegister> &device : Emulator().World().Registers())
        storages << device->State().FNSerial;
    QCOMPARE(storages, QStringList({"9999078900012345", "9999078900054321"}));

    TTarvin driver;
    SellInOneShift(driver);
    const std::shared_ptr<TEmulatedRegister> device = Emulator().DefaultRegister();
    {
        QMutexLocker lock(&device->Lock());
        device->ReplaceStorage();
    }
    driver.SerialNumber = QStringLiteral("9999078900012345");
    driver.DocumentNumber = 2;
    QCOMPARE(driver.DBFindDocument(), -18);
    QCOMPARE(driver.ResultCodeDescription(), QStringLiteral("Нет БД чеков ФН 9999078900012345"));
    driver.SessionNumber = 1;
    QCOMPARE(driver.DBQueryDocumentsInSession(), -18);
}

// Every method names the database alike: by the folder ("dir" stands for one that exists) and the
// storage's serial number.
void TestReceiptDatabase::refusals_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("serial");
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("code");
    QTest::newRow("found in a folder") << "dir" << "" << 2 << 0;
    QTest::newRow("connected storage named") << "" << "9999078900012345" << 2 << 0;
    QTest::newRow("no such document") << "" << "" << 9 << -41;
    QTest::newRow("no such folder") << "dir/none" << "" << 2 << -18;
    QTest::newRow("unknown storage") << "" << "1234" << 2 << -18;
}

void TestReceiptDatabase::refusals()
{
    QFETCH(QString, folder);
    QFETCH(QString, serial);
    QFETCH(int, number);
    QFETCH(int, code);
    TTarvin driver;
    SellInOneShift(driver);
    QTemporaryDir dir;
    driver.DBFilePath = folder.replace(QStringLiteral("dir"), dir.path());
    driver.SerialNumber = serial;
    driver.DocumentNumber = number;
    QCOMPARE(driver.DBFindDocument(), code);
    QCOMPARE(driver.DBPrintDocument(), code);
    QCOMPARE(driver.DBQueryDocumentsInSession(), code == -41 ? 0 : code);
}

REGISTER_TEST(TestReceiptDatabase)
#include "tst_ReceiptDatabase.moc"
