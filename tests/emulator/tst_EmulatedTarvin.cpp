/*
 * Exercises the emulated control TTarvin against the emulator. The recorder logs every property
 * write, read and method call with its result. The tests also cover scripted results and creation
 * failures, the hex request and answer shown in ECRInput and ECROutput, the password check,
 * connecting by the link properties, and the properties dialog. Each test starts from
 * Emulator().Reset() and RegisterEmulatedTarvin(), so the recorder numbers controls from c1 and a
 * control with default link properties reaches the default register.
 */
#include "BinUtils.h"
#include "CodePage.h"
#include "CommandCodes.h"
#include "ComClassRegistry.h"
#include "Emulator.h"
#include "MorvexLib_TLB.h"
#include "TestMetaTypes.h"
#include "TestRegistry.h"

#include <QSet>
#include <QTest>
#include <thread>

namespace D = TarvinDispId;
using TKind = TCallRecorder::TKind;

// The emulated control: its record, its scripting, the link to the registers and its dialog.
class TestEmulatedTarvin : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void recordShowsWritesAndCallsInOrder();
    void scriptedResultsComeBackInOrder();
    void resultAndExchangeAfterEveryCall();
    void exchangeShowsTheBytesTheRegisterTakes_data();
    void exchangeShowsTheBytesTheRegisterTakes();
    void methodsAreModelledAcceptedOrRefused_data();
    void methodsAreModelledAcceptedOrRefused();
    void everyMethodHasCommandBytesOfItsOwn();
    void commandsTakeThePasswordsTheRegisterKnows_data();
    void commandsTakeThePasswordsTheRegisterKnows();
    void connectsOnDemandByTheConnectionProperties_data();
    void connectsOnDemandByTheConnectionProperties();
    void changedLinkSettingReconnects();
    void twoControlsReachOneRegister();
    void threadsHammeringOneControlLeaveAConsistentRecord();
    void failingCreationRaisesEveryTime();
    void propertiesDialogChangesTheConnection();
    void propertiesDialogCancelledChangesNothing();
    void oneArgumentMethodsAreRecorded();
    void newControlsReportTheEmulatorsDriverVersion();
};

void TestEmulatedTarvin::init()
{
    Emulator().Reset();
    RegisterEmulatedTarvin();
}

void TestEmulatedTarvin::recordShowsWritesAndCallsInOrder()
{
    TTarvin driver;
    driver.Password = 30;
    driver.StringForPrinting = QStringLiteral("Привет");
    driver.Summ1 = Currency::FromRaw(15000);
    driver.PrintString();
    (void)driver.ResultCode();
    // Lines prefix each access with the control's number, c1; a Currency with raw value 15000
    // shows as 1.5, and the property read after the call is recorded too.
    QCOMPARE(Emulator().Recorder().Lines(),
             QStringList({"c1 set Password := 30", "c1 set StringForPrinting := \"Привет\"",
                          "c1 set Summ1 := Currency(1.5)", "c1 call PrintString = 0", "c1 get ResultCode = 0"}));
    // Filtered to calls, with the second argument adding the thread's number, t1 for the test's
    // own thread.
    QCOMPARE(Emulator().Recorder().Lines(TKind::Call, true), QStringList({"t1 c1 call PrintString = 0"}));
}

void TestEmulatedTarvin::scriptedResultsComeBackInOrder()
{
    TTarvin driver;
    // Results are queued for PrintString only and each call takes the next one. An entry with no
    // text gets its code's usual description, while a text given replaces it. Once the queue is
    // empty, calls get the modelled result, 0.
    Emulator().Script().QueueResults(TTarvinMethod::PrintString, {{80, {}}, {75, QStringLiteral("Занят")}, {0, {}}});
    QCOMPARE(driver.PrintString(), 80);
    QCOMPARE(driver.ResultCode(), 80);
    QCOMPARE(driver.ResultCodeDescription(), QStringLiteral("Идет печать предыдущей команды"));
    QCOMPARE(driver.Beep(), 0);  // other methods are not affected
    QCOMPARE(driver.PrintString(), 75);
    QCOMPARE(driver.ResultCodeDescription(), QStringLiteral("Занят"));
    QCOMPARE(driver.PrintString(), 0);
    QCOMPARE(driver.PrintString(), 0);
}

