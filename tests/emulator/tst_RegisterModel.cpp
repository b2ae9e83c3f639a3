/*
 * Drives the emulated register through the TTarvin driver object and checks tables, model
 * parameters, fiscal tag encoding, printing onto the tape, raw commands, font metrics, the clock,
 * firmware dates and scripted metrics answers. Before each test, init resets the emulator and
 * registers the emulated register again. Each check sets driver properties, calls a driver method
 * that returns a result code (0 for success), and then reads the output properties. Some tests
 * also reach past the driver to the emulator's default register, either to script its answers or
 * to look at its tape, receipt document and saved state.
 */
#include "Clock.h"
#include "CodePage.h"
#include "Emulator.h"
#include "EmulatorFixtures.h"
#include "FiscalTag.h"
#include "MorvexLib_TLB.h"
#include "TableFields.h"
#include "TestMetaTypes.h"
#include "TestRegistry.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

using TTagSetup = TChange;

// The emulated register's model as the driver reaches it: tables, model parameters, tags, paper,
// raw commands.
class TestRegisterModel : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void tableStructureAndFields();
    void tableWritesAreChecked_data();
    void tableWritesAreChecked();
    void serviceFieldsTakeOnlyTheServicePassword();
    void savedTableValuesAreChecked_data();
    void savedTableValuesAreChecked();
    void modelParametersAreTyped();
    void tagTypesEncode_data();
    void tagTypesEncode();
    void tagValueComesFromItsTypesProperty_data();
    void tagValueComesFromItsTypesProperty();
    void tagDescriptionComesFromTheStorage();
    void printingGoesOntoTheTape();
    void rawCommandWithoutHex();
    void fontMetrics();
    void clockRunsFromTheComputersTime();
    void firmwareDateIsEachRegistersOwn();
    void metricsAnswerTheRegistersScriptedResult_data();
    void metricsAnswerTheRegistersScriptedResult();
    void firmwareDateAndMetricsResultAreNotSaved();
};

void TestRegisterModel::init()
{
    Emulator().Reset();
    RegisterEmulatedTarvin();
}

void TestRegisterModel::cleanup()
{
    // clockRunsFromTheComputersTime installs a time function that captures a local variable by
    // reference, so it is cleared here before that variable is gone.
    SetNowFunction({});
}

void TestRegisterModel::tableStructureAndFields()
{
    TTarvin driver;
    // GetTableStruct works on the table chosen by TableNumber and fills the table's name, its row
    // count and its field count.
    driver.TableNumber = 2;
    QCOMPARE(driver.GetTableStruct(), 0);
    QCOMPARE(driver.TableName(), QStringLiteral("Пароли кассиров и администраторов"));
    QCOMPARE(driver.RowNumber(), 30);
    QCOMPARE(driver.FieldNumber(), 2);
    // FieldNumber is set before GetFieldStruct because it picks which field's name, type and size
    // are returned.
    driver.FieldNumber = 2;
    QCOMPARE(driver.GetFieldStruct(), 0);
    QCOMPARE(driver.FieldName(), QStringLiteral("Имя кассира"));
    QVERIFY(driver.FieldType());
    QCOMPARE(driver.FieldSize(), 24);
    // ReadTable reads the cell that TableNumber, RowNumber and FieldNumber point to, so each of
    // the three must be set first.
    driver.RowNumber = 30;
    QCOMPARE(driver.ReadTable(), 0);
    QCOMPARE(driver.ValueOfFieldString(), QStringLiteral("Системный администратор"));
    driver.FieldNumber = 1;
    QCOMPARE(driver.ReadTable(), 0);
    QCOMPARE(driver.ValueOfFieldInteger(), 30);
    QCOMPARE(driver.ValueOfFieldString(), QStringLiteral("30"));  // a number's text too
    driver.FieldNumber = 2;
    QCOMPARE(driver.ReadTable(), 0);
    QCOMPARE(driver.ValueOfFieldInteger(), 0);  // a text has no number, not the one read before
    // For an unknown table, both the structure query and the read return 93.
    driver.TableNumber = 77;
    QCOMPARE(driver.GetTableStruct(), 93);
    QCOMPARE(driver.ReadTable(), 93);
}

