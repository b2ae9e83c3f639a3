/*
 * Drives the emulated register through the TTarvin driver to check what its fiscal storage records
 * for a registration and a change of registration, and how it answers for them later. Before each
 * test, init resets the emulator, registers the emulated driver, pins the clock and fills the
 * registration tables. Most tests then call RegisterTwice, which writes table values and calls
 * Build twice, and read the results back as a short result, by number, by document, as printable
 * text or as one tag's TLV. The remaining tests cover registration-number checks, the OSU support
 * status, and the saved JSON state across Reset and UseSavedRegister. cleanup clears the pinned
 * clock.
 */
#include "Clock.h"
#include "DocumentSteps.h"
#include "Emulator.h"
#include "FakeMessageBoxes.h"
#include "MorvexLib_TLB.h"
#include "RegisterSteps.h"
#include "RegistrationNumberRule.h"
#include "TableFields.h"
#include "TestMetaTypes.h"
#include "TestRegistry.h"
#include "fmEmulatorProperties.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Every table these tests write keeps its data in row 1, so the row is fixed here. The write's
// result goes through Ok, as does every driver call here whose result is not compared.
void Write(TTarvin &driver, int table, int field, const OleVariant &value)
{
    Ok(WriteTableValue(driver, table, 1, field, value));
}

// A registration as the bench's page makes it: the report begun, a tag sent, the data in the
// properties, the report built.
struct TRegistrationData
{
    // Raw pointers: the caller keeps the bytes alive until Build has run, which is why callers
    // hold a QByteArray for numbers they compute.
    const char *INN;
    const char *RNM;
    // The defaults (tax type 1, no mode bits, reason 0) suit a first registration, which the call
    // sites build from just the INN and number.
    int TaxType = 1;
    int WorkMode = 0;
    // Only a change reports this code; the first registration's history keeps 0.
    int ReasonCode = 0;
};

// Returns the driver's code unchecked, so callers can expect a refusal (9, 13) as well as 0. The
// tag must be sent after FNBeginRegistrationReport; the properties are set just before the build
// that takes them.
int Build(TTarvin &driver, const TRegistrationData &data, bool first)
{
    Ok(driver.FNBeginRegistrationReport());
    driver.TagNumber = 1048;
    driver.TagType = 7;
    // This name comes back as the user's name line in documentAsText and as the tag 1048 TLV row.
    driver.TagValueStr = QStringLiteral("ООО \"Ромашка\"");
    Ok(driver.FNSendTag());
    driver.INN = QString::fromUtf8(data.INN);
    driver.KKTRegistrationNumber = QString::fromUtf8(data.RNM);
    driver.TaxType = data.TaxType;
    driver.WorkMode = data.WorkMode;
    driver.RegistrationReasonCode = data.ReasonCode;
    // The re-registration path is the one findDocument later reports as document type 11; the
    // first registration is type 1.
    return first ? driver.FNBuildRegistrationReport() : driver.FNBuildReregistrationReport();
}

// Numbers issued for the register of factory number 0000000000012345.
const TRegistrationData First{"7700000000", "0000000001043105", 1, 0b000101};  // encryption, automat
// The same number is refused (code 9) when a change names INN 7700000000 in the "change, does not
// fit" row, so it fits only the INN given here.
const TRegistrationData Change{"123456789012", "0000000002042623", 4, 0, 4};

// fs-net's tables: the storage's in 18, the automat's in 24. First registered with its factory number,
// the address, the place, the cashier and the operator's name and INN, an automat, the printer in it
// and zone 5; then changed with an operator of another INN and reasons with bits 0 and 31.
void RegisterTwice(TTarvin &driver)
{
    // Requisites first; the writes below then overwrite individual fields before each build.
    Ok(DocumentStep::FillRequisites(driver));
    // Table 17 field 66 holds the time zone; both registrations report zone 5 from this one write.
    Write(driver, 17, 66, OleVariant(5));
    Write(driver, 18, 8, OleVariant(QStringLiteral("Иванов И.И.")));
    Write(driver, 18, 9, OleVariant(QStringLiteral("Москва, ул. Ленина, д. 1")));
    Write(driver, 18, 10, OleVariant(QStringLiteral("ОФД-Я")));
    Write(driver, 18, 12, OleVariant(QStringLiteral("7704358518")));
    Write(driver, 18, 14, OleVariant(QStringLiteral("Магазин")));
    // Field 21 of the storage table carries the extended work modes: 0b1000 comes back as
    // WorkModeEx 8 for registration 1. The printer-in-automat flag in the text report is 1 for it.
    Write(driver, 18, 21, OleVariant(0b1000));
    Write(driver, 24, 1, OleVariant(QStringLiteral("A-17")));
    // The automat number A-17 is recorded here because First has the automatic-mode bit set; the
    // change, without that bit, records none.
    Ok(Build(driver, First, true));
    // Rewritten between the builds so that each registration keeps its own operator INN and modes:
    // registration 1 answers with the first INN and 0b1000, registration 2 with this one and 0.
    Write(driver, 18, 12, OleVariant(QStringLiteral("7728168971")));
    Write(driver, 18, 21, OleVariant(0));
    // 0x80000001 is bits 0 and 31, printed as 2147483649 in the text report. The int cast is
    // needed because the literal exceeds INT_MAX as an unsigned value.
    Write(driver, 18, 22, OleVariant(int(0x80000001)));
    Ok(Build(driver, Change, false));
}

// Leaves RegistrationNumber set on the driver; callers that go on reading set the number they need
// themselves.
QString SignOf(TTarvin &driver, int registration)
{
    driver.RegistrationNumber = registration;
    Ok(driver.FNGetFiscalizationResultByNumber());
    return driver.FiscalSignAsString();
}

} // namespace

// What the storage makes of a registration and answers of it later: the data taken from the
// properties and the tables, the history of registrations, the report as text and by tag, the
// registration number's check, and the storage's OSU support.
class TestRegistrationModel : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void documentsLeaveTheQueueOnlyWhileTheExchangeRuns();
    void storageTableShowsTheRegistration();
    void oneFactoryNumberEverywhere_data();
    void oneFactoryNumberEverywhere();

    void registrationTakesWhatTheModelsTablesHold_data();
    void registrationTakesWhatTheModelsTablesHold();
    void resultIsTheLastRegistrationAndByNumberAnyOne();
    void findDocumentAnswersTheRegistrationItMade();
    void documentAsText_data();
    void documentAsText();
    void otherDocumentTypesAsTextAreRefused();
    void registrationTagTLV_data();
    void registrationTagTLV();
    void numbersOutsideTheHistoryHaveNoData_data();
    void numbersOutsideTheHistoryHaveNoData();
    void registrationNumberRule_data();
    void registrationNumberRule();
    void registrationNumberMustFitINNAndFactoryNumber_data();
    void registrationNumberMustFitINNAndFactoryNumber();
    void osuSupportStatus_data();
    void osuSupportStatus();
    void secondRegisterHasNoOSUSupportAndTheStatusIsNotSaved();
    void historySurvivesARestart();
    void replacedStorageStartsSetUpAndEmpty();
    void stateSavedBeforeTheHistoryAnswersItsLastRegistration();
    void savedHistoryIsChecked_data();
    void savedHistoryIsChecked();
};

