#include "Clock.h"
#include "Emulator.h"
#include "EmulatorFixtures.h"
#include "MorvexLib_TLB.h"
#include "RegisterSteps.h"
#include "TestMetaTypes.h"
#include "TestRegistry.h"

#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

namespace {

QDateTime Clock;

void Sell(TTarvin &driver, const char *name, int price, int department, int tax, int (TTarvin::*method)() = &TTarvin::Sale)
{
    driver.StringForPrinting = QString::fromUtf8(name);
    driver.Price = Currency::FromInt(price);
    driver.Quantity = 1;
    driver.Department = department;
    driver.Tax1 = tax;
    Ok((driver.*method)());
}

// At 12:00 a sale of 100.00 at 20% in department 1 and 50.00 at 10% in department 2 with 15.00 off
// (90.00 and 45.00 left), at 13:30 a return of 20.00 at 10% in department 2; the paper then torn off.
void SellAndReturn(TTarvin &driver)
{
    Sell(driver, "Чай", 100, 1, 1);
    Sell(driver, "Соль", 50, 2, 2);
    driver.StringForPrinting = QString();
    driver.Summ1 = Currency::FromInt(15);
    Ok(driver.Discount());
    driver.Summ1 = Currency::FromInt(135);
    Ok(driver.CloseCheck());
    Clock = Clock.addSecs(90 * 60);
    Sell(driver, "Соль", 20, 2, 2, &TTarvin::ReturnSale);
    driver.Summ1 = Currency::FromInt(20);
    Ok(driver.CloseCheck());
    Emulator().DefaultRegister()->Tape().Clear();
}

// What the shift's reports print of SellAndReturn.
const QStringList Totals{"ПРИХОД =135.00",
                         "ВОЗВРАТ ПРИХОДА =20.00",
                         "РАСХОД =0.00",
                         "ВОЗВРАТ РАСХОДА =0.00",
                         "НАЛИЧНОСТЬ В КАССЕ =115.00",
                         "Количество чеков прихода: 1",
                         "Количество чеков возврата прихода: 1",
                         "Количество чеков расхода: 0",
                         "Количество чеков возврата расхода: 0"};
// What they print of a shift with no receipts, the drawer holding what SellAndReturn left.
const QStringList NoReceipts{"ПРИХОД =0.00",
                             "ВОЗВРАТ ПРИХОДА =0.00",
                             "РАСХОД =0.00",
                             "ВОЗВРАТ РАСХОДА =0.00",
                             "НАЛИЧНОСТЬ В КАССЕ =115.00",
                             "Количество чеков прихода: 0",
                             "Количество чеков возврата прихода: 0",
                             "Количество чеков расхода: 0",
                             "Количество чеков возврата расхода: 0"};

// What a report prints of the document the storage made of it: "ФД:4 ФП:123456".
QString DocumentSignLine(TTarvin &driver, int number)
{
    driver.DocumentNumber = number;
    Ok(driver.FNFindDocument());
    return QStringLiteral("ФД:%1 ФП:%2").arg(number).arg(driver.FiscalSignAsString());
}

// A model of the default's tables that updates its verification keys as a shift opens (model id 254).
const TModelProfile &KeyUpdatingModel()
{
    static const TModelProfile profile = [] {
        TModelProfile own = DefaultModelProfile();
        own.Key = QStringLiteral("key-updating");
        own.Params[32] = OleVariant(254);
        return own;
    }();
    return profile;
}

} // namespace

// The reports printed from the shift's registers and the Z reports kept in the register's buffer,
// and what the receipt and report pages read of the model: its receipt kind, its index and its key
// update at a shift's opening.
class TestReportModel : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void xReportLeavesTheShiftOpenAndZClearsItsSums();
    void zReportsWaitInTheBufferUntilPrinted();
    void reportsPrintWhatTheRegisterKeeps_data();
    void reportsPrintWhatTheRegisterKeeps();
    void receiptKindAndIndexNameTheModel_data();
    void receiptKindAndIndexNameTheModel();
    void shiftOpeningBringsTheScriptedKeyUpdate_data();
    void shiftOpeningBringsTheScriptedKeyUpdate();
    void shiftsHoursAndClockOutliveARestart_data();
    void shiftsHoursAndClockOutliveARestart();
};

