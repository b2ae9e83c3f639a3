/*
 * Tests the shared routines of the TDriver reached through Driver(), run against the emulator. The
 * emulator's recorder logs each property set and method call as lines such as "c1 set X := v" and
 * "c1 call M = code". init resets the emulator, registers the emulated register and routes sleeps
 * into FSleeps. cleanup undoes all three and frees the driver, so the next case's Driver() does
 * not reuse this one. Cases that need another model reset the emulator with a profile stored in
 * FProfile. The helpers below read the recorder and the register's printed tape.
 */
#include "Clock.h"
#include "Emulator.h"
#include "EmulatorFixtures.h"
#include "SysUtils.h"
#include "TestRegistry.h"
#include "bench/core/untDriver.h"

#include <QTest>

namespace {

using TKind = TCallRecorder::TKind;

// Only method calls, each line ending in that call's result code.
QStringList Calls()
{
    return Emulator().Recorder().Lines(TKind::Call);
}

// Property writes and calls together, in the order the driver made them, so each call's inputs can
// be checked.
QStringList WritesAndCalls()
{
    return Emulator().Recorder().Lines(TCallRecorder::TKinds(TKind::Write) | TKind::Call);
}

// Lines printed so far on the default register's tape.
QStringList Tape()
{
    return Emulator().DefaultRegister()->Tape().Text();
}

// True only if the action throws EAbort. Any other exception passes through to the test, and a
// normal return gives false.
template <class T> bool Aborts(T action)
{
    try {
        action();
    } catch (const EAbort &) {
        return true;
    }
    return false;
}

// A model of the default one with other fonts or another id, for the cases the real ones don't reach.
TModelProfile ProfileWith(QList<TFontMetrics> fonts, int modelId = 16)
{
    TModelProfile profile = DefaultModelProfile();
    profile.Fonts = std::move(fonts);
    // Params[32] holds the model id that IsModelType2 is checked against. The default argument 16
    // is one of the type-2 ids listed below.
    profile.Params[32] = modelId;
    return profile;
}

} // namespace

// The driver's shared routines: tables, model parameters, tags, amounts, text printing, raw commands.
class TestDriverRoutines : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void tables1819AreTheModelsOwnForReadsOnly();
    void readTableDefGivesTheDefaultOnFailure();
    void readTableStrGivesTheSystemCodePage();
    void modelParameters();
    void isModelType2_data();
    void isModelType2();
    void tagsGoToTheDocumentItemAndStructure();
    void tagOutsideADocumentAborts();
    void amountToStr_data();
    void amountToStr();
    void printStringWidth();
    void printStringWidthRestoresPasswordOnFailure();
    void printTextCutsLinesIntoPieces();
    void printTextSplitsLinesAsALineList_data();
    void printTextSplitsLinesAsALineList();
    void printTextRetriesABusyRegister_data();
    void printTextRetriesABusyRegister();
    void printTextNeverLoopsOnAZeroWidth();
    void sendCommandRoundTripsHex();

private:
    TModelProfile FProfile;
    // Each delay the driver asked for, in ms and in order, filled by the sleep function installed
    // in init.
    QList<int> FSleeps;
};

void TestDriverRoutines::init()
{
    Emulator().Reset();
    RegisterEmulatedTarvin();
    FSleeps.clear();
    // Replaces the real sleep, so retry waits cost no time and can be counted.
    SetSleepFunction([this](int ms) { FSleeps << ms; });
}

void TestDriverRoutines::cleanup()
{
    SetSleepFunction({});
    // The driver is freed before the emulator reset, so each case starts from a new driver.
    FreeDriver();
    Emulator().Reset();
}