// The driver here exists only to fill the tables; every test makes its own TTarvin afterwards.
void TestRegistrationModel::init()
{
    Emulator().Reset();
    RegisterEmulatedTarvin();
    // Every expected report date, time and "ДАТА, ВРЕМЯ" line compares against this pinned moment.
    SetNowFunction([] { return QDateTime(QDate(2026, 6, 1), QTime(12, 0)); });
    TTarvin driver;
    Ok(DocumentStep::FillRegistrationTables(driver));
}

void TestRegistrationModel::cleanup()
{
    // An empty function undoes the pinning from init, so the fixed clock does not outlive the
    // test.
    SetNowFunction({});
}

void TestRegistrationModel::documentsLeaveTheQueueOnlyWhileTheExchangeRuns()
{
    TTarvin driver;
    RegisterTwice(driver);
    const auto waiting = [&] {
        Ok(driver.FNGetInfoExchangeStatus());
        return driver.MessageCount();
    };
    // While the exchange is suspended, repeated looks leave both registrations queued.
    driver.OFDExchangeSuspended = true;
    QCOMPARE(waiting(), 2);
    QCOMPARE(waiting(), 2);
    // Each look reports the queue, then the driver sends its oldest document.
    driver.OFDExchangeSuspended = false;
    // Trace: the first look reports 2 and sends document 1, the next reports 1 and sends document
    // 2, and then the queue stays at 0.
    QCOMPARE(waiting(), 2);
    QCOMPARE(waiting(), 1);
    QCOMPARE(waiting(), 0);
    QCOMPARE(waiting(), 0);
    // Once the queue has drained, document 1 reports the OFD ticket as received.
    driver.DocumentNumber = 1;
    Ok(driver.FNFindDocument());
    QVERIFY(driver.OFDTicketReceived());
}

void TestRegistrationModel::oneFactoryNumberEverywhere_data()
{
    QTest::addColumn<QString>("programmed");  // through SetSerialNumber; empty: none
    QTest::addColumn<bool>("technologicalReset");
    QTest::addColumn<int>("code");  // of the registration: one without a factory number names none
    // With no factory number programmed, the registration gets code 13 even though the number was
    // computed for the empty serial.
    QTest::newRow("none programmed") << "" << false << 13;
    QTest::newRow("programmed") << "0000000000000077" << false << 0;
    // ResetSettings runs after programming, so this row shows the factory number outliving a
    // settings reset.
    QTest::newRow("programmed, tables reset") << "0000000000000077" << true << 0;
}

// The factory number the register reads out, the one its status gives and the one its storage's table
// shows are one, and a registration number made for it registers at the first try: there is one to
// register.
void TestRegistrationModel::oneFactoryNumberEverywhere()
{
    QFETCH(QString, programmed);
    QFETCH(bool, technologicalReset);
    QFETCH(int, code);
    TTarvin driver;
    // An empty row value skips programming, leaving the register's own empty serial.
    if (!programmed.isEmpty()) {
        driver.SerialNumber = programmed;
        Ok(driver.SetSerialNumber());
    }
    if (technologicalReset) {
        // The reset clears the tables that init filled, so they are filled again before
        // registering.
        Ok(driver.ResetSettings());
        Ok(DocumentStep::FillRegistrationTables(driver));
    }
    Ok(driver.ReadSerialNumber());
    const QString serial = driver.SerialNumber();
    QCOMPARE(serial, programmed);
    // Overwritten with "-" so that only GetECRStatus can put the serial back and make the
    // comparison pass.
    driver.SerialNumber = QStringLiteral("-");
    Ok(driver.GetECRStatus());
    QCOMPARE(driver.SerialNumber(), serial);
    // Table 18, row 1, field 1 is the storage table's factory number; the same selection is reused
    // by the second ReadTable below.
    driver.TableNumber = 18;
    driver.RowNumber = 1;
    driver.FieldNumber = 1;
    Ok(driver.ReadTable());
    QCOMPARE(driver.ValueOfFieldString(), serial);
    // Ordinal "1" with this INN and the serial just read gives a number that must fit. It is kept
    // as a QByteArray because TRegistrationData only points at it.
    const QByteArray number = RegistrationNumberFor(QStringLiteral("1"), QStringLiteral("7700000000"), serial).toLatin1();
    QCOMPARE(Build(driver, {"7700000000", number.constData()}, true), code);
    // Re-read after the registration attempt: registering, or being refused, leaves the factory
    // number in the table unchanged.
    Ok(driver.ReadTable());
    QCOMPARE(driver.ValueOfFieldString(), serial);
}

// After two registrations the storage table shows the latest one: field 2 holds Change's INN and
// field 3 Change's number, not First's.
void TestRegistrationModel::storageTableShowsTheRegistration()
{
    TTarvin driver;
    RegisterTwice(driver);
    const auto field = [&](int number) {
        driver.TableNumber = 18;
        driver.RowNumber = 1;
        driver.FieldNumber = number;
        Ok(driver.ReadTable());
        return driver.ValueOfFieldString();
    };
    QCOMPARE(field(1), "0000000000012345");
    QCOMPARE(field(2), "123456789012");
    QCOMPARE(field(3), "0000000002042623");
    // Field 4 is the storage's own serial, taken from the emulator state rather than a literal.
    QCOMPARE(field(4), Emulator().DefaultRegister()->State().FNSerial);
}

void TestRegistrationModel::registrationTakesWhatTheModelsTablesHold_data()
{
    QTest::addColumn<QString>("profile");
    QTest::addColumn<int>("storageTable");  // model parameter 72's
    QTest::addColumn<int>("automatTable");  // model parameter 75's
    QTest::addColumn<int>("modesTable");    // where the extended modes and the reasons are written
    QTest::addColumn<int>("workModeEx");    // what the registration takes of them
    QTest::addColumn<int>("reasonsEx");
    // In fs-net, the modes live in the same table as the storage's data, so storageTable and
    // modesTable coincide.
    QTest::newRow("fs-net") << "fs-net" << 18 << 24 << 18 << 9 << int(0x80000001);
    // The newer layout keeps the automat's number in table 16, where the wizard writes it.
    QTest::newRow("fs-new") << "fs-new" << 18 << 16 << 13 << 9 << int(0x80000001);
    QTest::newRow("fs-old") << "fs-old" << 26 << 25 << 26 << 9 << int(0x80000001);
    // fs-new takes its modes from table 13, so writing them to 18 leaves both values at 0.
    QTest::newRow("fs-new keeps none in the storage's table") << "fs-new" << 18 << 16 << 18 << 0 << 0;
}