void TestReportModel::init()
{
    Clock = QDateTime(QDate(2026, 6, 1), QTime(12, 0));
    SetNowFunction([] { return Clock; });
    Emulator().Reset();
    RegisterEmulatedTarvin();
    MakeRegisterFiscal(*Emulator().DefaultRegister());
}

void TestReportModel::cleanup()
{
    SetNowFunction({});
    qunsetenv(EmulatorModelVariable);
    Emulator().Reset();
}

// The X report prints the shift's registers and leaves it open; the Z report prints them too, then
// clears the sums, so an X report of the closed shift shows the drawer alone, and no receipts.
void TestReportModel::xReportLeavesTheShiftOpenAndZClearsItsSums()
{
    TTarvin driver;
    SellAndReturn(driver);
    Ok(driver.PrintReportWithoutCleaning());
    QCOMPARE(Tape(), QStringList({"ОТЧЕТ БЕЗ ГАШЕНИЯ", "Смена: 1"}) + Totals);
    Ok(driver.GetECRStatus());
    QCOMPARE(driver.ECRMode(), 2);

    Emulator().DefaultRegister()->Tape().Clear();
    Ok(driver.PrintReportWithCleaning());
    // The storage's part of the report beneath the shift's registers: the shift's documents, the
    // counters and the storage's own.
    QCOMPARE(Tape().mid(0, 13),
             QStringList({"ОТЧЕТ О ЗАКРЫТИИ СМЕНЫ", "Смена: 1"}) + Totals + QStringList({"Чеков за смену: 2", "ФД за смену: 4"}));
    QCOMPARE(Tape().last(), DocumentSignLine(driver, 4));

    Emulator().DefaultRegister()->Tape().Clear();
    Ok(driver.PrintReportWithoutCleaning());
    QCOMPARE(Tape(), QStringList({"ОТЧЕТ БЕЗ ГАШЕНИЯ", "Смена: 1"}) + NoReceipts);
    Ok(driver.GetECRStatus());
    QCOMPARE(driver.ECRMode(), 4);
}

// A Z report into the buffer closes the shift as the printed one does and prints nothing; the
// buffer survives a restart, and printing it prints every report kept, the first first, and empties it.
void TestReportModel::zReportsWaitInTheBufferUntilPrinted()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("register.json"));
    UseSavedRegister(file);
    TTarvin driver;
    QCOMPARE(driver.PrintZReportFromBuffer(), 88);
    QCOMPARE(driver.PrintZReportInBuffer(), 88);  // no shift open
    SellAndReturn(driver);
    Ok(driver.PrintZReportInBuffer());
    Ok(driver.OpenSession());
    Ok(driver.PrintZReportInBuffer());
    Ok(driver.FNGetCurrentSessionParams());
    QCOMPARE(driver.SessionNumber(), 2);
    QCOMPARE(Tape(), QStringList({"ОТЧЕТ ОБ ОТКРЫТИИ СМЕНЫ", "Смена: 2", "ИНН: 7700000000", "РН ККТ: 0000000001045587",
                                  "ФФД: 1.2", "ФН: 9999078900012345", "01.06.26 13:30", DocumentSignLine(driver, 5)}));

    Emulator().Reset();  // a new process
    UseSavedRegister(file);
    TTarvin restarted;
    Ok(restarted.PrintZReportFromBuffer());
    // The register sends its documents as its clock moves: at the first closing, at 13:30, the return
    // made then is the one left waiting.
    const QStringList reports =
        QStringList{"ОТЧЕТ О ЗАКРЫТИИ СМЕНЫ", "Смена: 1"} + Totals
        + QStringList{"Чеков за смену: 2",
                      "ФД за смену: 4",
                      "Счетчики итогов смены",
                      "Чеков всего: 2",
                      "ПРИХОД: ЧЕКОВ 1 =135.00",
                      "ВОЗВРАТ ПРИХОДА: ЧЕКОВ 1 =20.00",
                      "Счетчики итогов ФН",
                      "Чеков всего: 2",
                      "ПРИХОД: ЧЕКОВ 1 =135.00",
                      "ВОЗВРАТ ПРИХОДА: ЧЕКОВ 1 =20.00",
                      "Непереданных ФД: 1",
                      "Первый непереданный ФД: 01.06.26 13:30",
                      "Непереданных уведомлений: 0",
                      "ИНН: 7700000000",
                      "РН ККТ: 0000000001045587",
                      "ФФД: 1.2",
                      "ФН: 9999078900012345",
                      "01.06.26 13:30",
                      DocumentSignLine(restarted, 4),
                      "ОТЧЕТ О ЗАКРЫТИИ СМЕНЫ",
                      "Смена: 2"}
        + NoReceipts
        + QStringList{"Чеков за смену: 0",
                      "ФД за смену: 2",
                      "Счетчики итогов смены",
                      "Чеков всего: 0",
                      "Счетчики итогов ФН",
                      "Чеков всего: 2",
                      "ПРИХОД: ЧЕКОВ 1 =135.00",
                      "ВОЗВРАТ ПРИХОДА: ЧЕКОВ 1 =20.00",
                      "Непереданных ФД: 3",
                      "Первый непереданный ФД: 01.06.26 13:30",
                      "Непереданных уведомлений: 0",
                      "ИНН: 7700000000",
                      "РН ККТ: 0000000001045587",
                      "ФФД: 1.2",
                      "ФН: 9999078900012345",
                      "01.06.26 13:30",
                      DocumentSignLine(restarted, 6)};
    QCOMPARE(Tape(), reports);
    QCOMPARE(restarted.PrintZReportFromBuffer(), 88);
}

