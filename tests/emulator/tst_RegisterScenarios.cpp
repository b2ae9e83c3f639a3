#include "Emulator.h"
#include "FakeMessageBoxes.h"
#include "MorvexLib_TLB.h"
#include "TestRegistry.h"

#include <QJsonArray>
#include <QTemporaryDir>
#include <QTest>

namespace {

void Ok(int code)
{
    QCOMPARE(code, 0);
}

// Registers the register with the tax service through the driver, as a fiscalization does.
void Fiscalize(TTarvin &driver)
{
    Ok(driver.FNBeginRegistrationReport());
    driver.TagNumber = 1048;
    driver.TagType = 7;
    driver.TagValueStr = QStringLiteral("ООО \"Ромашка\"");
    Ok(driver.FNSendTag());
    driver.INN = QStringLiteral("7700000000");
    driver.KKTRegistrationNumber = QStringLiteral("0000000001045587");
    driver.TaxType = 1;
    driver.WorkMode = 0;
    Ok(driver.FNBuildRegistrationReport());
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
    void damagedStateFileGivesAFreshRegister();
    void stateNumbersOutOfRangeAreRefused_data();
    void stateNumbersOutOfRangeAreRefused();
    void fiscalMemoryModelHasNoStorageCommands();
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
    QCOMPARE(driver.KKTRegistrationNumber(), QStringLiteral("0000000001045587"));
    QCOMPARE(driver.TaxType(), 1);

    driver.DocumentNumber = 1;
    Ok(driver.FNFindDocument());
    QCOMPARE(driver.DocumentType(), 1);
    Ok(driver.FNRequestFiscalDocumentTLV());
    QStringList blocks;
    while (driver.FNReadFiscalDocumentTLV() == 0)
        blocks << driver.TLVData();
    QCOMPARE(driver.ResultCode(), 8);  // no further block
    QCOMPARE(blocks, QStringList({"18 04 0D 00 8E 8E 8E 20 22 90 AE AC A0 E8 AA A0 22"}));

    Ok(driver.FNGetInfoExchangeStatus());
    QCOMPARE(driver.MessageCount(), 1);
    QCOMPARE(driver.DocumentNumber(), 1);
}

void TestRegisterScenarios::sellTwoItemsPaidByCashAndCard()
{
    TTarvin driver;
    Fiscalize(driver);
    Ok(driver.OpenSession());
    driver.CheckType = 0;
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
    driver.CheckType = 0;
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

void TestRegisterScenarios::damagedStateFileGivesAFreshRegister()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("register.json"));
    QFile damaged(file);
    QVERIFY(damaged.open(QIODevice::WriteOnly));
    damaged.write("{\"format\": 1, \"archive\": [ {\"number\": ");
    damaged.close();
    TFakeMessageBoxes boxes;
    UseSavedRegister(file);
    QCOMPARE(boxes.Errors.size(), 1);
    QVERIFY(boxes.Errors.first().contains(file));
    QVERIFY(QFile::exists(file + QStringLiteral(".damaged")));  // kept for whoever wants to look
    TTarvin driver;
    Ok(driver.FNGetStatus());
    QCOMPARE(driver.FNLifeState(), 1);
    Fiscalize(driver);  // and the fresh state is saved again
    Emulator().Reset();
    UseSavedRegister(file);
    Ok(driver.FNGetStatus());
    QCOMPARE(boxes.Errors.size(), 1);
}

void TestRegisterScenarios::stateNumbersOutOfRangeAreRefused_data()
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
}

// A saved number that does not fit its field makes the state damaged; it is never cut to fit.
void TestRegisterScenarios::stateNumbersOutOfRangeAreRefused()
{
    QFETCH(QString, field);
    QFETCH(double, value);
    QFETCH(bool, taken);
    TRegisterState state;
    state.Archive.append({1, 1, QDateTime(QDate(2026, 1, 1), QTime(12, 0)), {}, 7, 0, {}, 0, 0, {}, false});
    QJsonObject json = state.ToJson();
    if (field == u"sign") {
        QJsonArray archive = json.value("archive").toArray();
        QJsonObject document = archive[0].toObject();
        document.insert(field, value);
        archive[0] = document;
        json.insert("archive", archive);
    } else {
        json.insert(field, value);
    }
    TRegisterState read;
    QCOMPARE(TRegisterState::FromJson(json, read), taken);
    if (taken)
        QCOMPARE(read.ToJson(), json);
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

REGISTER_TEST(TestRegisterScenarios)
#include "tst_RegisterScenarios.moc"