// Each model takes the zone from table 17, the automat's number and the operator's INN from the
// tables its model parameters name, and the extended modes and reasons from the table it keeps them in.
void TestRegistrationModel::registrationTakesWhatTheModelsTablesHold()
{
    QFETCH(QString, profile);
    QFETCH(int, storageTable);
    QFETCH(int, automatTable);
    QFETCH(int, modesTable);
    QFETCH(int, workModeEx);
    QFETCH(int, reasonsEx);
    // Each row resets the emulator to its own model profile, so the table numbers used below
    // follow that model.
    Emulator().Reset(ModelProfile(profile));
    TTarvin driver;
    Ok(DocumentStep::FillRequisites(driver));
    Write(driver, 17, 66, OleVariant(11));
    Write(driver, storageTable, 12, OleVariant(QStringLiteral("7704358518")));
    Write(driver, automatTable, 1, OleVariant(QStringLiteral("A-17")));
    Write(driver, modesTable, 21, OleVariant(9));
    Write(driver, modesTable, 22, OleVariant(int(0x80000001)));
    Ok(Build(driver, First, true));
    Ok(Build(driver, Change, false));

    const QList<TRegistration> &history = Emulator().DefaultRegister()->State().RegistrationHistory;
    QCOMPARE(history.size(), 2);
    QCOMPARE(history[0].TimeZone, 11);
    QCOMPARE(history[0].AutomatNumber, QStringLiteral("A-17"));
    QCOMPARE(history[0].ReasonCodesEx, 0u);  // the first registration changes nothing
    QCOMPARE(history[1].AutomatNumber, QString());  // not in automatic mode
    QCOMPARE(history[1].ReasonCode, 4);
    QCOMPARE(history[1].ReasonCodesEx, quint32(reasonsEx));
    // Read by number because the short result leaves INNOFD and WorkModeEx empty (see
    // resultIsTheLastRegistrationAndByNumberAnyOne).
    driver.RegistrationNumber = 2;
    Ok(driver.FNGetFiscalizationResultByNumber());
    QCOMPARE(driver.INNOFD(), QStringLiteral("7704358518"));
    QCOMPARE(driver.WorkModeEx(), workModeEx);
    QCOMPARE(driver.RegistrationReasonCodeEx(), reasonsEx);
}

void TestRegistrationModel::resultIsTheLastRegistrationAndByNumberAnyOne()
{
    TTarvin driver;
    RegisterTwice(driver);

    // With no number given, the short result answers for the last registration, here the change
    // made by RegisterTwice.
    Ok(driver.FNGetFiscalizationResult());
    QCOMPARE(driver.INN(), QStringLiteral("123456789012"));
    QCOMPARE(driver.KKTRegistrationNumber(), QStringLiteral("0000000002042623"));
    QCOMPARE(driver.TaxType(), 4);
    QCOMPARE(driver.WorkMode(), 0);
    QCOMPARE(driver.RegistrationReasonCode(), 4);
    QCOMPARE(driver.RegistrationReasonCodeEx(), int(0x80000001));
    QCOMPARE(driver.DocumentNumber(), 2);
    QCOMPARE(driver.Date().Date(), QDate(2026, 6, 1));
    QCOMPARE(driver.Time().Time(), QTime(12, 0));
    // The short answer has no room for these: the page reads them from the tables.
    QCOMPARE(driver.INNOFD(), QString());
    QCOMPARE(driver.WorkModeEx(), 0);
    const QString lastSign = driver.FiscalSignAsString();

    // By number, registration 1 gives back its own values, including the operator INN and extended
    // modes that the short answer omits.
    driver.RegistrationNumber = 1;
    Ok(driver.FNGetFiscalizationResultByNumber());
    QCOMPARE(driver.INN(), QStringLiteral("7700000000"));
    QCOMPARE(driver.INNOFD(), QStringLiteral("7704358518"));
    QCOMPARE(driver.KKTRegistrationNumber(), QStringLiteral("0000000001043105"));
    QCOMPARE(driver.TaxType(), 1);
    QCOMPARE(driver.WorkMode(), 0b000101);
    QCOMPARE(driver.WorkModeEx(), 0b1000);
    QCOMPARE(driver.RegistrationReasonCode(), 0);
    QCOMPARE(driver.RegistrationReasonCodeEx(), 0);
    QCOMPARE(driver.DocumentNumber(), 1);
    // Each registration has its own fiscal sign; registration 2's must equal the one the short
    // answer gave.
    QVERIFY(driver.FiscalSignAsString() != lastSign);

    driver.RegistrationNumber = 2;
    Ok(driver.FNGetFiscalizationResultByNumber());
    QCOMPARE(driver.INN(), QStringLiteral("123456789012"));
    QCOMPARE(driver.INNOFD(), QStringLiteral("7728168971"));
    QCOMPARE(driver.WorkModeEx(), 0);
    QCOMPARE(driver.DocumentNumber(), 2);
    QCOMPARE(driver.FiscalSignAsString(), lastSign);
}

// FNFindDocument looks up by document number; the registrations are documents 1 and 2, and their
// types (1 and 11) match the prefixes of the text report's first line.
void TestRegistrationModel::findDocumentAnswersTheRegistrationItMade()
{
    TTarvin driver;
    RegisterTwice(driver);
    // The sign is read through the registration path first, so the document lookup must return the
    // same value.
    const QString firstSign = SignOf(driver, 1);
    driver.DocumentNumber = 1;
    Ok(driver.FNFindDocument());
    QCOMPARE(driver.DocumentType(), 1);
    QCOMPARE(driver.INN(), QStringLiteral("7700000000"));
    QCOMPARE(driver.INNOFD(), QStringLiteral("7704358518"));
    QCOMPARE(driver.KKTRegistrationNumber(), QStringLiteral("0000000001043105"));
    QCOMPARE(driver.TaxType(), 1);
    QCOMPARE(driver.WorkMode(), 0b000101);
    QCOMPARE(driver.WorkModeEx(), 0b1000);
    QCOMPARE(driver.RegistrationReasonCode(), 0);
    QCOMPARE(driver.FiscalSignAsString(), firstSign);

    driver.DocumentNumber = 2;
    Ok(driver.FNFindDocument());
    // Only the fields in which the change differs from the first registration are checked for
    // document 2.
    QCOMPARE(driver.DocumentType(), 11);
    QCOMPARE(driver.INNOFD(), QStringLiteral("7728168971"));
    QCOMPARE(driver.KKTRegistrationNumber(), QStringLiteral("0000000002042623"));
    QCOMPARE(driver.RegistrationReasonCode(), 4);
    QCOMPARE(driver.RegistrationReasonCodeEx(), int(0x80000001));
}