void TestReportModel::reportsPrintWhatTheRegisterKeeps_data()
{
    QTest::addColumn<TCall>("call");
    QTest::addColumn<bool>("newShift");  // the shift of SellAndReturn closed and another opened first
    QTest::addColumn<QStringList>("printed");
    const TCall departments = [](TTarvin &d) { return d.PrintDepartmentReport(); };
    const TCall taxes = [](TTarvin &d) { return d.PrintTaxReport(); };
    const TCall hourly = [](TTarvin &d) { return d.PrintHourlyReport(); };
    const TCall operations = [](TTarvin &d) { return d.PrintOperationReg(); };
    QTest::newRow("departments") << departments << false
                                 << QStringList{"ОТЧЕТ ПО ОТДЕЛАМ", "ОТДЕЛ 1", "  ПРИХОД =90.00", "ОТДЕЛ 2",
                                                "  ПРИХОД =45.00", "  ВОЗВРАТ ПРИХОДА =20.00"};
    QTest::newRow("taxes") << taxes << false
                           << QStringList{"ОТЧЕТ ПО НАЛОГАМ", "НДС 20%", "  ПРИХОД =90.00 НАЛОГ =15.00", "НДС 10%",
                                          "  ПРИХОД =45.00 НАЛОГ =4.09", "  ВОЗВРАТ ПРИХОДА =20.00 НАЛОГ =1.82"};
    QTest::newRow("cashier") << TCall([](TTarvin &d) { return d.PrintCashierReport(); }) << false
                             << QStringList{"ОТЧЕТ ПО КАССИРАМ", "КАССИР 30 Системный администратор"} + Totals;
    QTest::newRow("hourly") << hourly << false
                            << QStringList{"ПОЧАСОВОЙ ОТЧЕТ", "12:00-13:00", "ПРИХОД: ЧЕКОВ 1 =135.00", "13:00-14:00",
                                           "ВОЗВРАТ ПРИХОДА: ЧЕКОВ 1 =20.00"};
    QTest::newRow("wares") << TCall([](TTarvin &d) { return d.PrintWareReport(); }) << false
                           << QStringList{"ОТЧЕТ ПО ТОВАРАМ", "ТОВАРОВ В БАЗЕ НЕТ"};
    QTest::newRow("operation registers")
        << operations << false
        << QStringList{"ОПЕРАЦИОННЫЕ РЕГИСТРЫ", "144. Количество чеков прихода: 1",
                       "145. Количество чеков возврата прихода: 1", "146. Количество чеков расхода: 0",
                       "147. Количество чеков возврата расхода: 0", "148. Количество закрытых смен: 0",
                       "185/186. Чеков всего: 2", "196/197. Операций в чеках всего: 4"};
    QTest::newRow("new shift: departments") << departments << true
                                            << QStringList{"ОТЧЕТ ПО ОТДЕЛАМ", "ОБОРОТОВ ПО ОТДЕЛАМ НЕТ"};
    QTest::newRow("new shift: taxes") << taxes << true << QStringList{"ОТЧЕТ ПО НАЛОГАМ", "ОБОРОТОВ ПО НАЛОГАМ НЕТ"};
    QTest::newRow("new shift: hourly") << hourly << true << QStringList{"ПОЧАСОВОЙ ОТЧЕТ", "ЧЕКОВ ЗА СМЕНУ НЕТ"};
    QTest::newRow("new shift: operation registers")
        << operations << true
        << QStringList{"ОПЕРАЦИОННЫЕ РЕГИСТРЫ", "144. Количество чеков прихода: 1",
                       "145. Количество чеков возврата прихода: 1", "146. Количество чеков расхода: 0",
                       "147. Количество чеков возврата расхода: 0", "148. Количество закрытых смен: 1",
                       "185/186. Чеков всего: 2", "196/197. Операций в чеках всего: 4"};
}

