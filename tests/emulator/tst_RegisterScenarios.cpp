#include "DocumentSteps.h"
#include "Emulator.h"
#include "FakeMessageBoxes.h"
#include "MorvexLib_TLB.h"
#include "RegisterSteps.h"
#include "TableFields.h"
#include "TestMetaTypes.h"
#include "TestRegistry.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Registers the register with the tax service through the driver, as a fiscalization does: its
// requisites in its tables, the user's name sent with the report.
void Fiscalize(TTarvin &driver)
{
    Ok(DocumentStep::FillRequisites(driver));
    Ok(driver.FNBeginRegistrationReport());
    driver.TagNumber = 1048;
    driver.TagType = 7;
    driver.TagValueStr = QStringLiteral("ООО \"Ромашка\"");
    Ok(driver.FNSendTag());
    driver.INN = QStringLiteral("7700000000");
    driver.KKTRegistrationNumber = QStringLiteral("0000000001043105");  // issued for this INN and factory number
    driver.TaxType = 1;
    driver.WorkMode = 0;
    Ok(driver.FNBuildRegistrationReport());
}

// The programs' register as a new process finds it in its files, and the boxes that start shows.
void Restart(const QString &file)
{
    Emulator().Reset();
    UseSavedRegister(file);
    QCoreApplication::processEvents();
}

void SellItem(TTarvin &driver, const char *name, qint64 price, double quantity, int tax)
{
    driver.StringForPrinting = QString::fromUtf8(name);
    driver.Price = Currency::FromRaw(price);
    driver.Quantity = quantity;
    driver.Summ1Enabled = false;
    driver.Tax1 = tax;
    Ok(driver.FNOperation());
}

// A legacy sale of 10.00, its receipt left open, the cash to pay it set.
void SellLegacyItem(TTarvin &driver)
{
    driver.StringForPrinting = QStringLiteral("Товар");
    driver.Price = Currency::FromInt(10);
    driver.Quantity = 1;
    Ok(driver.Sale());
    driver.Summ1 = Currency::FromInt(10);
}

} // namespace

// Short stories through the binding: what one command does shows in what the next one reads.
class TestRegisterScenarios : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void fiscalizeThenReadTheResultAndTheDocument();
    void sellTwoItemsPaidByCashAndCard();
    void commandsOutOfOrderGetTheirErrors();
    void closingTheShiftMovesItsNumber();
    void stateSurvivesARestart();
    void tableValuesSurviveARestart();
    void openDocumentIsCancelledByARestart_data();
    void openDocumentIsCancelledByARestart();
    void fiscalMemoryModelHasNoStorageCommands();
    void fiscalMemoryKeepsNoStorageDocuments_data();
    void fiscalMemoryKeepsNoStorageDocuments();
};

void TestRegisterScenarios::init()
{
    Emulator().Reset();
    RegisterEmulatedTarvin();
}