void TestRegistrationModel::documentAsText_data()
{
    QTest::addColumn<int>("registration");
    QTest::addColumn<bool>("tagNumbers");
    QTest::addColumn<QStringList>("lines");  // the fiscal sign's line follows them
    // The user's name sent with the report, then what the storage adds: the 1.2 format's tags, from the
    // properties and the tables; a mode the register does not work in by 0.
    QTest::newRow("first, with tag numbers") << 1 << true
        << QStringList{"(1) ОТЧЕТ О РЕГИСТРАЦИИ",
                       "(1048) НАИМЕНОВАНИЕ ПОЛЬЗОВАТЕЛЯ: ООО \"Ромашка\"",
                       "(1209) ВЕРСИЯ ФФД: 4",
                       "(1018) ИНН ПОЛЬЗОВАТЕЛЯ: 7700000000",
                       "(1009) АДРЕС РАСЧЕТОВ: Москва, ул. Ленина, д. 1",
                       "(1187) МЕСТО РАСЧЕТОВ: Магазин",
                       "(1037) РЕГ. НОМЕР ККТ: 0000000001043105",
                       "(1013) ЗАВОДСКОЙ НОМЕР ККТ: 0000000000012345",
                       "(1188) ВЕРСИЯ ККТ: D.4",
                       "(1189) ВЕРСИЯ ФФД ККТ: 4",
                       "(1190) ВЕРСИЯ ФФД ФН: 4",
                       "(1062) СИСТЕМЫ НАЛОГООБЛОЖЕНИЯ: 1",
                       "(1056) ПРИЗНАК ШИФРОВАНИЯ: 1",
                       "(1002) ПРИЗНАК АВТОНОМНОГО РЕЖИМА: 0",
                       "(1001) ПРИЗНАК АВТОМАТИЧЕСКОГО РЕЖИМА: 1",
                       "(1109) ПРИЗНАК РАСЧЕТОВ ЗА УСЛУГИ: 0",
                       "(1110) ПРИЗНАК АС БСО: 0",
                       "(1108) ПРИЗНАК РАСЧЕТОВ В СЕТИ ИНТЕРНЕТ: 0",
                       "(1207) ПРИЗНАК ТОРГОВЛИ ПОДАКЦИЗНЫМИ ТОВАРАМИ: 0",
                       "(1193) ПРИЗНАК ПРОВЕДЕНИЯ АЗАРТНЫХ ИГР: 0",
                       "(1126) ПРИЗНАК ПРОВЕДЕНИЯ ЛОТЕРЕИ: 0",
                       "(1221) ПРИЗНАК УСТАНОВКИ ПРИНТЕРА В АВТОМАТЕ: 1",
                       "(1036) НОМЕР АВТОМАТА: A-17",
                       "(1290) ПРИЗНАКИ УСЛОВИЙ ПРИМЕНЕНИЯ ККТ: 0",
                       "(1017) ИНН ОФД: 7704358518",
                       "(1046) НАИМЕНОВАНИЕ ОФД: ОФД-Я",
                       "(1060) АДРЕС САЙТА ФНС: www.nalog.gov.ru",
                       "(1021) КАССИР: Иванов И.И.",
                       "(1011) ЧАСОВАЯ ЗОНА: 5",
                       "(1041) НОМЕР ФН: 9999078900012345",
                       "(1040) НОМЕР ФД: 1",
                       "(1012) ДАТА, ВРЕМЯ: 01.06.2026 12:00"};
    // The same lines as the first row, each without its "(tag) " prefix.
    QTest::newRow("first, without tag numbers") << 1 << false
        << QStringList{"ОТЧЕТ О РЕГИСТРАЦИИ",
                       "НАИМЕНОВАНИЕ ПОЛЬЗОВАТЕЛЯ: ООО \"Ромашка\"",
                       "ВЕРСИЯ ФФД: 4",
                       "ИНН ПОЛЬЗОВАТЕЛЯ: 7700000000",
                       "АДРЕС РАСЧЕТОВ: Москва, ул. Ленина, д. 1",
                       "МЕСТО РАСЧЕТОВ: Магазин",
                       "РЕГ. НОМЕР ККТ: 0000000001043105",
                       "ЗАВОДСКОЙ НОМЕР ККТ: 0000000000012345",
                       "ВЕРСИЯ ККТ: D.4",
                       "ВЕРСИЯ ФФД ККТ: 4",
                       "ВЕРСИЯ ФФД ФН: 4",
                       "СИСТЕМЫ НАЛОГООБЛОЖЕНИЯ: 1",
                       "ПРИЗНАК ШИФРОВАНИЯ: 1",
                       "ПРИЗНАК АВТОНОМНОГО РЕЖИМА: 0",
                       "ПРИЗНАК АВТОМАТИЧЕСКОГО РЕЖИМА: 1",
                       "ПРИЗНАК РАСЧЕТОВ ЗА УСЛУГИ: 0",
                       "ПРИЗНАК АС БСО: 0",
                       "ПРИЗНАК РАСЧЕТОВ В СЕТИ ИНТЕРНЕТ: 0",
                       "ПРИЗНАК ТОРГОВЛИ ПОДАКЦИЗНЫМИ ТОВАРАМИ: 0",
                       "ПРИЗНАК ПРОВЕДЕНИЯ АЗАРТНЫХ ИГР: 0",
                       "ПРИЗНАК ПРОВЕДЕНИЯ ЛОТЕРЕИ: 0",
                       "ПРИЗНАК УСТАНОВКИ ПРИНТЕРА В АВТОМАТЕ: 1",
                       "НОМЕР АВТОМАТА: A-17",
                       "ПРИЗНАКИ УСЛОВИЙ ПРИМЕНЕНИЯ ККТ: 0",
                       "ИНН ОФД: 7704358518",
                       "НАИМЕНОВАНИЕ ОФД: ОФД-Я",
                       "АДРЕС САЙТА ФНС: www.nalog.gov.ru",
                       "КАССИР: Иванов И.И.",
                       "ЧАСОВАЯ ЗОНА: 5",
                       "НОМЕР ФН: 9999078900012345",
                       "НОМЕР ФД: 1",
                       "ДАТА, ВРЕМЯ: 01.06.2026 12:00"};
    // 1.2 reports the reasons of a change by their bits alone.
    QTest::newRow("change, with tag numbers") << 2 << true
        << QStringList{"(11) ОТЧЕТ ОБ ИЗМЕНЕНИИ ПАРАМЕТРОВ РЕГИСТРАЦИИ",
                       "(1048) НАИМЕНОВАНИЕ ПОЛЬЗОВАТЕЛЯ: ООО \"Ромашка\"",
                       "(1209) ВЕРСИЯ ФФД: 4",
                       "(1018) ИНН ПОЛЬЗОВАТЕЛЯ: 123456789012",
                       "(1009) АДРЕС РАСЧЕТОВ: Москва, ул. Ленина, д. 1",
                       "(1187) МЕСТО РАСЧЕТОВ: Магазин",
                       "(1037) РЕГ. НОМЕР ККТ: 0000000002042623",
                       "(1013) ЗАВОДСКОЙ НОМЕР ККТ: 0000000000012345",
                       "(1188) ВЕРСИЯ ККТ: D.4",
                       "(1189) ВЕРСИЯ ФФД ККТ: 4",
                       "(1190) ВЕРСИЯ ФФД ФН: 4",
                       "(1062) СИСТЕМЫ НАЛОГООБЛОЖЕНИЯ: 4",
                       "(1056) ПРИЗНАК ШИФРОВАНИЯ: 0",
                       "(1002) ПРИЗНАК АВТОНОМНОГО РЕЖИМА: 0",
                       "(1001) ПРИЗНАК АВТОМАТИЧЕСКОГО РЕЖИМА: 0",
                       "(1109) ПРИЗНАК РАСЧЕТОВ ЗА УСЛУГИ: 0",
                       "(1110) ПРИЗНАК АС БСО: 0",
                       "(1108) ПРИЗНАК РАСЧЕТОВ В СЕТИ ИНТЕРНЕТ: 0",
                       "(1207) ПРИЗНАК ТОРГОВЛИ ПОДАКЦИЗНЫМИ ТОВАРАМИ: 0",
                       "(1193) ПРИЗНАК ПРОВЕДЕНИЯ АЗАРТНЫХ ИГР: 0",
                       "(1126) ПРИЗНАК ПРОВЕДЕНИЯ ЛОТЕРЕИ: 0",
                       "(1221) ПРИЗНАК УСТАНОВКИ ПРИНТЕРА В АВТОМАТЕ: 0",
                       "(1290) ПРИЗНАКИ УСЛОВИЙ ПРИМЕНЕНИЯ ККТ: 0",
                       "(1017) ИНН ОФД: 7728168971",
                       "(1046) НАИМЕНОВАНИЕ ОФД: ОФД-Я",
                       "(1060) АДРЕС САЙТА ФНС: www.nalog.gov.ru",
                       "(1021) КАССИР: Иванов И.И.",
                       "(1011) ЧАСОВАЯ ЗОНА: 5",
                       "(1205) КОДЫ ПРИЧИН ИЗМЕНЕНИЯ СВЕДЕНИЙ О ККТ: 2147483649",
                       "(1041) НОМЕР ФН: 9999078900012345",
                       "(1040) НОМЕР ФД: 2",
                       "(1012) ДАТА, ВРЕМЯ: 01.06.2026 12:00"};
}