// Each report prints what the register keeps of the shift, and changes nothing.
void TestReportModel::reportsPrintWhatTheRegisterKeeps()
{
    QFETCH(TCall, call);
    QFETCH(bool, newShift);
    QFETCH(QStringList, printed);
    TTarvin driver;
    SellAndReturn(driver);
    if (newShift) {
        Ok(driver.PrintReportWithCleaning());
        Ok(driver.OpenSession());
        Emulator().DefaultRegister()->Tape().Clear();
    }
    Ok(call(driver));
    QCOMPARE(Tape(), printed);
    Ok(driver.RepeatDocument());  // a report is a document of its own
    QCOMPARE(Tape(), printed + QStringList{"КОПИЯ"} + printed);
}

void TestReportModel::receiptKindAndIndexNameTheModel_data()
{
    QTest::addColumn<QString>("model");  // empty: a test's own
    QTest::addColumn<int>("kind");       // model parameter 31
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("stornoMark");
    QTest::newRow("fs-net") << "fs-net" << 1 << 1 << "СТОРНО";
    QTest::newRow("fs-new: corrections in place of storno") << "fs-new" << 3 << 2 << "КОРРЕКЦИЯ";
    QTest::newRow("fs-old") << "fs-old" << 1 << 3 << "СТОРНО";
    QTest::newRow("fm") << "fm" << 0 << 4 << "СТОРНО";
    QTest::newRow("a test's own") << "" << 1 << 5 << "СТОРНО";
}

// The driver numbers the model as it connects; a model that corrects the receipt in place of a
// storno prints its stornos so.
void TestReportModel::receiptKindAndIndexNameTheModel()
{
    QFETCH(QString, model);
    QFETCH(int, kind);
    QFETCH(int, index);
    QFETCH(QString, stornoMark);
    Emulator().Reset(model.isEmpty() ? KeyUpdatingModel() : ModelProfile(model));
    MakeRegisterFiscal(*Emulator().DefaultRegister());
    TTarvin driver;
    QCOMPARE(driver.ModelIndex(), 0);  // not connected yet
    driver.ModelParamNumber = 31;
    Ok(driver.ReadModelParamValue());
    qint32 value = -1;
    driver.ModelParamValue().ToInteger(value);
    QCOMPARE(value, kind);
    QCOMPARE(driver.ModelIndex(), index);

    Sell(driver, "Чай", 100, 1, 1);
    Ok(driver.Storno());
    Ok(driver.CloseCheck());
    // Below the receipt's title and type and the item.
    QCOMPARE(Tape().mid(Tape().indexOf("КАССОВЫЙ ЧЕК") + 5, 2), QStringList({stornoMark, "Чай"}));
}

void TestReportModel::shiftOpeningBringsTheScriptedKeyUpdate_data()
{
    QTest::addColumn<bool>("scripted");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("status");
    QTest::newRow("nothing to update") << false << 254 << 0;
    QTest::newRow("three keys updated, an update was due") << true << 0 << (3 << 2 | 1);
    QTest::newRow("five keys updated, urgently") << true << 0 << (5 << 2 | 2);
    QTest::newRow("no link to the key server") << true << 255 << 2;
    QTest::newRow("the storage's refusal") << true << 2 << 1;
}