void TestDriverRoutines::tables1819AreTheModelsOwnForReadsOnly()
{
    Emulator().Reset(ModelProfile(QStringLiteral("fs-old")));  // its fiscal-storage table is 26
    TDriver &driver = Driver();
    // Table 18 is looked up through model parameter 72, which gives 26 for this model. The read
    // then goes to table 26 with the same row and field.
    QCOMPARE(driver.ReadTableInt(18, 1, 16), 0);
    QCOMPARE(WritesAndCalls(), QStringList({"c1 set RowNumber := 1", "c1 set ModelParamNumber := 72",
                                            "c1 call ReadModelParamValue = 0", "c1 set TableNumber := 26",
                                            "c1 set FieldNumber := 16", "c1 call ReadTable = 0"}));
    Emulator().Recorder().Clear();
    QCOMPARE(driver.ReadTableStr(19, 1, 1), QByteArray("ofd.example"));  // its operator table is 21
    QCOMPARE(WritesAndCalls(), QStringList({"c1 set RowNumber := 1", "c1 set ModelParamNumber := 73",
                                            "c1 call ReadModelParamValue = 0", "c1 set TableNumber := 21",
                                            "c1 set FieldNumber := 1", "c1 call ReadTable = 0"}));
    Emulator().Recorder().Clear();
    QVERIFY(Aborts([&] { driver.WriteTableInt(18, 1, 4, 2); }));  // table 18 is another one here, no field 4
    // The failed write leaves the register's code 51 in ResultCode. The calls show no model
    // parameter lookup, so a write to table 18 is not redirected the way a read is.
    QCOMPARE(driver.ResultCode(), 51);
    QCOMPARE(Calls(), QStringList({"c1 call WriteTable = 51"}));
    // A table outside the redirected pair writes and reads back as given.
    driver.WriteTableInt(1, 1, 1, 5);
    QCOMPARE(driver.ReadTableInt(1, 1, 1), 5);
}

void TestDriverRoutines::readTableDefGivesTheDefaultOnFailure()
{
    TDriver &driver = Driver();
    // Table 6, row 1, field 1 exists and gives 2000. A missing table or row gives the -7 passed
    // in, rather than aborting.
    QCOMPARE(driver.ReadTableDef(6, 1, 1, -7), 2000);
    QCOMPARE(driver.ReadTableDef(99, 1, 1, -7), -7);
    QCOMPARE(driver.ReadTableDef(6, 99, 1, -7), -7);
}

void TestDriverRoutines::readTableStrGivesTheSystemCodePage()
{
    QCOMPARE(Driver().ReadTableStr(6, 1, 2), QByteArray("\xCD\xC4\xD1 20%"));  // "НДС 20%"
}

void TestDriverRoutines::modelParameters()
{
    TDriver &driver = Driver();
    // The capability and layout answers come from the default profile's model parameters.
    QVERIFY(driver.CapFN());
    QVERIFY(!driver.CapSlip());
    QCOMPARE(driver.FSTableNumber(), 18);
    QCOMPARE(driver.Font1Width(), 12);
    QVERIFY_THROWS_EXCEPTION(EConvertError, driver.ReadIntParam(71));  // a boolean is not a number
    // An unknown parameter number aborts rather than returning a value.
    QVERIFY(Aborts([&] { driver.ReadBoolParam(999); }));
}

void TestDriverRoutines::isModelType2_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<bool>("type2");
    // Each id in this list must be type 2. The second list holds ids around and between them that
    // must not be.
    for (int model : {16, 19, 20, 21, 27, 28, 29, 30, 32, 33, 34, 35, 36, 38, 39, 40, 41, 42, 45, 46})
        QTest::addRow("%d", model) << model << true;
    for (int model : {0, 17, 31, 37, 43, 44, 47})
        QTest::addRow("%d", model) << model << false;
}

void TestDriverRoutines::isModelType2()
{
    QFETCH(int, model);
    QFETCH(bool, type2);
    // The default fonts with only the model id changed, so nothing else in the profile decides the
    // result.
    FProfile = ProfileWith(DefaultModelProfile().Fonts, model);
    Emulator().Reset(FProfile);
    QCOMPARE(Driver().IsModelType2(), type2);
}