// The expected lines come from the data row, and the fiscal sign line is appended here, because
// the sign is only known after registering.
void TestRegistrationModel::documentAsText()
{
    QFETCH(int, registration);
    QFETCH(bool, tagNumbers);
    QFETCH(QStringList, lines);
    TTarvin driver;
    RegisterTwice(driver);
    // Fetched before the text request, which uses the same RegistrationNumber.
    const QString sign = SignOf(driver, registration);
    // Type 1 asks for a registration report by RegistrationNumber.
    driver.RequestDocumentType = 1;
    driver.RegistrationNumber = registration;
    driver.ShowTagNumber = tagNumbers;
    Ok(driver.FNGetDocumentAsString());
    // The fiscal sign is always the last line, tag 1077. Comparing the split list exactly also
    // requires the text to have no trailing newline.
    lines << (tagNumbers ? QStringLiteral("(1077) ФПД: ") : QStringLiteral("ФПД: ")) + sign;
    QCOMPARE(driver.StringForPrinting().split(QLatin1Char('\n')), lines);
}

// The storage gives back a registration report (1) or a document by its number (0): another type is a
// parameter it does not take.
void TestRegistrationModel::otherDocumentTypesAsTextAreRefused()
{
    TTarvin driver;
    RegisterTwice(driver);
    // Both numbers are valid, so the refusal (code 51) can come only from the requested type.
    driver.RegistrationNumber = 1;
    driver.DocumentNumber = 1;
    for (int type : {-1, 2, 3}) {
        driver.RequestDocumentType = type;
        QCOMPARE(driver.FNGetDocumentAsString(), 51);
    }
}

void TestRegistrationModel::registrationTagTLV_data()
{
    QTest::addColumn<int>("registration");
    QTest::addColumn<int>("tag");
    QTest::addColumn<QString>("tlv");
    QTest::newRow("INN") << 1 << 1018 << "FA 03 0A 00 37 37 30 30 30 30 30 30 30 30";
    // The hex string is compared whole, exactly as TLVDataHex formats it: uppercase bytes
    // separated by spaces.
    QTest::newRow("a tag sent, in 866") << 1 << 1048 << "18 04 0D 00 8E 8E 8E 20 22 90 AE AC A0 E8 AA A0 22";
    QTest::newRow("automat") << 1 << 1036 << "0C 04 04 00 41 2D 31 37";
    QTest::newRow("time zone") << 1 << 1011 << "F3 03 01 00 05";
    // Registration 2's reasons, 0x80000001, kept in full 32 bits.
    QTest::newRow("reasons ex, 32 bits") << 2 << 1205 << "B5 04 04 00 01 00 00 80";
}

// A tag of a registration report, whole, as the reads of a document's tags give it.
void TestRegistrationModel::registrationTagTLV()
{
    QFETCH(int, registration);
    QFETCH(int, tag);
    QFETCH(QString, tlv);
    TTarvin driver;
    RegisterTwice(driver);
    driver.RegistrationNumber = registration;
    driver.TagNumber = tag;
    // The request uses both RegistrationNumber and TagNumber set above.
    Ok(driver.FNRequestRegistrationTLV());
    QCOMPARE(driver.TLVDataHex(), tlv);
}

using TRegistrationRead = TMethod;