void TestRegisterScenarios::fiscalizeThenReadTheResultAndTheDocument()
{
    TTarvin driver;
    Ok(driver.FNGetStatus());
    QCOMPARE(driver.FNLifeState(), 1);
    Fiscalize(driver);
    QCOMPARE(driver.DocumentNumber(), 1);

    Ok(driver.FNGetStatus());
    QCOMPARE(driver.FNLifeState(), 3);
    Ok(driver.FNGetFiscalizationResult());
    QCOMPARE(driver.INN(), QStringLiteral("7700000000"));
    QCOMPARE(driver.KKTRegistrationNumber(), QStringLiteral("0000000001043105"));
    QCOMPARE(driver.TaxType(), 1);

    driver.DocumentNumber = 1;
    Ok(driver.FNFindDocument());
    QCOMPARE(driver.DocumentType(), 1);
    Ok(driver.FNRequestFiscalDocumentTLV());
    QStringList blocks;
    while (driver.FNReadFiscalDocumentTLV() == 0)
        blocks << driver.TLVDataHex();
    QCOMPARE(driver.ResultCode(), 8);  // no further block
    // The tag sent, then what the storage adds (the format version first, then among the rest the INN,
    // the registration number, the taxation systems); then its own: its number, the document's, the
    // date and time, the fiscal sign.
    QCOMPARE(blocks.mid(0, 3), QStringList({"18 04 0D 00 8E 8E 8E 20 22 90 AE AC A0 E8 AA A0 22", "B9 04 01 00 04",
                                            "FA 03 0A 00 37 37 30 30 30 30 30 30 30 30"}));
    QVERIFY(blocks.contains(QStringLiteral("0D 04 10 00 30 30 30 30 30 30 30 30 30 31 30 34 33 31 30 35")));
    QVERIFY(blocks.contains(QStringLiteral("26 04 01 00 01")));
    QCOMPARE(blocks.size(), 30);
    blocks = blocks.mid(blocks.size() - 4);
    QCOMPARE(blocks[0], QStringLiteral("11 04 10 00 39 39 39 39 30 37 38 39 30 30 30 31 32 33 34 35"));
    QCOMPARE(blocks[1], QStringLiteral("10 04 04 00 01 00 00 00"));
    QVERIFY2(blocks[2].startsWith(QStringLiteral("F4 03 04 00 ")), qPrintable(blocks[2]));
    const quint32 sign = quint32(driver.FiscalSign());
    QCOMPARE(blocks[3], QStringLiteral("35 04 06 00 00 00 %1 %2 %3 %4")
                            .arg(sign >> 24, 2, 16, QLatin1Char('0'))
                            .arg((sign >> 16) & 0xFF, 2, 16, QLatin1Char('0'))
                            .arg((sign >> 8) & 0xFF, 2, 16, QLatin1Char('0'))
                            .arg(sign & 0xFF, 2, 16, QLatin1Char('0'))
                            .toUpper());

    Ok(driver.FNGetInfoExchangeStatus());
    QCOMPARE(driver.MessageCount(), 1);
    QCOMPARE(driver.DocumentNumber(), 1);
}

void TestRegisterScenarios::sellTwoItemsPaidByCashAndCard()
{
    TTarvin driver;
    Fiscalize(driver);
    Ok(driver.OpenSession());
    driver.CheckType = 1;  // income, as the item operation numbers it
    SellItem(driver, "Хлеб", 450000, 2, 1);   // 2 x 45.00, 20%
    SellItem(driver, "Молоко", 899000, 1, 2); // 89.90, 10%
    Ok(driver.GetECRStatus());
    QCOMPARE(driver.ECRMode(), 8);
    Ok(driver.CheckSubTotal());
    QCOMPARE(driver.Summ1().Value, 1799000);
    driver.Summ1 = Currency::FromInt(100);   // cash
    driver.Summ2 = Currency::FromRaw(899000); // card
    Ok(driver.FNCloseCheckEx());
    QCOMPARE(driver.Change().Value, 100000);  // 100 + 89.90 - 179.90
    QCOMPARE(driver.DocumentNumber(), 3);     // registration, shift opened, receipt

    driver.RegisterNumber = 241;
    Ok(driver.GetCashReg());
    QCOMPARE(driver.ContentsOfCashRegister().Value, 900000);  // the cash kept: 90.00
    driver.RegisterNumber = 242;
    Ok(driver.GetCashReg());
    QCOMPARE(driver.ContentsOfCashRegister().Value, 1799000);
    driver.RegisterNumber = 144;
    Ok(driver.GetOperationReg());
    QCOMPARE(driver.ContentsOfOperationRegister(), 1);
    driver.RegisterNumber = 256;
    QCOMPARE(driver.GetOperationReg(), 51);
    Ok(driver.FNGetNonClearableSumm());
    QCOMPARE(driver.Summ1().Value, 1799000);
    Ok(driver.GetECRStatus());
    QCOMPARE(driver.ECRMode(), 2);
    QCOMPARE(driver.OpenDocumentNumber(), 4);
    Ok(driver.FNGetCurrentSessionParams());
    QCOMPARE(driver.SessionNumber(), 1);
    QCOMPARE(driver.ReceiptNumber(), 1);
    QVERIFY(Emulator().DefaultRegister()->Tape().Text().contains(QStringLiteral("СДАЧА =10.00")));
}