void TestDriverRoutines::tagsGoToTheDocumentItemAndStructure()
{
    MakeRegisterFiscal(*Emulator().DefaultRegister());
    TDriver &driver = Driver();
    const TDateTime moment = TDateTime::FromDateTime(QDateTime(QDate(2026, 12, 14), QTime(10, 0)));
    TDriver::Check(driver.OpenCheck());
    driver.SendTagStr(1008, QStringLiteral("buyer@example.ru"));
    driver.SendTagUnixTime(1273, moment);
    driver.CheckType = 1;  // income, as the item operation numbers it
    driver.Quantity = 1;
    // FNOperation adds item 0, which the later ...Operation tag calls attach to.
    TDriver::Check(driver.FNOperation());
    driver.SendTagStrOperation(1191, QStringLiteral("позиция"));
    // BeginSTLVTag opens a structure and each AddTag call adds to it. SendSTLVTagOperation sends
    // it to the current item, while SendSTLVTag sends it to the document.
    driver.BeginSTLVTag(1223);
    driver.AddTagStr(1005, QStringLiteral("адрес"));
    driver.AddTagByte(1057, 4);
    driver.AddTagVLN(1075, QStringLiteral("12345"));
    driver.AddTagUnixTime(1098, moment);
    driver.SendSTLVTagOperation(1223);
    driver.BeginSTLVTag(1224);
    driver.AddTagStr(1225, QStringLiteral("поставщик"));
    driver.SendSTLVTag(1224);

    const TFiscalDocument &document = Emulator().DefaultRegister()->Document();
    QStringList tags;
    for (const TFiscalTag &tag : document.Tags())
        tags << tag.Text();
    // Each tag reads as number:type=value. Structure 1224 lands after the two plain tags, while
    // 1223 went to the item and is absent here.
    QCOMPARE(tags, QStringList({"1008:7=\"buyer@example.ru\"", "1273:6=Date(14.12.2026 10:00:00)",
                                "1224:8{1225:7=\"поставщик\"}"}));
    QStringList itemTags;
    for (const TFiscalTag &tag : document.ItemTags().value(0))
        itemTags << tag.Text();
    QCOMPARE(itemTags, QStringList({"1191:7=\"позиция\"", "1223:8{1005:7=\"адрес\",1057:0=4,1075:3=\"12345\","
                                                         "1098:6=Date(14.12.2026 10:00:00)}"}));
    // How a single tag travels: number, type, value, one method.
    QCOMPARE(WritesAndCalls().mid(1, 4), QStringList({"c1 set TagNumber := 1008", "c1 set TagType := 7",
                                                      "c1 set TagValueStr := \"buyer@example.ru\"",
                                                      "c1 call FNSendTag = 0"}));
}

void TestDriverRoutines::tagOutsideADocumentAborts()
{
    MakeRegisterFiscal(*Emulator().DefaultRegister());
    TDriver &driver = Driver();
    // A document tag with no open check aborts.
    QVERIFY(Aborts([&] { driver.SendTagStr(1008, QStringLiteral("x")); }));
    QVERIFY(Aborts([&] { driver.AddTagStr(1005, QStringLiteral("x")); }));  // no structure begun
    TDriver::Check(driver.OpenCheck());
    QVERIFY(Aborts([&] { driver.SendTagStrOperation(1191, QStringLiteral("x")); }));  // no item yet
    // A structure sent without BeginSTLVTag aborts even inside an open check.
    QVERIFY(Aborts([&] { driver.SendSTLVTag(1224); }));
}

void TestDriverRoutines::amountToStr_data()
{
    QTest::addColumn<bool>("point");
    QTest::addColumn<qint64>("raw");
    QTest::addColumn<QString>("text");
    // Raw amounts count ten-thousandths, so 9900 is 0.99. With PointPosition off, the amount
    // prints as whole units with the fraction dropped toward zero: 129900 gives 12 and -129900
    // gives -12.
    QTest::newRow("whole units of 0.99") << false << qint64(9900) << "0";
    QTest::newRow("whole units of 12.99") << false << qint64(129900) << "12";
    QTest::newRow("whole units of -12.99") << false << qint64(-129900) << "-12";
    // With the point on, the amount prints with two decimals, rounded half away from zero. For
    // example, 10050 (1.005) gives 1.01, 10049 gives 1.00 and -10050 gives -1.01.
    QTest::newRow("1.005 rounds up") << true << qint64(10050) << "1.01";
    QTest::newRow("1.0049 rounds down") << true << qint64(10049) << "1.00";
    QTest::newRow("-1.005 away from zero") << true << qint64(-10050) << "-1.01";
    QTest::newRow("12.3456") << true << qint64(123456) << "12.35";
    QTest::newRow("zero") << true << qint64(0) << "0.00";
    // An eleven-digit whole part must come through intact.
    QTest::newRow("large") << true << qint64(109951162770000) << "10995116277.00";
}

void TestDriverRoutines::amountToStr()
{
    QFETCH(bool, point);
    QFETCH(qint64, raw);
    QFETCH(QString, text);
    // The C locale fixes the decimal separator to a dot, whatever the system locale is.
    QLocale::setDefault(QLocale::c());
    Driver().PointPosition = point;
    QCOMPARE(Driver().AmountToStr(Currency::FromRaw(raw)), text);
}