void TestRegisterModel::tableWritesAreChecked_data()
{
    QTest::addColumn<int>("table");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("field");
    QTest::addColumn<OleVariant>("value");
    QTest::addColumn<int>("result");
    // Field 4 of table 1 takes 1 but refuses 3. Field 2 of table 2 is the 24-character text
    // reported above, so 25 characters is one too many. Row 31 and field 3 are each one past the
    // counts that tableStructureAndFields reads.
    QTest::newRow("number in range") << 1 << 1 << 4 << OleVariant(1) << 0;
    QTest::newRow("number past its maximum") << 1 << 1 << 4 << OleVariant(3) << 51;
    QTest::newRow("text that fits") << 2 << 5 << 2 << OleVariant(QStringLiteral("Иванов")) << 0;
    QTest::newRow("text too long") << 2 << 5 << 2 << OleVariant(QString(25, QLatin1Char('x'))) << 51;
    QTest::newRow("row past the last") << 2 << 31 << 1 << OleVariant(1) << 51;
    QTest::newRow("field past the last") << 2 << 1 << 3 << OleVariant(1) << 51;
    QTest::newRow("no such table") << 99 << 1 << 1 << OleVariant(1) << 93;
    // As a signed int, int(0xFFFFFF00) is negative. The 4-byte field in table 15 still takes it
    // and reads it back equal, so the value goes through as its 32-bit pattern.
    QTest::newRow("4-byte field past 2^31") << 15 << 1 << 2 << OleVariant(int(0xFFFFFF00)) << 0;
}

void TestRegisterModel::tableWritesAreChecked()
{
    QFETCH(int, table);
    QFETCH(int, row);
    QFETCH(int, field);
    QFETCH(OleVariant, value);
    QFETCH(int, result);
    TTarvin driver;
    QCOMPARE(WriteTableValue(driver, table, row, field, value), result);
    // The value is read back only after an accepted write. This shows the register stored it, not
    // merely that it answered 0.
    if (result == 0) {
        QCOMPARE(driver.ReadTable(), 0);
        QCOMPARE(TableValue(driver, value), value);
    }
}

// Table 10's service switches: refused under a user's password, taken under the service one.
void TestRegisterModel::serviceFieldsTakeOnlyTheServicePassword()
{
    TTarvin driver;
    // Under the driver's default password, field 7 of this row is refused with 79 while field 4 of
    // the same row is accepted, so the password check is made per field.
    QCOMPARE(WriteTableValue(driver, 10, 1, 7, OleVariant(1)), 79);
    QCOMPARE(WriteTableValue(driver, 10, 1, 4, OleVariant(2)), 0);
    driver.Password = 73951;
    QCOMPARE(WriteTableValue(driver, 10, 1, 7, OleVariant(1)), 0);
    QCOMPARE(driver.ReadTable(), 79);  // the service code opens the service fields only
    // Back under password 30, reading field 7 succeeds and shows the 1 that was written under the
    // service password.
    driver.Password = 30;
    QCOMPARE(driver.ReadTable(), 0);
    QCOMPARE(driver.ValueOfFieldInteger(), 1);
}

void TestRegisterModel::savedTableValuesAreChecked_data()
{
    QTest::addColumn<QByteArray>("cell");
    QTest::addColumn<bool>("taken");
    QTest::newRow("number in range") << QByteArray(R"({"table":1,"row":1,"field":4,"value":1})") << true;
    QTest::newRow("number past its maximum") << QByteArray(R"({"table":1,"row":1,"field":4,"value":3})") << false;
    // A fractional number and the text "1" are both refused for a number field, even though each
    // could be turned into 1.
    QTest::newRow("fractional number") << QByteArray(R"({"table":1,"row":1,"field":4,"value":1.5})") << false;
    QTest::newRow("text where a number goes") << QByteArray(R"({"table":1,"row":1,"field":4,"value":"1"})") << false;
    QTest::newRow("text that fits") << QByteArray(R"({"table":2,"row":5,"field":2,"value":"Иванов"})") << true;
    QTest::newRow("number where a text goes") << QByteArray(R"({"table":2,"row":5,"field":2,"value":5})") << false;
    QTest::newRow("text too long") << QByteArray(R"({"table":2,"row":5,"field":2,"value":"xxxxxxxxxxxxxxxxxxxxxxxxx"})")
                                   << false;
    QTest::newRow("row past the last") << QByteArray(R"({"table":2,"row":31,"field":2,"value":"x"})") << false;
    QTest::newRow("field past the last") << QByteArray(R"({"table":2,"row":1,"field":3,"value":1})") << false;
    QTest::newRow("no such table") << QByteArray(R"({"table":99,"row":1,"field":1,"value":1})") << false;
    // 3232235521 lies above 2^31 but below 2^32, so it fits four unsigned bytes. 4294967296 is
    // exactly 2^32, one past the largest value, and is refused.
    QTest::newRow("4-byte field past 2^31") << QByteArray(R"({"table":15,"row":1,"field":1,"value":3232235521})")
                                            << true;
    QTest::newRow("4-byte field past 2^32") << QByteArray(R"({"table":15,"row":1,"field":1,"value":4294967296})")
                                            << false;
}