void TestRegisterScenarios::commandsOutOfOrderGetTheirErrors()
{
    TTarvin driver;
    QCOMPARE(driver.OpenCheck(), 2);  // not registered yet: the storage refuses receipts
    QCOMPARE(driver.FNGetFiscalizationResult(), 8);
    Fiscalize(driver);
    QCOMPARE(driver.FNBeginRegistrationReport(), 0);
    QCOMPARE(driver.FNBuildRegistrationReport(), 2);  // registered already: that is a change of registration
    Ok(driver.FNCancelDocument());
    QCOMPARE(driver.CloseCheck(), 88);  // no receipt open
    driver.CheckType = 1;
    SellItem(driver, "Чай", 100000, 1, 1);
    QCOMPARE(driver.PrintReportWithCleaning(), 88);  // a report with a receipt open
    driver.Summ1 = Currency::FromInt(5);
    QCOMPARE(driver.CloseCheck(), 69);  // too little paid
    QCOMPARE(driver.ResultCodeDescription(), QStringLiteral("Сумма оплаты меньше итога чека"));
    driver.Summ1 = Currency::FromInt(10);
    Ok(driver.CloseCheck());
    driver.Summ1 = Currency::FromInt(1000);
    QCOMPARE(driver.CashOutcome(), 70);  // only 10.00 in the drawer
}

void TestRegisterScenarios::closingTheShiftMovesItsNumber()
{
    TTarvin driver;
    Fiscalize(driver);
    Ok(driver.OpenSession());
    QCOMPARE(driver.OpenSession(), 88);
    Ok(driver.PrintReportWithCleaning());
    Ok(driver.GetECRStatus());
    QCOMPARE(driver.SessionNumber(), 1);
    QCOMPARE(driver.ECRMode(), 4);
    Ok(driver.FNBeginOpenSession());
    Ok(driver.OpenSession());
    Ok(driver.FNBeginCloseSession());
    Ok(driver.FNCloseSession());
    Ok(driver.GetECRStatus());
    QCOMPARE(driver.SessionNumber(), 2);
}

void TestRegisterScenarios::stateSurvivesARestart()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("register.json"));
    UseSavedRegister(file);
    {
        TTarvin driver;
        Fiscalize(driver);
        Ok(driver.OpenSession());
    }
    Emulator().Reset();  // a new process
    UseSavedRegister(file);
    TTarvin driver;
    Ok(driver.FNGetStatus());
    QCOMPARE(driver.FNLifeState(), 3);
    QCOMPARE(driver.FNSessionState(), 1);
    QCOMPARE(driver.DocumentNumber(), 2);
}

namespace {

void WriteField(TTarvin &driver, int table, int row, int field, const OleVariant &value)
{
    Ok(WriteTableValue(driver, table, row, field, value));
}

// The field's value as the kind `like` is.
OleVariant ReadField(TTarvin &driver, int table, int row, int field, const OleVariant &like)
{
    driver.TableNumber = table;
    driver.RowNumber = row;
    driver.FieldNumber = field;
    Ok(driver.ReadTable());
    return TableValue(driver, like);
}

} // namespace