void TestEmulatedTarvin::resultAndExchangeAfterEveryCall()
{
    TTarvin driver;
    QCOMPARE(driver.GetECRStatus(), 0);
    const QString input = driver.ECRInput;
    const QString output = driver.ECROutput;
    // Both show the last exchange as uppercase hex bytes separated by spaces, starting with 02.
    QVERIFY(QRegularExpression(QStringLiteral("^02( [0-9A-F]{2})+$")).match(input).hasMatch());
    QVERIFY(QRegularExpression(QStringLiteral("^02( [0-9A-F]{2})+$")).match(output).hasMatch());
    QVERIFY(input.contains(QStringLiteral(" 1E 00 00 00 ")));  // the password, 30, little-endian

    // The scripted -1 still leaves the request in ECRInput but clears the answer.
    Emulator().Script().QueueResults(TTarvinMethod::GetECRStatus, {{-1, {}}});
    QCOMPARE(driver.GetECRStatus(), -1);
    QCOMPARE(driver.ResultCodeDescription(), QStringLiteral("Нет связи"));
    QVERIFY(!driver.ECRInput().isEmpty());
    QVERIFY(driver.ECROutput().isEmpty());  // the register never answered
}

// Texts go to the register in its code page, Windows-1251, and graphics as their own bytes; the
// request's data bytes are those between the password (30) and the check byte.
void TestEmulatedTarvin::exchangeShowsTheBytesTheRegisterTakes_data()
{
    QTest::addColumn<TCall>("call");
    QTest::addColumn<QString>("data");
    // Each row sets the properties one command takes and returns the method's result; the expected
    // text is only the data bytes of the request.
    QTest::newRow("printed line") << TCall([](TTarvin &d) {
        d.StringForPrinting = QStringLiteral("Привет");
        return d.PrintString();
    }) << "01 01 CF F0 E8 E2 E5 F2";
    QTest::newRow("wrapped line") << TCall([](TTarvin &d) {
        d.StringForPrinting = QStringLiteral("Ёж №1");
        return d.PrintStringWithWrap();
    }) << "01 A8 E6 20 B9 31";
    QTest::newRow("document title") << TCall([](TTarvin &d) {
        d.DocumentName = QStringLiteral("Счёт");
        // DocumentNumber 5 goes out as two little-endian bytes, 05 00, ahead of the title's
        // Windows-1251 bytes.
        d.DocumentNumber = 5;
        return d.PrintDocumentTitle();
    }) << "05 00 D1 F7 B8 F2";
    QTest::newRow("graphics line") << TCall([](TTarvin &d) {
        d.LineNumber = 1;
        d.LineData = AnsiToString(QByteArray("\x0F\xF0\x81", 3));
        return d.LoadLineData();
    }) << "01 00 0F F0 81";
    QTest::newRow("graphics printed") << TCall([](TTarvin &d) {
        d.FirstLineNumber = 1;
        d.LastLineNumber = 260;
        // Both line numbers go out as 16-bit little-endian numbers: 1 as 01 00 and 260, 0x0104, as
        // 04 01.
        return d.Draw();
    }) << "01 00 04 01";
    QTest::newRow("raw line") << TCall([](TTarvin &d) {
        d.LineNumber = 3;
        d.LineData = AnsiToString(QByteArray("\x0F\xF0", 2));
        return d.PrintLine();
    }) << "03 00 0F F0";
}

void TestEmulatedTarvin::exchangeShowsTheBytesTheRegisterTakes()
{
    QFETCH(TCall, call);
    TTarvin driver;
    QCOMPARE(call(driver), 0);
    const QString input = driver.ECRInput;
    const QString password = QStringLiteral(" 1E 00 00 00 ");
    QVERIFY2(input.contains(password), qPrintable(input));
    // section(password, 1) keeps the text after the password's bytes; chopped(3) drops the
    // trailing space and two hex digits of the check byte.
    QTEST(input.section(password, 1).chopped(3), "data");
}