// Saved table values are taken as a write would take them; one that would be refused makes the
// saved state damaged, and the tables stay as they were.
void TestRegisterModel::savedTableValuesAreChecked()
{
    QFETCH(QByteArray, cell);
    QFETCH(bool, taken);
    // Tables built from the default profile; the expected output of ToJson shows that untouched
    // tables serialize to an empty array.
    TDeviceTables tables(DefaultModelProfile());
    // FromJson reads an array of cell objects, so the single cell is wrapped in a one-element
    // array.
    const QJsonArray saved{QJsonDocument::fromJson(cell).object()};
    QString problem;
    // The return value, an empty or filled problem text, and the serialized tables must all agree.
    // An accepted cell comes back exactly as it was loaded, and a refused one leaves nothing
    // behind.
    QCOMPARE(tables.FromJson(saved, problem), taken);
    QCOMPARE(problem.isEmpty(), taken);
    QCOMPARE(tables.ToJson(), taken ? saved : QJsonArray());
}

void TestRegisterModel::modelParametersAreTyped()
{
    TTarvin driver;
    // Parameter 71 comes back as a WordBool variant and 72 as the integer 18. Parameter 5000 gives
    // a negative result, not 0.
    driver.ModelParamNumber = 71;
    QCOMPARE(driver.ReadModelParamValue(), 0);
    QCOMPARE(driver.ModelParamValue().Type(), OleVariant::VarType::WordBool);
    driver.ModelParamNumber = 72;
    QCOMPARE(driver.ReadModelParamValue(), 0);
    QCOMPARE(driver.ModelParamValue(), OleVariant(18));
    driver.ModelParamNumber = 5000;
    QVERIFY(driver.ReadModelParamValue() < 0);
}

void TestRegisterModel::tagTypesEncode_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<OleVariant>("value");
    QTest::addColumn<QByteArray>("tlv");
    const TDateTime moment = TDateTime::FromDateTime(QDateTime(QDate(2021, 1, 1), QTime(0, 0)));
    // Each expected TLV starts with E8 03, which is tag number 1000 written low byte first. A
    // two-byte length follows, also low byte first, and then the value; here the length is 1 and
    // the value is the byte 04.
    QTest::newRow("byte") << 0 << OleVariant(4) << QByteArray::fromHex("e803 0100 04");
    // int(0x80000001) is negative as an int but is written as its four bytes low first: 01 00 00
    // 80.
    QTest::newRow("32 bits, past 2^31") << 2 << OleVariant(int(0x80000001)) << QByteArray::fromHex("e803 0400 01000080");
    // The VLN is given as digits. 300 is 0x012C, written in two bytes low first as 2C 01.
    QTest::newRow("VLN") << 3 << OleVariant(QStringLiteral("300")) << QByteArray::fromHex("e803 0200 2c01");
    QTest::newRow("unix time") << 6 << OleVariant(moment) << QByteArray::fromHex("e803 0400 0066ee5f");
    QTest::newRow("string in 866") << 7 << OleVariant(QStringLiteral("Ая1")) << QByteArray::fromHex("e803 0300 80ef31");
    QTest::newRow("FVLN") << 11 << OleVariant(1.25) << QByteArray::fromHex("e803 0200 027d");
}

void TestRegisterModel::tagTypesEncode()
{
    QFETCH(int, type);
    QFETCH(OleVariant, value);
    QFETCH(QByteArray, tlv);
    TFiscalTag tag;
    tag.Number = 1000;
    tag.Type = type;
    tag.Value = value;
    // The hex forms are compared so that a failing row prints readable bytes.
    QCOMPARE(tag.ToTLV().toHex(), tlv.toHex());
}