void TestRegisterScenarios::tableValuesSurviveARestart()
{
    struct TCell
    {
        int Table, Row, Field;
        OleVariant Written, Model;
    };
    const TCell cells[] = {
        {1, 1, 4, OleVariant(1), OleVariant(2)},                                        // receipt cut
        {2, 5, 2, OleVariant("Иванов"), OleVariant("Кассир 5")},                         // a cashier's name
        {15, 1, 1, OleVariant(int(0xC0A80001)), OleVariant(0x7F000001)},                 // an address past 2^31
    };
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("register.json"));
    TFakeMessageBoxes boxes;
    UseSavedRegister(file);
    {
        TTarvin driver;
        for (const TCell &cell : cells)
            WriteField(driver, cell.Table, cell.Row, cell.Field, cell.Written);
        WriteField(driver, 2, 6, 2, OleVariant("Кассир 6"));  // the model's own value: nothing to keep
    }
    // Only what differs from the model is kept, each number as the field holds it.
    QCOMPARE(QJsonDocument(StoredValue(file, QStringLiteral("tables")).toArray()).toJson(QJsonDocument::Compact),
             QByteArray(R"([{"field":4,"row":1,"table":1,"value":1},)"
                        R"({"field":2,"row":5,"table":2,"value":"Иванов"},)"
                        R"({"field":1,"row":1,"table":15,"value":3232235521}])"));
    Restart(file);
    {
        TTarvin driver;
        for (const TCell &cell : cells)
            QCOMPARE(ReadField(driver, cell.Table, cell.Row, cell.Field, cell.Written), cell.Written);
        Ok(driver.InitTable());
    }
    Restart(file);
    TTarvin driver;
    for (const TCell &cell : cells)
        QCOMPARE(ReadField(driver, cell.Table, cell.Row, cell.Field, cell.Model), cell.Model);
    QVERIFY(boxes.Errors.isEmpty());
}

using TDriverStep = TChange;

void TestRegisterScenarios::openDocumentIsCancelledByARestart_data()
{
    QTest::addColumn<TDriverStep>("begin");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("session");
    QTest::addColumn<int>("documents");
    QTest::newRow("receipt in an open shift") << TDriverStep([](TTarvin &d) {
        Fiscalize(d);
        Ok(d.OpenSession());
        d.CheckType = 1;
        SellItem(d, "Хлеб", 450000, 1, 1);
    }) << 2 << 1 << 2;
    QTest::newRow("receipt that opened its shift") << TDriverStep([](TTarvin &d) {
        Fiscalize(d);
        d.CheckType = 1;
        SellItem(d, "Хлеб", 450000, 1, 1);
    }) << 2 << 1 << 2;
    QTest::newRow("shift report begun") << TDriverStep([](TTarvin &d) {
        Fiscalize(d);
        Ok(d.FNBeginOpenSession());
    }) << 4 << 0 << 1;
    QTest::newRow("registration report begun") << TDriverStep([](TTarvin &d) {
        Ok(d.FNBeginRegistrationReport());
        d.TagNumber = 1048;
        d.TagType = 7;
        d.TagValueStr = QStringLiteral("ООО \"Ромашка\"");
        Ok(d.FNSendTag());
    }) << 4 << 0 << 0;
}

// The register keeps nothing half made across a restart: what was open is gone as if cancelled,
// and its mode, the storage's current document and the archive all say so.
void TestRegisterScenarios::openDocumentIsCancelledByARestart()
{
    QFETCH(TDriverStep, begin);
    QFETCH(int, mode);
    QFETCH(int, session);
    QFETCH(int, documents);
    const auto verify = [&] {
        TTarvin driver;
        Ok(driver.GetECRStatus());
        QCOMPARE(driver.ECRMode(), mode);
        QCOMPARE(driver.QuantityOfOperations(), 0);
        Ok(driver.FNGetStatus());
        QCOMPARE(driver.FNCurrentDocument(), 0);
        QCOMPARE(driver.FNSessionState(), session);
        QCOMPARE(driver.DocumentNumber(), documents);
        QCOMPARE(driver.CheckSubTotal(), 88);  // no receipt open
        driver.RegisterNumber = 241;
        Ok(driver.GetCashReg());
        QCOMPARE(driver.ContentsOfCashRegister().Value, 0);
        Ok(driver.FNBeginRegistrationReport());  // the storage takes a new document
        Ok(driver.FNCancelDocument());
    };
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("register.json"));
    TFakeMessageBoxes boxes;
    UseSavedRegister(file);
    QVERIFY(Emulator().DefaultRegister()->Save());
    {
        TTarvin driver;
        begin(driver);
        Ok(driver.GetECRStatus());
        QCOMPARE(driver.ECRMode(), 8);
    }
    // The saved state read into the very register that had the document open, then by a new process.
    QString problem;
    QVERIFY(Emulator().DefaultRegister()->Load(file, problem));
    verify();
    Restart(file);
    verify();
    QVERIFY(boxes.Errors.isEmpty());
}