void TestEmulatedTarvin::methodsAreModelledAcceptedOrRefused_data()
{
    QTest::addColumn<TCall>("call");
    QTest::addColumn<QString>("record");
    QTest::addColumn<QString>("description");
    QTest::addColumn<bool>("sent");  // whether the register was asked
    const QString none = QStringLiteral("Ошибок нет");
    const QString refused = QStringLiteral("Команда не реализована в эмуляторе");
    QTest::newRow("modelled") << TCall([](TTarvin &d) { return d.GetECRStatus(); })
                              << "c1 call GetECRStatus = 0" << none << true;
    QTest::newRow("the driver's own") << TCall([](TTarvin &d) { return d.Disconnect(); })
                                      << "c1 call Disconnect = 0" << none << false;
    QTest::newRow("the driver's own: port lock") << TCall([](TTarvin &d) { return d.LockPort(); })
                                                 << "c1 call LockPort = 0" << none << false;
    QTest::newRow("no-op: waiting for printing") << TCall([](TTarvin &d) { return d.WaitForPrinting(); })
                                                 << "c1 call WaitForPrinting = 0" << none << true;
    QTest::newRow("unmodelled: key store") << TCall([](TTarvin &d) { return d.SaveAuthKey(); })
                                           << "c1 call SaveAuthKey = 126" << refused << true;
    QTest::newRow("unmodelled: report") << TCall([](TTarvin &d) { return d.EKLZSessionReportInSessionsRange(); })
                                        << "c1 call EKLZSessionReportInSessionsRange = 126" << refused << true;
    QTest::newRow("refused by the storage") << TCall([](TTarvin &d) { return d.FNResetState(); })
                                            << "c1 call FNResetState = 1"
                                            << "ФН: Неизвестная команда, неверный формат посылки или неизвестные параметры"
                                            << true;
}

// A method is modelled, harmless on a real register too, or refused with its own code: none answers
// 0 without doing what it says. A refused one is recorded, exchanged and changes nothing else.
void TestEmulatedTarvin::methodsAreModelledAcceptedOrRefused()
{
    QFETCH(TCall, call);
    QFETCH(QString, record);
    QFETCH(QString, description);
    QFETCH(bool, sent);
    TTarvin driver;
    // A status call first connects and gives a baseline; the mode and tape are captured and the
    // recorder cleared so only the tested call is recorded.
    QCOMPARE(driver.GetECRStatus(), 0);
    const int mode = driver.ECRMode();
    const QStringList tape = Emulator().DefaultRegister()->Tape().Text();
    Emulator().Recorder().Clear();
    const int code = call(driver);
    QCOMPARE(Emulator().Recorder().Lines(TKind::Call), QStringList{record});
    QCOMPARE(driver.ResultCode(), code);
    QCOMPARE(driver.ResultCodeDescription(), description);
    // Methods the driver handles itself, such as Disconnect and LockPort, leave ECRInput empty
    // because no request reached the register.
    QCOMPARE(driver.ECRInput().isEmpty(), !sent);
    if (sent)  // the answer's code follows the command's bytes
        QVERIFY(driver.ECROutput().contains(QStringLiteral(" %1 ").arg(code, 2, 16, QLatin1Char('0')).toUpper()));
    QCOMPARE(driver.ECRMode(), mode);
    QCOMPARE(Emulator().DefaultRegister()->Tape().Text(), tape);
}

// The exchange shows which command went out: no two methods share their command bytes, and none
// takes the key update's FF 70, which the raw exchange answers.
void TestEmulatedTarvin::everyMethodHasCommandBytesOfItsOwn()
{
    QSet<QByteArray> codes;
    for (int method = 0; method < TarvinTable::MethodCount; ++method) {
        const QByteArray code = CommandCode(TTarvinMethod(method));
        // A one-byte code must not be FF, and any longer code must be exactly two bytes led by FF,
        // so FF only ever opens a two-byte command.
        QVERIFY(code.size() == 1 ? quint8(code[0]) != 0xFF : code.size() == 2 && quint8(code[0]) == 0xFF);
        codes.insert(code);
    }
    // The set kept one entry per method, so no two methods produced the same bytes.
    QCOMPARE(codes.size(), TarvinTable::MethodCount);
    QVERIFY(!codes.contains(QByteArray::fromHex("FF70")));
    QCOMPARE(CommandCode(TTarvinMethod::GetShortECRStatus), QByteArray::fromHex("10"));

    TTarvin driver;
    // The two storage commands are compared by their requests: even when FNCloseSession is refused
    // with 2, the request it sent differs from FNGetSerial's.
    QCOMPARE(driver.FNGetSerial(), 0);
    const QString serialRequest = driver.ECRInput;
    QCOMPARE(driver.FNCloseSession(), 2);  // not registered
    QVERIFY(driver.ECRInput() != serialRequest);
}