// A shift's opening brings the key update scripted for it, which both statuses report until the
// next opening, which finds nothing to update.
void TestReportModel::shiftOpeningBringsTheScriptedKeyUpdate()
{
    QFETCH(bool, scripted);
    QFETCH(int, code);
    QFETCH(int, status);
    Emulator().Reset(KeyUpdatingModel());
    TEmulatedRegister &device = *Emulator().DefaultRegister();
    MakeRegisterFiscal(device);
    TTarvin driver;
    if (scripted)
        device.SetKeyUpdate(code, status);
    Ok(driver.GetShortECRStatus());
    QCOMPARE(driver.UpdateKeysResultCode(), 254);
    QCOMPARE(driver.UpdateKeysStatus(), 0);

    Ok(driver.OpenSession());
    Ok(driver.GetShortECRStatus());
    QCOMPARE(driver.UpdateKeysResultCode(), code);
    QCOMPARE(driver.UpdateKeysStatus(), status);
    Ok(driver.GetECRStatus());
    QCOMPARE(driver.UpdateKeysResultCode(), code);
    QCOMPARE(driver.UpdateKeysStatus(), status);

    Ok(driver.PrintReportWithCleaning());
    Ok(driver.OpenSession());
    Ok(driver.GetShortECRStatus());
    QCOMPARE(driver.UpdateKeysResultCode(), 254);
    QCOMPARE(driver.UpdateKeysStatus(), 0);
}

void TestReportModel::shiftsHoursAndClockOutliveARestart_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<bool>("savedBefore");
    QTest::newRow("a fiscal memory") << "fm" << false;
    QTest::newRow("a fiscal storage") << "fs-net" << false;
    QTest::newRow("a storage's state saved before the record") << "fs-net" << true;
}

// Whether or not a storage keeps the shift's documents, the register keeps when its shift opened and its
// receipts by the hour in its own memory: after a restart the hourly report prints them, and the shift's
// 24 hours run out a day after its opening. A state an earlier version saved, which has no record, has
// them from the shift's documents in the storage.
void TestReportModel::shiftsHoursAndClockOutliveARestart()
{
    QFETCH(QString, model);
    QFETCH(bool, savedBefore);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("register.json"));
    qputenv(EmulatorModelVariable, model.toUtf8());
    Emulator().Reset();
    UseSavedRegister(file);
    {
        TEmulatedRegister &device = *Emulator().DefaultRegister();
        QMutexLocker lock(&device.Lock());
        MakeRegisterFiscal(device);
        QVERIFY(device.Save());
    }
    {
        TTarvin driver;
        SellAndReturn(driver);
    }
    if (savedBefore) {
        TEmulatedRegister &device = *Emulator().DefaultRegister();
        QMutexLocker lock(&device.Lock());
        QJsonObject json = device.State().ToJson();
        json.remove(QStringLiteral("shiftRecord"));
        QVERIFY(TRegisterState::FromJson(json, device.State().Archive, device.State()));
        QCOMPARE(device.State().ShiftRecord.Shift, -1);
        QVERIFY(device.Save());
    }
    Emulator().Reset();  // a new process
    UseSavedRegister(file);
    TTarvin driver;
    Ok(driver.PrintHourlyReport());
    QCOMPARE(Tape(), QStringList({"ПОЧАСОВОЙ ОТЧЕТ", "12:00-13:00", "ПРИХОД: ЧЕКОВ 1 =135.00", "13:00-14:00",
                                  "ВОЗВРАТ ПРИХОДА: ЧЕКОВ 1 =20.00"}));
    Clock = QDateTime(QDate(2026, 6, 2), QTime(12, 0));
    Ok(driver.GetECRStatus());
    QCOMPARE(driver.ECRMode(), 2);
    QCOMPARE(driver.ECRModeDescription(), QStringLiteral("Открытая смена, 24 часа не кончились"));
    Clock = Clock.addSecs(1);
    Ok(driver.GetECRStatus());
    QCOMPARE(driver.ECRMode(), 3);
    QCOMPARE(driver.ECRModeDescription(), QStringLiteral("Открытая смена, 24 часа кончились"));
}

REGISTER_TEST(TestReportModel)
#include "tst_ReportModel.moc"