void TestRegisterModel::tagValueComesFromItsTypesProperty_data()
{
    QTest::addColumn<TTagSetup>("setup");
    QTest::addColumn<QString>("tlv");  // the tag as the receipt keeps it; empty: refused with 9
    // 513 is 0x0201, so the 16-bit value is written as 01 02. In the next row, 65536 is one past
    // the 16-bit range and is refused.
    QTest::newRow("16 bits") << TTagSetup([](TTarvin &d) {
        d.TagType = 1;
        d.TagValueInt = 513;
    }) << "E8 03 02 00 01 02";
    QTest::newRow("16 bits, too large") << TTagSetup([](TTarvin &d) {
        d.TagType = 1;
        d.TagValueInt = 65536;
    }) << "";
    // In 32 bits, -1 has every bit set and comes out as FF FF FF FF.
    QTest::newRow("32 bits, every bit") << TTagSetup([](TTarvin &d) {
        d.TagType = 2;
        d.TagValueInt = -1;
    }) << "E8 03 04 00 FF FF FF FF";
    // A VLN can be given as digits in TagValueVLN or as bytes in TagValueBin with a length. The
    // property set last wins: here the bytes 01 00 replace the digits 7, and in the next row the
    // digits 300 replace the bytes and give 2C 01.
    QTest::newRow("VLN as bytes, set after its digits") << TTagSetup([](TTarvin &d) {
        d.TagType = 3;
        d.TagValueVLN = QStringLiteral("7");
        d.TagValueBin = AnsiToString(QByteArray("\x01\x00", 2));
        d.TagValueLength = 2;
    }) << "E8 03 02 00 01 00";
    QTest::newRow("VLN as digits, set after bytes") << TTagSetup([](TTarvin &d) {
        d.TagType = 3;
        d.TagValueBin = AnsiToString(QByteArray("\x01\x00", 2));
        d.TagValueLength = 2;
        d.TagValueVLN = QStringLiteral("300");
    }) << "E8 03 02 00 2C 01";
    QTest::newRow("bit field") << TTagSetup([](TTarvin &d) {
        d.TagType = 5;
        d.TagValueBin = AnsiToString(QByteArray("\x05\x80", 2));
        d.TagValueLength = 2;
    }) << "E8 03 02 00 05 80";
    // A bit field needs exactly TagValueLength bytes, so one byte against a length of 2 is
    // refused, and so are no bytes against a length of 9.
    QTest::newRow("bit field, bytes not as many as the length") << TTagSetup([](TTarvin &d) {
        d.TagType = 5;
        d.TagValueBin = AnsiToString(QByteArray("\x05", 1));
        d.TagValueLength = 2;
    }) << "";
    QTest::newRow("bit field, no bytes") << TTagSetup([](TTarvin &d) {
        d.TagType = 5;
        d.TagValueBin = QString();
        d.TagValueLength = 9;
    }) << "";
    // Every character of TagValueBin stands for one byte, including 00 and FF.
    QTest::newRow("byte array, one character a byte") << TTagSetup([](TTarvin &d) {
        d.TagType = 9;
        d.TagValueBin = AnsiToString(QByteArray("\x00\xFF\x98\x30", 4));
    }) << "E8 03 04 00 00 FF 98 30";
    QTest::newRow("structure sent whole") << TTagSetup([](TTarvin &d) {
        d.TagType = 8;
        d.TagValueBin = AnsiToString(QByteArray("\x3C\x08\x01\x00\x0B", 5));
    }) << "E8 03 05 00 3C 08 01 00 0B";
    QTest::newRow("byte out of range") << TTagSetup([](TTarvin &d) {
        d.TagType = 0;
        d.TagValueInt = 300;
    }) << "";
    QTest::newRow("a type the storage lacks") << TTagSetup([](TTarvin &d) { d.TagType = 4; }) << "";
}

void TestRegisterModel::tagValueComesFromItsTypesProperty()
{
    QFETCH(TTagSetup, setup);
    QFETCH(QString, tlv);
    // The register is made fiscal and a receipt opened first, so the tag sent has a document to go
    // into; the tags are then read from that document.
    MakeRegisterFiscal(*Emulator().DefaultRegister());
    TTarvin driver;
    QCOMPARE(driver.OpenCheck(), 0);
    driver.TagNumber = 1000;
    setup(driver);
    // A refusal returns 9 and adds no tag to the document.
    QCOMPARE(driver.FNSendTag(), tlv.isEmpty() ? 9 : 0);
    const QList<TFiscalTag> &tags = Emulator().DefaultRegister()->Document().Tags();
    QCOMPARE(tags.size(), tlv.isEmpty() ? 0 : 1);
    if (!tlv.isEmpty())
        QCOMPARE(QString::fromLatin1(tags.first().ToTLV().toHex(' ').toUpper()), tlv);
}