void TestEmulatedTarvin::connectsOnDemandByTheConnectionProperties_data()
{
    QTest::addColumn<int>("connectionType");
    QTest::addColumn<int>("comNumber");
    QTest::addColumn<int>("baudRate");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("tcpPort");
    QTest::addColumn<int>("result");

    QTest::newRow("serial, right port and rate") << 0 << 1 << 6 << "" << 0 << 0;
    QTest::newRow("serial, other rate") << 0 << 1 << 2 << "" << 0 << -1;
    QTest::newRow("serial, other port") << 0 << 2 << 6 << "" << 0 << -1;
    QTest::newRow("driver server") << 1 << 1 << 6 << "" << 0 << 0;
    QTest::newRow("tcp") << 6 << 0 << 0 << "127.0.0.1" << 7778 << 0;
    QTest::newRow("tcp, other port") << 6 << 0 << 0 << "127.0.0.1" << 7779 << -1;
    QTest::newRow("unknown type") << 3 << 1 << 6 << "" << 0 << -1;
}

void TestEmulatedTarvin::connectsOnDemandByTheConnectionProperties()
{
    QFETCH(int, connectionType);
    QFETCH(int, comNumber);
    QFETCH(int, baudRate);
    QFETCH(QString, host);
    QFETCH(int, tcpPort);
    QFETCH(int, result);

    TTarvin driver;
    driver.ConnectionType = connectionType;
    driver.ComNumber = comNumber;
    driver.BaudRate = baudRate;
    driver.IPAddress = host;
    driver.TCPPort = tcpPort;
    QCOMPARE(driver.GetECRStatus(), result);  // no Connect first: the call connects
    QCOMPARE(driver.Connect(), result);
    // Disconnect answers 0 whether or not a link was made.
    QCOMPARE(driver.Disconnect(), 0);
}

void TestEmulatedTarvin::changedLinkSettingReconnects()
{
    TTarvin driver;
    QCOMPARE(driver.Connect(), 0);
    // Changing ComNumber on a connected control makes the next call link by the new setting:
    // nothing answers on COM4, and back on COM1 the register answers again.
    driver.ComNumber = 4;
    QCOMPARE(driver.GetECRStatus(), -1);
    driver.ComNumber = 1;
    QCOMPARE(driver.GetECRStatus(), 0);
}

void TestEmulatedTarvin::twoControlsReachOneRegister()
{
    // A second register reachable only by TCP under the host name register-2 at 7778; with
    // UseIPAddress false the controls name the host by ComputerName, and TCPPort is left as the
    // control has it.
    auto device = std::make_shared<TEmulatedRegister>(
        QStringLiteral("0000000000000777"),
        QList<TConnectionAddress>{{TConnectionAddress::TKind::Tcp, 0, 0, QStringLiteral("register-2"), 7778}});
    Emulator().World().Add(device);
    TTarvin first;
    TTarvin second;
    for (TTarvin *driver : {&first, &second}) {
        driver->ConnectionType = 6;
        driver->UseIPAddress = false;
        driver->ComputerName = QStringLiteral("register-2");
    }
    QCOMPARE(first.Connect(), 0);
    // The second control was never connected explicitly: its status call links to the same
    // register the first one reached.
    QCOMPARE(second.GetECRStatus(), 0);
    // Find returns the very shared pointer added, so the world still holds the one register and no
    // second one was made for the host.
    QCOMPARE(Emulator().World().Find({TConnectionAddress::TKind::Tcp, 0, 0, QStringLiteral("register-2"), 7778}), device);
}