void TestRegisterScenarios::fiscalMemoryModelHasNoStorageCommands()
{
    Emulator().Reset(ModelProfile(QStringLiteral("fm")));
    TTarvin driver;
    QCOMPARE(driver.FNGetStatus(), 55);
    QCOMPARE(driver.FNBeginRegistrationReport(), 55);
    Ok(driver.GetECRStatus());
    QCOMPARE(driver.FMSoftVersion(), QStringLiteral("2.1"));
    QVERIFY(driver.FM1IsPresent());
    driver.StringForPrinting = QStringLiteral("Товар");
    driver.Price = Currency::FromInt(10);
    driver.Quantity = 1;
    Ok(driver.Sale());  // its receipts need no registration of a storage
    driver.Summ1 = Currency::FromInt(10);
    Ok(driver.CloseCheck());
}

void TestRegisterScenarios::fiscalMemoryKeepsNoStorageDocuments_data()
{
    QTest::addColumn<TCall>("make");
    QTest::addColumn<QString>("kpk");  // the control code's start; empty: the command answers none
    QTest::newRow("legacy receipt") << TCall([](TTarvin &d) {
        SellLegacyItem(d);
        return d.CloseCheck();
    }) << "";
    // A register with a protected journal numbers its control codes by its own receipts.
    QTest::newRow("receipt with its control code") << TCall([](TTarvin &d) {
        SellLegacyItem(d);
        return d.CloseCheckWithKPK();
    }) << "00000001 #";
    QTest::newRow("shift opening") << TCall([](TTarvin &d) { return d.OpenSession(); }) << "";
    QTest::newRow("shift closing") << TCall([](TTarvin &d) {
        Ok(d.OpenSession());
        return d.PrintReportWithCleaning();
    }) << "";
}

// A register with a fiscal memory and no storage makes no storage documents: its paper shows no
// document number and sign, it numbers nothing, and the driver's receipt database has nothing of it.
void TestRegisterScenarios::fiscalMemoryKeepsNoStorageDocuments()
{
    QFETCH(TCall, make);
    QFETCH(QString, kpk);
    Emulator().Reset(ModelProfile(QStringLiteral("fm")));
    TTarvin driver;
    Ok(make(driver));
    QVERIFY2(Tape().filter(QStringLiteral("ФД:")).isEmpty(), qPrintable(Tape().join(u'\n')));
    QCOMPARE(Emulator().DefaultRegister()->State().Archive.size(), 0);
    QCOMPARE(driver.DocumentNumber(), 0);
    QCOMPARE(driver.KPKStr().left(kpk.size()), kpk);
    driver.DocumentNumber = 1;
    QCOMPARE(driver.DBFindDocument(), -18);
    QCOMPARE(driver.ResultCodeDescription(), QStringLiteral("Нет БД чеков: в ККТ нет ФН"));
    driver.SessionNumber = 1;
    QCOMPARE(driver.DBQueryDocumentsInSession(), -18);
    // Nor is a storage of its number found among the computer's registers.
    driver.SerialNumber = Emulator().DefaultRegister()->State().FNSerial;
    QCOMPARE(driver.DBFindDocument(), -18);
    QCOMPARE(driver.ResultCodeDescription(), QStringLiteral("Нет БД чеков ФН ") + driver.SerialNumber());
}

REGISTER_TEST(TestRegisterScenarios)
#include "tst_RegisterScenarios.moc"