// Type, greatest length and name of a number the storage knows; an unknown number is refused and
// leaves the last answer.
void TestRegisterModel::tagDescriptionComesFromTheStorage()
{
    TTarvin driver;
    // Tag 1229 is known to the storage; tag 1 is not.
    driver.TagNumber = 1229;
    QCOMPARE(driver.FNGetTagDescription(), 0);
    QCOMPARE(driver.TagType(), 4);
    QCOMPARE(driver.TagValueLength(), 6);
    QCOMPARE(driver.TagDescription(), QStringLiteral("акциз"));
    driver.TagNumber = 1;
    QCOMPARE(driver.FNGetTagDescription(), 9);
    // The refused query leaves the previous description in place.
    QCOMPARE(driver.TagDescription(), QStringLiteral("акциз"));
}

void TestRegisterModel::printingGoesOntoTheTape()
{
    TTarvin driver;
    driver.StringForPrinting = QString(50, QLatin1Char('a'));
    QCOMPARE(driver.PrintString(), 0);  // font 1: 48 characters, the rest cut off
    // The CR LF pair splits the text into the two tape lines "ab" and "cd".
    driver.StringForPrinting = QStringLiteral("ab\r\ncd");
    QCOMPARE(driver.PrintStringWithWrap(), 0);
    // Feeding two lines adds two empty lines to the tape.
    driver.StringQuantity = 2;
    QCOMPARE(driver.FeedDocument(), 0);
    driver.CutType = true;
    QCOMPARE(driver.CutCheck(), 0);
    // In Text() the cut appears as a line of 32 tildes, while the tape line itself records the cut
    // kind; CutType true gives "partial".
    QCOMPARE(Emulator().DefaultRegister()->Tape().Text(),
             QStringList({QString(48, QLatin1Char('a')), "ab", "cd", "", "", QString(32, QLatin1Char('~'))}));
    QCOMPARE(Emulator().DefaultRegister()->Tape().Lines().last().Text, QStringLiteral("partial"));
}

void TestRegisterModel::rawCommandWithoutHex()
{
    TTarvin driver;
    // With BinaryConversion 0, TransferBytes carries each byte as one character instead of as hex
    // text, both in the command and in the answer that replaces it.
    driver.BinaryConversion = 0;
    driver.TransferBytes = QString(QChar(0x13)) + QChar(30) + QString(3, QChar(0));  // beep, administrator's password
    QCOMPARE(driver.ExchangeBytes(), 0);
    QCOMPARE(driver.TransferBytes(), QString(QChar(0x13)) + QChar(0) + QChar(30));
}

void TestRegisterModel::fontMetrics()
{
    TTarvin driver;
    driver.FontType = 2;
    QCOMPARE(driver.GetFontMetrics(), 0);
    // Dividing the print width by the character width gives 576 / 24 = 24 characters per line for
    // font 2.
    QCOMPARE(driver.PrintWidth(), 576);
    QCOMPARE(driver.CharWidth(), 24);
    QCOMPARE(driver.FontCount(), 5);
    driver.FontType = 6;
    // Font 6 is refused with 51, since FontCount reports 5 fonts.
    QCOMPARE(driver.GetFontMetrics(), 51);
}

void TestRegisterModel::clockRunsFromTheComputersTime()
{
    QDateTime now(QDate(2026, 3, 15), QTime(10, 20, 30));
    // The lambda reads now by reference, so changing now later moves the register's clock without
    // calling SetNowFunction again.
    SetNowFunction([&now] { return now; });
    TTarvin driver;
    QCOMPARE(driver.GetECRStatus(), 0);
    QCOMPARE(QDateTime(driver.Date().Date(), driver.Time().Time()), now);
    // Set ahead, the register keeps its lead while the computer's time goes on.
    driver.Time = TDateTime::FromTime(QTime(11, 0));
    QCOMPARE(driver.SetTime(), 0);
    // Worked example: the register was set to 11:00:00 while the computer read 10:20:30, a lead of
    // 39 min 30 s. One hour later the computer reads 11:20:30 and the register reads 12:00:00.
    now = now.addSecs(3600);
    QCOMPARE(driver.GetECRStatus(), 0);
    QCOMPARE(QDateTime(driver.Date().Date(), driver.Time().Time()), QDateTime(QDate(2026, 3, 15), QTime(12, 0)));
}