void TestDriverRoutines::printStringWidth()
{
    // With the default fonts, font 1 fits 48 characters and font 2 fits 24.
    QCOMPARE(Driver().GetPrintStringWidth(1), 48);
    QCOMPARE(Driver().GetPrintStringWidth(2), 24);
    FreeDriver();
    // A single font whose second field is zero still yields a width of 40 rather than failing.
    FProfile = ProfileWith({{576, 0, 24}});
    Emulator().Reset(FProfile);
    QCOMPARE(Driver().GetPrintStringWidth(1), 40);
}

void TestDriverRoutines::printStringWidthRestoresPasswordOnFailure()
{
    TDriver &driver = Driver();
    // Password and SysAdminPassword differ, so the checks below see whether Password was switched
    // and not put back.
    driver.Password = 1;
    driver.SysAdminPassword = 29;
    QVERIFY(Aborts([&] { driver.GetPrintStringWidth(9); }));  // no such font
    QCOMPARE(driver.Password(), 1);
    // The next GetFontMetrics call fails with E_FAIL. The call after it succeeds and gives 48
    // again.
    Emulator().Script().FailMethod(TTarvinMethod::GetFontMetrics, {OleStatus::E_FAIL, QStringLiteral("сбой")}, 1);
    QVERIFY_THROWS_EXCEPTION(EOleError, driver.GetPrintStringWidth(1));
    QCOMPARE(driver.Password(), 1);
    QCOMPARE(driver.GetPrintStringWidth(1), 48);
    QCOMPARE(driver.Password(), 1);
}

void TestDriverRoutines::printTextCutsLinesIntoPieces()
{
    // Font 2 is 100 wide with 10 per character, so long lines are cut into 10-character pieces:
    // the 25-character line gives pieces of 10, 10 and 5.
    FProfile = ProfileWith({{480, 12, 24}, {100, 10, 20}});
    Emulator().Reset(FProfile);
    Driver().PrintText(QStringLiteral("0123456789abcdefghijKLMNO\r\nA\n\nB"), 2);
    QCOMPARE(Tape(), QStringList({"0123456789", "abcdefghij", "KLMNO", "A", "", "B"}));
    Emulator().DefaultRegister()->Tape().Clear();
    // With font 0 the line goes whole to PrintStringWithWrap, and the register does the wrapping.
    Driver().PrintText(QStringLiteral("Перенос делает драйвер, не страница"), 0);
    QCOMPARE(Tape(), QStringList({"Перенос делает драйвер, не страница"}));
    QCOMPARE(Calls().last(), QStringLiteral("c1 call PrintStringWithWrap = 0"));
}

void TestDriverRoutines::printTextSplitsLinesAsALineList_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("printed");
    // A line ends at CR LF, a lone CR or a lone LF. A break at the very end ends the last line
    // rather than starting a new one, and empty text prints nothing.
    QTest::newRow("CR LF at the end adds no line") << "A\r\n" << QStringList({"c1 set StringForPrinting := \"A\""});
    QTest::newRow("LF LF holds an empty line")
        << "A\n\nB"
        << QStringList({"c1 set StringForPrinting := \"A\"", "c1 set StringForPrinting := \"\"",
                        "c1 set StringForPrinting := \"B\""});
    QTest::newRow("lone CR") << "A\rB"
                             << QStringList({"c1 set StringForPrinting := \"A\"", "c1 set StringForPrinting := \"B\""});
    // LF followed by CR is two breaks, unlike CR followed by LF.
    QTest::newRow("LF then CR are two breaks")
        << "A\n\rB"
        << QStringList({"c1 set StringForPrinting := \"A\"", "c1 set StringForPrinting := \"\"",
                        "c1 set StringForPrinting := \"B\""});
    QTest::newRow("a break alone is one empty line") << "\n" << QStringList({"c1 set StringForPrinting := \"\""});
    QTest::newRow("no text, no line") << "" << QStringList();
}