void TestRegistrationModel::numbersOutsideTheHistoryHaveNoData_data()
{
    QTest::addColumn<TRegistrationRead>("read");
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("tag");
    // The three reads share one row table because they are driven by the same properties:
    // RequestDocumentType, RegistrationNumber and TagNumber.
    const TRegistrationRead result = &TTarvin::FNGetFiscalizationResultByNumber;
    const TRegistrationRead text = &TTarvin::FNGetDocumentAsString;
    const TRegistrationRead tlv = &TTarvin::FNRequestRegistrationTLV;
    // The history holds registrations 1 and 2, so 0 and 3 fall outside it.
    QTest::newRow("result, 0") << result << 0 << 1018;
    QTest::newRow("result, past the last") << result << 3 << 1018;
    QTest::newRow("text, 0") << text << 0 << 1018;
    QTest::newRow("text, past the last") << text << 3 << 1018;
    QTest::newRow("tag, past the last") << tlv << 3 << 1018;
    QTest::newRow("tag the report lacks") << tlv << 1 << 1101;
    // 1036, the automat number, is absent from report 2 because the change has no automatic-mode
    // bit.
    QTest::newRow("tag no report has") << tlv << 2 << 1036;
    QTest::newRow("1.05's reason code in a 1.2 change") << tlv << 2 << 1101;
}

void TestRegistrationModel::numbersOutsideTheHistoryHaveNoData()
{
    QFETCH(TRegistrationRead, read);
    QFETCH(int, number);
    QFETCH(int, tag);
    TTarvin driver;
    RegisterTwice(driver);
    // Set for the text read, as in documentAsText. Every row expects code 8, whichever read it
    // calls.
    driver.RequestDocumentType = 1;
    driver.RegistrationNumber = number;
    driver.TagNumber = tag;
    QCOMPARE((driver.*read)(), 8);
}

void TestRegistrationModel::registrationNumberRule_data()
{
    QTest::addColumn<QString>("ordinal");
    QTest::addColumn<QString>("inn");
    QTest::addColumn<QString>("serial");
    QTest::addColumn<QString>("number");
    // The first ten digits of each number here are the ordinal, padded with zeros: ordinal 1 gives
    // a number starting 0000000001, an empty ordinal one starting 0000000000.
    QTest::newRow("ordinal 1") << "0000000001" << "123456789012" << "1" << "0000000001045587";
    // Ordinal "1" and "0000000001" give the same number, and so do the factory numbers "1" and
    // twenty digits ending in 1.
    QTest::newRow("short parts are padded") << "1" << "123456789012" << "00000000000000000001" << "0000000001045587";
    QTest::newRow("all empty") << "" << "" << "" << "0000000000027160";
    QTest::newRow("10-digit INN") << "1" << "7700000000" << "" << "0000000001010857";
}

void TestRegistrationModel::registrationNumberRule()
{
    QFETCH(QString, ordinal);
    QFETCH(QString, inn);
    QFETCH(QString, serial);
    QFETCH(QString, number);
    // Round trip: every number the rule makes must also pass RegistrationNumberFits for the same
    // INN and serial.
    QCOMPARE(RegistrationNumberFor(ordinal, inn, serial), number);
    QVERIFY(RegistrationNumberFits(number, inn, serial));
}

void TestRegistrationModel::registrationNumberMustFitINNAndFactoryNumber_data()
{
    QTest::addColumn<QString>("serial");  // the factory number programmed
    QTest::addColumn<QString>("inn");
    QTest::addColumn<QString>("number");
    QTest::addColumn<bool>("first");
    QTest::addColumn<int>("code");
    // The number fits, but a registration names the register's factory number.
    QTest::newRow("fits, no factory number") << "" << "7700000000" << "0000000001010857" << true << 13;
    QTest::newRow("fits the factory number") << "0000000000012345" << "7700000000" << "0000000001043105" << true << 0;
    // Same inputs as the "ordinal 1" rule row (serial "1"), so the rule's number registers.
    QTest::newRow("12-digit INN") << "1" << "123456789012" << "0000000001045587" << true << 0;
    QTest::newRow("issued for another INN") << "" << "7700000000" << "0000000001045587" << true << 9;
    // A number made for an empty serial is refused once the register has a factory number.
    QTest::newRow("issued for a register without its number")
        << "0000000000054321" << "7700000000" << "0000000001010857" << true << 9;
    QTest::newRow("check part changed") << "" << "7700000000" << "0000000001010858" << true << 9;
    // Only the ordinal differs from a fitting number, yet it is refused, so the last six digits
    // depend on the ordinal too; compare "change, fits", where ordinal 2 has its own digits.
    QTest::newRow("ordinal changed") << "" << "7700000000" << "0000000002010857" << true << 9;
    QTest::newRow("cut to 15") << "" << "7700000000" << "000000001010857" << true << 9;
    QTest::newRow("change, fits") << "0000000000012345" << "7700000000" << "0000000002011812" << false << 0;
    QTest::newRow("change, does not fit") << "0000000000012345" << "7700000000" << "0000000002042623" << false << 9;
}

// A number that was not issued for this INN and this register is refused by both reports, and the
// storage stays as it was.
void TestRegistrationModel::registrationNumberMustFitINNAndFactoryNumber()
{
    QFETCH(QString, serial);
    QFETCH(QString, inn);
    QFETCH(QString, number);
    QFETCH(bool, first);
    QFETCH(int, code);
    // The serial is put into the state directly, bypassing SetSerialNumber.
    TEmulatedRegister &device = *Emulator().DefaultRegister();
    TTarvin driver;
    device.State().SerialNumber = serial;
    // A change needs an earlier registration, so one is made first with the number issued for
    // ordinal 1, this INN and this serial.
    if (!first) {
        const QByteArray issued = RegistrationNumberFor(QStringLiteral("1"), QStringLiteral("7700000000"), serial).toLatin1();
        Ok(Build(driver, {"7700000000", issued.constData()}, true));
    }
    const QByteArray innText = inn.toLatin1();
    const QByteArray numberText = number.toLatin1();
    QCOMPARE(Build(driver, {innText.constData(), numberText.constData()}, first), code);
    // The count rises by one only on success, and the history length must always equal it, which
    // shows that a refusal leaves both untouched.
    const int registrations = first ? 0 : 1;
    QCOMPARE(device.State().Registrations, registrations + (code == 0 ? 1 : 0));
    QCOMPARE(device.State().RegistrationHistory.size(), device.State().Registrations);
    // Code 9 is the one whose description is checked; 13 is only compared as a code.
    if (code == 9)
        QCOMPARE(driver.ResultCodeDescription(), QStringLiteral("ФН: Некорректное значение параметров команды"));
}

void TestRegistrationModel::osuSupportStatus_data()
{
    QTest::addColumn<QString>("profile");
    QTest::addColumn<int>("storage");  // what the storage is made to support
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("status");
    QTest::newRow("fs-net") << "fs-net" << 0 << 0 << 0;
    QTest::newRow("fs-net without support") << "fs-net" << 255 << 0 << 255;
    QTest::newRow("fs-new") << "fs-new" << 1 << 0 << 1;
    // A model without the request answers 55 and never writes the status, so the -1 set below
    // stays.
    QTest::newRow("fs-old does not know the request") << "fs-old" << 0 << 55 << -1;
    QTest::newRow("fm has no storage") << "fm" << 0 << 55 << -1;
}