void TestEmulatedTarvin::commandsTakeThePasswordsTheRegisterKnows_data()
{
    QTest::addColumn<TCall>("call");
    QTest::addColumn<int>("password");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("operatorNumber");  // the answer names; 0: none (a fresh control's)
    const TCall status = [](TTarvin &d) { return d.GetShortECRStatus(); };
    const TCall sale = [](TTarvin &d) {
        d.Price = Currency::FromInt(100);
        d.Quantity = 1;
        return d.Sale();
    };
    // Passwords 1 and 30 are rows of the passwords table, so the status answer names operator 1 or
    // 30; 12345 and 0 are in no row and get 79.
    QTest::newRow("status, an operator's") << status << 1 << 0 << 1;
    QTest::newRow("status, the administrator's") << status << 30 << 0 << 30;
    QTest::newRow("status, nobody's") << status << 12345 << 79 << 0;
    QTest::newRow("status, none") << status << 0 << 79 << 0;
    // Refused before the register looks at its state: unregistered, it would answer 2.
    QTest::newRow("sale, nobody's") << sale << 12345 << 79 << 0;
    QTest::newRow("sale, the administrator's") << sale << 30 << 2 << 30;
    QTest::newRow("table read, nobody's") << TCall([](TTarvin &d) { return d.ReadTable(); }) << 12345 << 79 << 0;
    // No operator's password: the device type, asked before anyone knows whose register it is; the
    // technological reset, for a register whose passwords nobody knows; the driver's model parameters;
    // the tax inspector's commands, under the inspector's password (a model with a storage has none).
    QTest::newRow("device type") << TCall([](TTarvin &d) { return d.GetDeviceMetrics(); }) << 12345 << 0 << 0;
    QTest::newRow("technological reset") << TCall([](TTarvin &d) { return d.ResetSettings(); }) << 12345 << 0 << 0;
    QTest::newRow("model parameter") << TCall([](TTarvin &d) { return d.ReadModelParamValue(); }) << 12345 << 0 << 0;
    QTest::newRow("tax inspector") << TCall([](TTarvin &d) { return d.PrintOperationalTaxReport(); }) << 12345 << 55
                                   << 0;
}

// A password no row of the passwords table holds is refused with 79 before the command does anything,
// the command and the password shown as sent; the answer names the operator whose password it is.
void TestEmulatedTarvin::commandsTakeThePasswordsTheRegisterKnows()
{
    QFETCH(TCall, call);
    QFETCH(int, password);
    QFETCH(int, result);
    QFETCH(int, operatorNumber);
    TTarvin driver;
    driver.TableNumber = 2;
    driver.RowNumber = 1;
    driver.FieldNumber = 1;
    // The table and model-parameter coordinates are set for every row so those rows have valid
    // arguments; the table-read row still fails on its password.
    driver.ModelParamNumber = 28;
    driver.Password = password;
    QCOMPARE(call(driver), result);
    QCOMPARE(driver.OperatorNumber(), operatorNumber);
    if (result == 79) {
        QCOMPARE(driver.ResultCodeDescription(), QStringLiteral("Неверный пароль"));
        // STX, length, command, password, check byte; STX, length, command, error, check byte.
        QCOMPARE(driver.ECRInput().section(u' ', -5, -2), BytesToHex(IntToBin(password, 4)));
        // The answer's byte before its check byte is the error code, 79 written as 4F.
        QCOMPARE(driver.ECROutput().section(u' ', -2, -2), QStringLiteral("4F"));
        // An empty tape shows the refused command printed nothing.
        QCOMPARE(Emulator().DefaultRegister()->Tape().Text(), QStringList());
    }
}

void TestEmulatedTarvin::threadsHammeringOneControlLeaveAConsistentRecord()
{
    TTarvin driver;
    constexpr int rounds = 300;
    // Each round writes Password, calls Beep and reads Password, three records per round. The
    // worker writes from 100000 and the main thread from 0, so only the main thread's 1 to 30 pass
    // the password check.
    auto hammer = [&driver](int base) {
        for (int i = 0; i < rounds; ++i) {
            driver.Password = base + i;
            driver.Beep();
            (void)driver.Password();
        }
    };
    std::thread worker(hammer, 100000);
    hammer(0);
    worker.join();

    const auto records = Emulator().Recorder().Records();
    // Two threads, three records per round, 300 rounds: 1800 records.
    QCOMPARE(int(records.size()), 2 * 3 * rounds);
    // Every read sees the last value written before it in the record: the record is the order of
    // the control's serialised accesses.
    OleVariant last = 30;
    qint32 password = 0;
    QHash<int, int> perThread;
    for (const auto &record : records) {
        ++perThread[record.Thread];
        if (record.Kind == TKind::Write)
            last = record.Value;
        else if (record.Kind == TKind::Read)
            QCOMPARE(record.Value, last);
        else  // the passwords table holds 1 to 30
            QCOMPARE(record.Result, last.ToInteger(password).Failed() || password < 1 || password > 30 ? 79 : 0);
    }
    QCOMPARE(perThread.size(), 2);
    // The recorder numbers the two threads 1 and 2, and each made exactly 3 × 300 records.
    QCOMPARE(perThread.value(1), 3 * rounds);
    QCOMPARE(perThread.value(2), 3 * rounds);
}