void TestDriverRoutines::printTextSplitsLinesAsALineList()
{
    QFETCH(QString, text);
    QFETCH(QStringList, printed);
    TDriver &driver = Driver();
    Emulator().Recorder().Clear();
    driver.PrintText(text, 1);
    // Only the StringForPrinting writes are compared, so the other property writes of each print
    // are left out.
    const QStringList writes = Emulator().Recorder().Lines(TKind::Write);
    QCOMPARE(writes.filter(QStringLiteral("StringForPrinting")), printed);
}

void TestDriverRoutines::printTextRetriesABusyRegister_data()
{
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<int>("tries");
    QTest::addColumn<bool>("aborts");
    // Codes 80 and 75 are retried and any other nonzero code aborts at once. Five busy answers in
    // a row end in an abort, so there are at most five tries.
    QTest::newRow("busy twice, then printed") << QList<int>{80, 80} << 3 << false;
    QTest::newRow("preparing, then printed") << QList<int>{75} << 2 << false;
    QTest::newRow("busy five times") << QList<int>{80, 80, 80, 80, 80} << 5 << true;
    QTest::newRow("another error at once") << QList<int>{51} << 1 << true;
}

void TestDriverRoutines::printTextRetriesABusyRegister()
{
    QFETCH(QList<int>, answers);
    QFETCH(int, tries);
    QFETCH(bool, aborts);
    QList<TEmulatorScript::TResult> results;
    for (int code : answers)
        results.append(TEmulatorScript::TResult{code, {}});
    // Queued results answer the next PrintStringWithFont calls in order. The call after the queue
    // is used up succeeds with 0.
    Emulator().Script().QueueResults(TTarvinMethod::PrintStringWithFont, results);
    QCOMPARE(Aborts([] { Driver().PrintText(QStringLiteral("Строка"), 1); }), aborts);
    // Counts every PrintStringWithFont call, whatever code it got.
    QCOMPARE(Calls().count(QStringLiteral("c1 call PrintStringWithFont = 80"))
                 + Calls().count(QStringLiteral("c1 call PrintStringWithFont = 75"))
                 + Calls().count(QStringLiteral("c1 call PrintStringWithFont = 51"))
                 + Calls().count(QStringLiteral("c1 call PrintStringWithFont = 0")),
             tries);
    const int busy = int(std::count_if(answers.cbegin(), answers.cend(), [](int c) { return c == 80 || c == 75; }));
    // There is one 50 ms sleep for each busy answer. This includes the fifth, even though no try
    // follows it.
    QCOMPARE(FSleeps, QList<int>(busy, 50));
    QCOMPARE(Tape(), aborts ? QStringList() : QStringList({"Строка"}));
}

void TestDriverRoutines::printTextNeverLoopsOnAZeroWidth()
{
    FProfile = ProfileWith({{576, 12, 24}, {10, 12, 24}});  // a print width below the character width
    Emulator().Reset(FProfile);
    Driver().PrintText(QStringLiteral("abc"), 2);
    // Each piece holds at least one character, so a width under one character still makes progress
    // through the text.
    QCOMPARE(Tape(), QStringList({"a", "b", "c"}));
}

void TestDriverRoutines::sendCommandRoundTripsHex()
{
    TDriver &driver = Driver();
    QByteArray answer;
    // The command goes out as hex text in TransferBytes with BinaryConversion set to 1. The answer
    // comes back as raw bytes, starting with the command byte and a zero code.
    QCOMPARE(driver.SendCommand(QByteArray::fromHex("FC"), answer), 0);
    QVERIFY(answer.startsWith(QByteArray::fromHex("FC00")));
    QVERIFY(answer.endsWith(QByteArray("\xDD\xCC\xD3\xCB\xDF\xD2\xCE\xD0-\xD4 04")));  // the model's name
    QCOMPARE(WritesAndCalls(), QStringList({"c1 set BinaryConversion := 1", "c1 set TransferBytes := \"FC\"",
                                            "c1 call ExchangeBytes = 0"}));
    // The register's code 55 (0x37) is both returned and sent back as the second answer byte.
    // ECRInput then reads back the exchange as spaced hex text.
    QCOMPARE(driver.SendCommand(QByteArray::fromHex("99 01 02"), answer), 55);
    QCOMPARE(answer, QByteArray::fromHex("9937"));
    QCOMPARE(driver.ECRInput(), QStringLiteral("02 03 99 01 02 99"));
}

REGISTER_TEST(TestDriverRoutines)
#include "tst_DriverRoutines.moc"