void TestRegistrationModel::osuSupportStatus()
{
    QFETCH(QString, profile);
    QFETCH(int, storage);
    QFETCH(int, code);
    QFETCH(int, status);
    Emulator().Reset(ModelProfile(profile));
    Emulator().DefaultRegister()->SetOSUSupportStatus(storage);
    TTarvin driver;
    // Preset to -1, which no row's storage reports, so a changed value proves the request wrote
    // it.
    driver.FNOSUSupportStatus = -1;
    QCOMPARE(driver.FNGetOSUSupportStatus(), code);
    QCOMPARE(driver.FNOSUSupportStatus(), status);
}

// The second register of the computer (COM3) shows a storage without support; the status is the
// storage's make, not its memory, so a restart from the saved state gives the default back.
void TestRegistrationModel::secondRegisterHasNoOSUSupportAndTheStatusIsNotSaved()
{
    TTarvin second;
    // COM3 at this baud rate selects the second emulated register, whose storage reports 255.
    second.ComNumber = 3;
    second.BaudRate = 4;
    Ok(second.FNGetOSUSupportStatus());
    QCOMPARE(second.FNOSUSupportStatus(), 255);

    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("register.json"));
    TEmulatedRegister &device = *Emulator().DefaultRegister();
    device.SetStatePath(file);
    // Saved with 255, yet the reloaded register reports 0, so the status is not part of the saved
    // state.
    device.SetOSUSupportStatus(255);
    QVERIFY(device.Save());
    // A fresh register with this factory number and an empty second argument, loaded from the
    // file.
    TEmulatedRegister restarted(QStringLiteral("0000000000012345"), {});
    QString problem;
    QVERIFY2(restarted.Load(file, problem), qPrintable(problem));
    QCOMPARE(restarted.OSUSupportStatus(), 0);
}

void TestRegistrationModel::historySurvivesARestart()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("register.json"));
    TFakeMessageBoxes boxes;
    // From here the default register keeps its state in this file; boxes captures any message box,
    // and its errors must stay empty.
    UseSavedRegister(file);
    QString firstSign;
    {
        TTarvin driver;
        RegisterTwice(driver);
        firstSign = SignOf(driver, 1);
    }
    // Read straight from the saved JSON: two entries, the first keeping the automat number under
    // the key "automat".
    const QJsonArray saved = StoredValue(file, QStringLiteral("registrationHistory")).toArray();
    QCOMPARE(saved.size(), 2);
    QCOMPARE(saved[0].toObject().value("automat").toString(), QStringLiteral("A-17"));
    // Reset and reattach, so every answer below comes from what was read back from the file.
    Emulator().Reset();
    UseSavedRegister(file);
    TTarvin driver;
    driver.RegistrationNumber = 1;
    Ok(driver.FNGetFiscalizationResultByNumber());
    QCOMPARE(driver.INN(), QStringLiteral("7700000000"));
    QCOMPARE(driver.INNOFD(), QStringLiteral("7704358518"));
    QCOMPARE(driver.WorkModeEx(), 0b1000);
    QCOMPARE(driver.FiscalSignAsString(), firstSign);
    driver.RegistrationNumber = 2;
    driver.TagNumber = 1205;
    Ok(driver.FNRequestRegistrationTLV());
    // Same TLV as the "reasons ex" row before the restart, so the reasons survive as full 32 bits.
    QCOMPARE(driver.TLVDataHex(), QStringLiteral("B5 04 04 00 01 00 00 80"));
    const TRegistration &change = Emulator().DefaultRegister()->State().RegistrationHistory.last();
    QCOMPARE(change.TimeZone, 5);
    QCOMPARE(change.ReasonCodesEx, 0x80000001u);
    QCOMPARE(change.DateTime, QDateTime(QDate(2026, 6, 1), QTime(12, 0)));
    QVERIFY(boxes.Errors.isEmpty());
}

// The engineer swaps the storage from the emulator's dialog: the register's new storage registers
// afresh and numbers its documents from 1, and that is what a restart reads.
void TestRegistrationModel::replacedStorageStartsSetUpAndEmpty()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("register.json"));
    TFakeMessageBoxes boxes;
    UseSavedRegister(file);
    TEmulatedRegister &device = *Emulator().DefaultRegister();
    TTarvin driver;
    RegisterTwice(driver);
    // Register 241 is set to a nonzero sum to show that replacing the storage keeps the register's
    // cash counters.
    device.State().CashRegisters[241] = Currency{1500};
    const QString oldSerial = device.State().FNSerial;

    TfmEmulatorProperties dialog;
    dialog.SetSettings(TEmulatorConnectionSettings());
    // Found by object name; the dialog's settings are just default connection settings.
    auto *replace = dialog.findChild<QPushButton *>(QStringLiteral("btnReplaceFN"));
    // The first click is not confirmed, so the storage serial stays as it was.
    replace->click();
    QCOMPARE(device.State().FNSerial, oldSerial);
    boxes.ConfirmAnswer = true;
    replace->click();
    // The confirmed replacement installs serial ...12346, one past the old ...12345 shown in the
    // text report.
    QCOMPARE(device.State().FNSerial, QStringLiteral("9999078900012346"));
    QCOMPARE(boxes.Informations, QStringList({"Свойства эмулятора ККТ: Установлен ФН 9999078900012346"}));
    QCOMPARE(device.State().FNLifeState, int(TRegisterState::LifeSetUp));
    QCOMPARE(device.State().Archive.size(), 0);
    QCOMPARE(device.State().RegistrationHistory.size(), 0);
    QCOMPARE(device.State().CashRegisters.value(241), Currency{1500});
    // Field 3 of the storage table, the registration number, reads empty after replacement.
    driver.TableNumber = 18;
    driver.RowNumber = 1;
    driver.FieldNumber = 3;
    Ok(driver.ReadTable());
    QCOMPARE(driver.ValueOfFieldString(), QString());
    // Registered afresh, its documents numbered from 1.
    Ok(Build(driver, First, true));
    QCOMPARE(device.State().LastDocumentNumber(), 1);

    // After the restart: the new serial, one archived document and one registration, from the
    // registration just made.
    Emulator().Reset();
    UseSavedRegister(file);
    const TRegisterState &restarted = Emulator().DefaultRegister()->State();
    QCOMPARE(restarted.FNSerial, QStringLiteral("9999078900012346"));
    QCOMPARE(restarted.Archive.size(), 1);
    QCOMPARE(restarted.Registrations, 1);
    QVERIFY(boxes.Errors.isEmpty());
}