void TestRegisterModel::firmwareDateIsEachRegistersOwn()
{
    TTarvin first;
    TTarvin second;
    // The second driver uses a different port and baud rate, and the results show it reaches a
    // register other than the default one.
    second.ComNumber = 3;
    second.BaudRate = 4;
    QCOMPARE(first.GetECRStatus(), 0);
    QCOMPARE(first.ECRSoftDate().Date(), QDate(2026, 6, 1));
    QCOMPARE(second.GetECRStatus(), 0);
    QCOMPARE(second.ECRSoftDate().Date(), QDate(2018, 10, 23));

    TEmulatedRegister &device = *Emulator().DefaultRegister();
    {
        // The register's own lock is held while it is changed directly, outside any driver call.
        QMutexLocker lock(&device.Lock());
        device.SetSoftDate(QDate(2021, 2, 28));
    }
    // Only the first driver sees the new firmware date, so it is the one connected to the default
    // register.
    QCOMPARE(first.GetECRStatus(), 0);
    QCOMPARE(first.ECRSoftDate().Date(), QDate(2021, 2, 28));
    QCOMPARE(second.GetECRStatus(), 0);
    QCOMPARE(second.ECRSoftDate().Date(), QDate(2018, 10, 23));
}

void TestRegisterModel::metricsAnswerTheRegistersScriptedResult_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("description");
    QTest::addColumn<bool>("filled");

    QTest::newRow("answered") << 0 << "Ошибок нет" << true;
    QTest::newRow("refused after answering") << 55 << "Команда не поддерживается в данной реализации" << true;
    QTest::newRow("no answer") << -1 << "Нет связи" << false;
    QTest::newRow("port busy") << -2 << "Порт занят другим приложением" << false;
}

void TestRegisterModel::metricsAnswerTheRegistersScriptedResult()
{
    QFETCH(int, code);
    QFETCH(QString, description);
    QFETCH(bool, filled);

    TEmulatedRegister &device = *Emulator().DefaultRegister();
    // The register answers 0 until a result is scripted, so each row starts from the default.
    QCOMPARE(device.MetricsResult(), 0);
    device.SetMetricsResult(code);
    TTarvin driver;
    // GetDeviceMetrics returns the scripted code as it is. For 55 the answer fields are filled
    // even though the command is refused; for the negative codes they stay zero.
    QCOMPARE(driver.GetDeviceMetrics(), code);
    QCOMPARE(driver.ResultCodeDescription(), description);
    QCOMPARE(driver.UMinorProtocolVersion(), filled ? 2 : 0);
    QCOMPARE(driver.ModelParamCount() > 0, filled);
    // The model is known from connecting, whatever the metrics answer.
    QCOMPARE(driver.UDescription(), "ЭМУЛЯТОР-Ф 04");
    QCOMPARE(driver.UModel(), 45);
}

// The firmware and what the metrics answer are the device's, not its memory: a restart from the
// saved state gives the defaults back.
void TestRegisterModel::firmwareDateAndMetricsResultAreNotSaved()
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("register.json"));
    TEmulatedRegister &device = *Emulator().DefaultRegister();
    // The state file is kept in a temporary folder that is removed together with folder when the
    // test ends.
    device.SetStatePath(file);
    device.SetSoftDate(QDate(2021, 2, 28));
    device.SetMetricsResult(-1);
    QVERIFY(device.Save());

    // A separate register loads the same file, so what it shows comes only from the saved state.
    TEmulatedRegister restarted(QStringLiteral("0000000000012345"), {});
    QString problem;
    QVERIFY2(restarted.Load(file, problem), qPrintable(problem));
    QCOMPARE(restarted.SoftDate(), QDate(2026, 6, 1));
    QCOMPARE(restarted.MetricsResult(), 0);
    QVERIFY(device.Load(file, problem));
    QCOMPARE(device.SoftDate(), QDate(2021, 2, 28));  // a restart of the state leaves the device as it is
}

// Adds the test class to the test registry. The moc include is needed because a Q_OBJECT class is
// declared in this source file.
REGISTER_TEST(TestRegisterModel)
#include "tst_RegisterModel.moc"