void TestEmulatedTarvin::failingCreationRaisesEveryTime()
{
    Emulator().Script().FailCreation(QStringLiteral("Драйвер не установлен"));
    // Two attempts show the scripted failure stays in force after it has raised once, until
    // Script().Clear().
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            TTarvin driver;
            QFAIL("created a control scripted to fail");
        } catch (const EOleError &e) {
            QCOMPARE(e.Message, QStringLiteral("Драйвер не установлен"));
        }
    }
    Emulator().Script().Clear();
    TTarvin driver;
    QCOMPARE(driver.Beep(), 0);
}

void TestEmulatedTarvin::propertiesDialogChangesTheConnection()
{
    TEmulatorConnectionSettings shown;
    // The function set here receives the control's current settings, copied into shown, and
    // returns true to accept; the settings it changes become the control's properties.
    Emulator().SetPropertiesDialog([&shown](TEmulatorConnectionSettings &settings) {
        shown = settings;
        settings.ConnectionType = 6;
        settings.IPAddress = QStringLiteral("127.0.0.1");
        settings.TCPPort = 7778;
        settings.Password = 1;
        return true;
    });
    TTarvin driver;
    driver.ComNumber = 3;
    QCOMPARE(driver.ShowProperties(), 0);
    QCOMPARE(shown.ComNumber, 3);
    QCOMPARE(driver.ConnectionType(), 6);
    QCOMPARE(driver.Password(), 1);
    // Status then succeeds because the new TCP address and password 1 both reach the default
    // register.
    QCOMPARE(driver.GetECRStatus(), 0);
}

void TestEmulatedTarvin::propertiesDialogCancelledChangesNothing()
{
    Emulator().SetPropertiesDialog([](TEmulatorConnectionSettings &settings) {
        settings.ComNumber = 9;
        return false;
    });
    TTarvin driver;
    QCOMPARE(driver.ShowProperties(), 0);
    // Returning false drops the function's change to ComNumber, so the control keeps its 1.
    QCOMPARE(driver.ComNumber(), 1);
}

void TestEmulatedTarvin::oneArgumentMethodsAreRecorded()
{
    TTarvin driver;
    driver.SetIsString(true);
    driver.SetFieldSize(40);
    // One-argument calls record the argument in parentheses, a boolean as True, and no result.
    QCOMPARE(Emulator().Recorder().Lines(TKind::Call),
             QStringList({"c1 call SetIsString(True)", "c1 call SetFieldSize(40)"}));
}

void TestEmulatedTarvin::newControlsReportTheEmulatorsDriverVersion()
{
    TTarvin before;
    Emulator().SetDriverVersion(5, 17, 3, 1024);
    TTarvin after;
    QCOMPARE(after.DriverMajorVersion(), 5);
    QCOMPARE(after.DriverMinorVersion(), 17);
    QCOMPARE(after.DriverRelease(), 3);
    QCOMPARE(after.DriverBuild(), 1024);
    QCOMPARE(after.DriverVersion(), QStringLiteral("5.17.3.1024"));
    // SetDriverVersion applies to controls created after it; Reset brings back the default version
    // for new controls.
    QCOMPARE(before.DriverVersion(), QStringLiteral("4.15.0.620"));  // a control made earlier keeps its own

    Emulator().Reset();
    TTarvin reset;
    QCOMPARE(reset.DriverMajorVersion(), 4);
    QCOMPARE(reset.DriverMinorVersion(), 15);
    QCOMPARE(reset.DriverRelease(), 0);
    QCOMPARE(reset.DriverBuild(), 620);
    QCOMPARE(reset.DriverVersion(), QStringLiteral("4.15.0.620"));
}

REGISTER_TEST(TestEmulatedTarvin)
#include "tst_EmulatedTarvin.moc"