// A register saved before the storage kept its registrations one by one reads with none kept, and
// still answers the last one from what it kept of it; the next registration is kept.
void TestRegistrationModel::stateSavedBeforeTheHistoryAnswersItsLastRegistration()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("register.json"));
    // A format-1 state with no "registrationHistory" key: the last registration exists only as
    // flat fields ("inn", "rnm", "workMode", "registrationDocument") and one archived document.
    WriteAll(file, R"({"format": 1, "model": "fs-new", "clockOffsetMs": 0, "fnLife": 3, "registrations": 1,
                       "inn": "7700000000", "rnm": "0000000001010857", "taxType": 1, "workMode": 2,
                       "registrationDocument": 1, "firstUnsent": 0, "nonClearable": ["0", "0", "0", "0"],
                       "cash": {}, "operations": {},
                       "archive": [{"number": 1, "type": 1, "time": "2026-12-14T07:31:39.000", "summ": "0",
                                    "sign": 1059653442, "tlv": "GAQLAI6OjiCQrqyg6Kqg"}]})");
    TFakeMessageBoxes boxes;
    UseSavedRegister(file);
    // Reading the old state leaves the history empty instead of failing.
    QVERIFY(Emulator().DefaultRegister()->State().RegistrationHistory.isEmpty());
    TTarvin driver;
    // The short result is built from the flat fields, with the sign taken from the archived
    // document 1.
    Ok(driver.FNGetFiscalizationResult());
    QCOMPARE(driver.INN(), QStringLiteral("7700000000"));
    QCOMPARE(driver.KKTRegistrationNumber(), QStringLiteral("0000000001010857"));
    QCOMPARE(driver.WorkMode(), 2);
    QCOMPARE(driver.DocumentNumber(), 1);
    QCOMPARE(driver.FiscalSignAsString(), QStringLiteral("1059653442"));
    driver.DocumentNumber = 1;
    Ok(driver.FNFindDocument());
    QCOMPARE(driver.INN(), QStringLiteral("7700000000"));
    QCOMPARE(driver.INNOFD(), QString());  // never kept
    driver.RequestDocumentType = 1;
    driver.RegistrationNumber = 1;
    driver.ShowTagNumber = true;
    Ok(driver.FNGetDocumentAsString());
    // Only the first two lines are compared: the name line comes from the saved document's data,
    // not from Build, which is why it lacks the quotes.
    QCOMPARE(driver.StringForPrinting().split(QLatin1Char('\n')).mid(0, 2),
             QStringList({"(1) ОТЧЕТ О РЕГИСТРАЦИИ", "(1048) НАИМЕНОВАНИЕ ПОЛЬЗОВАТЕЛЯ: ООО Ромашка"}));

    Ok(DocumentStep::FillRequisites(driver));
    // Ordinal 2 with this INN and an empty serial fits (the "change, fits" row), with reason code
    // 2. This registration goes into the history.
    Ok(Build(driver, {"7700000000", "0000000002011812", 1, 0, 2}, false));
    // Registration 2 is now answered by number from the history, even though registration 1 was
    // never kept there.
    driver.RegistrationNumber = 2;
    Ok(driver.FNGetFiscalizationResultByNumber());
    QCOMPARE(driver.KKTRegistrationNumber(), QStringLiteral("0000000002011812"));
    QCOMPARE(driver.RegistrationReasonCode(), 2);
    QCOMPARE(driver.DocumentNumber(), 2);
    QVERIFY(boxes.Errors.isEmpty());
}

void TestRegistrationModel::savedHistoryIsChecked_data()
{
    QTest::addColumn<bool>("inState");   // the key is the state's, or else its first registration's
    QTest::addColumn<QString>("key");    // empty: nothing changed
    QTest::addColumn<QVariant>("value"); // none: the key removed
    QTest::addColumn<bool>("taken");
    QTest::newRow("as saved") << true << "" << QVariant() << true;
    // Removing the whole history is accepted, like the old format read in
    // stateSavedBeforeTheHistoryAnswersItsLastRegistration.
    QTest::newRow("no history") << true << "registrationHistory" << QVariant() << true;
    QTest::newRow("history not a list") << true << "registrationHistory" << QVariant(1) << false;
    // One registration kept while the count says none were made is refused.
    QTest::newRow("more kept than made") << true << "registrations" << QVariant(0) << false;
    // 4294967295 is the largest 32-bit value and is taken; one more is refused rather than
    // wrapped.
    QTest::newRow("largest reasons") << false << "reasonsEx" << QVariant(4294967295.0) << true;
    QTest::newRow("reasons past 32 bits") << false << "reasonsEx" << QVariant(4294967296.0) << false;
    QTest::newRow("negative fiscal sign") << false << "sign" << QVariant(-1) << false;
    QTest::newRow("no document") << false << "document" << QVariant() << false;
    QTest::newRow("time not a time") << false << "time" << QVariant(QStringLiteral("yesterday")) << false;
}

// A saved registration that does not fit its fields makes the state damaged; it is never cut to fit.
void TestRegistrationModel::savedHistoryIsChecked()
{
    QFETCH(bool, inState);
    QFETCH(QString, key);
    QFETCH(QVariant, value);
    QFETCH(bool, taken);
    // A minimal valid state: one registration counted and one kept, with the fields the rows edit.
    TRegisterState state;
    state.Registrations = 1;
    TRegistration registration;
    registration.INN = QStringLiteral("7700000000");
    registration.DocumentNumber = 1;
    registration.DateTime = QDateTime(QDate(2026, 6, 1), QTime(12, 0));
    registration.FiscalSign = 7;
    state.RegistrationHistory.append(registration);
    QJsonObject json = state.ToJson();
    QJsonArray history = json.value("registrationHistory").toArray();
    QJsonObject first = history[0].toObject();
    // Edits go either to the state object or to a copy of the first history entry.
    QJsonObject &edited = inState ? json : first;
    // An invalid QVariant means remove the key; an empty key leaves the JSON as saved.
    if (!key.isEmpty() && !value.isValid())
        edited.remove(key);
    else if (!key.isEmpty())
        edited.insert(key, QJsonValue::fromVariant(value));
    // QJsonArray and QJsonObject hold values, so the edited entry must be written back into the
    // array, and the array back into the state.
    if (!inState) {
        history[0] = first;
        json.insert("registrationHistory", history);
    }
    TRegisterState read;
    // FromJson reports whether it took the JSON; the rows decide which edits must be refused.
    QCOMPARE(TRegisterState::FromJson(json, {}, read), taken);
    // When taken, the history must read back unchanged, which shows that values such as the
    // largest reasons are not cut.
    if (taken)
        QCOMPARE(read.ToJson().value("registrationHistory").toArray(), json.value("registrationHistory").toArray());
}

REGISTER_TEST(TestRegistrationModel)
#include "tst_RegistrationModel.moc"
