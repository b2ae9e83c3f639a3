/*
 * Tests how the client firm's "name: value" parameter file is read into TRegParams, and how the
 * three reports are written. Lookup and integer tests call the line helpers directly. Loading
 * tests go through LoadFromZeltFile on fixture files in three encodings, or through
 * LoadFromZeltLines on edited copies of the UTF-8 fixture. Report tests write into a temporary
 * folder and compare the result byte for byte with golden files, so wording, encoding and line
 * ends all count. Registered() supplies the shared parameter set that the registration report
 * tests start from.
 */
#include "ErrorText.h"
#include "Exceptions.h"
#include "RegParams.h"
#include "TestRegistry.h"
#include "WizardTestFiles.h"
#include "ZeltFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The fixture's parameters, with what the registration adds.
TRegParams Registered()
{
    // Starts from the windows-1251 fixture, then sets the fields the registration adds. The date
    // and document values are fixed so that the report matches its golden file on every run.
    TRegParams p;
    LoadFromZeltFile(p, Data("zelt-params-1251.txt"));
    p.FirstTime = true;
    p.KKTSerial = QStringLiteral("0000000000012345");
    p.FNSerial = QStringLiteral("9999078900012345");
    p.AutomatNumber = QStringLiteral("A-17");
    p.DocType = 1;
    p.VersionKKT = QStringLiteral("3.0");
    p.FFD = 2;
    p.DateTime = QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9));
    p.DocNumber = 1;
    p.FiscalSign = QStringLiteral("1234567890");
    p.Cashier = QStringLiteral("Кассир Иванов");
    // Appears in the report only for a re-registration, as the reason tests show.
    p.ReasonCode = 3;
    return p;
}

} // namespace

// The client firm's parameter file and the three reports the wizard leaves it.
class TestZeltFile : public QObject
{
    Q_OBJECT

private slots:
    void lookup_data();
    void lookup();
    void integers_data();
    void integers();
    void encodingsGiveTheSameFields_data();
    void encodingsGiveTheSameFields();
    void loadRefusals_data();
    void loadRefusals();
    void fieldsBeforeAFailureKeepTheirValues();
    void fileTooLargeOrAFolder();
    void reports();
    void reasonLineOnlyForAReregistration_data();
    void reasonLineOnlyForAReregistration();
    void fileName();
};

void TestZeltFile::lookup_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");
    // The name matches regardless of letter case. Exactly one blank after the colon is dropped.
    // The first matching line wins. The name must end right at the colon, so a blank before the
    // colon or a longer name does not match. The value is everything after the first colon, so
    // "host:80" stays whole.
    QTest::newRow("capitals, no blank after the colon") << QStringList{"ПОРТ:7777"} << "Порт" << "7777";
    QTest::newRow("one of two leading blanks removed") << QStringList{"Адрес:  Москва "} << "Адрес" << " Москва ";
    QTest::newRow("the first of two lines") << QStringList{"Порт: 1", "Порт: 2"} << "Порт" << "1";
    QTest::newRow("a blank before the colon misses") << QStringList{"Адрес : А", "Адрес: Б"} << "Адрес" << "Б";
    QTest::newRow("a longer name misses") << QStringList{"адрес сайта ФНС: x", "адрес: у"} << "Адрес" << "у";
    QTest::newRow("value after the first colon") << QStringList{"Сервер ОФД: host:80"} << "Сервер ОФД" << "host:80";
}

void TestZeltFile::lookup()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, name);
    QFETCH(QString, value);
    QCOMPARE(GetZeltAttr(lines, name), value);
}

void TestZeltFile::integers_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("value");
    // Blanks around the number are ignored, and a leading plus or minus is accepted.
    QTest::newRow("blanks around") << "Порт:  7777 " << 7777;
    QTest::newRow("plus sign") << "Порт: +7777" << 7777;
    QTest::newRow("minus sign") << "Порт: -1" << -1;
}

void TestZeltFile::integers()
{
    QFETCH(QString, line);
    QFETCH(int, value);
    QCOMPARE(GetZeltAttrInt({line}, QStringLiteral("Порт")), value);
}

void TestZeltFile::encodingsGiveTheSameFields_data()
{
    QTest::addColumn<QString>("fileName");
    // Three encodings and three kinds of line end must all yield the same fields.
    QTest::newRow("windows-1251, CR LF") << Data("zelt-params-1251.txt");
    QTest::newRow("UTF-8 with its mark, LF") << Data("zelt-params-utf8.txt");
    QTest::newRow("UTF-16 with its mark, CR") << Data("zelt-params-utf16.txt");
}

void TestZeltFile::encodingsGiveTheSameFields()
{
    QFETCH(QString, fileName);
    TRegParams p;
    // Preset to 255 to show that loading overwrites the extended modes rather than keeping the old
    // value.
    p.WorkModeEx = 255;
    LoadFromZeltFile(p, fileName);
    QCOMPARE(p.User, "ООО \"Ромашка\"");
    QCOMPARE(p.Address, "Москва, ул. Ленина, 1");
    QCOMPARE(p.INN, "7704358518");
    QCOMPARE(p.RNM, "0000000001024286");
    QCOMPARE(p.TaxSystem, quint8(0x04));
    QCOMPARE(p.Agent, quint8(0x05));
    QCOMPARE(p.WorkMode, quint8(0x15));
    QVERIFY(p.LotterySign && p.ExciseSign && p.PayTerminalSign && p.PrinterInAutomat);
    QVERIFY(!p.DeliveryTradeSign && !p.GameSign);
    // Excise, games, lottery, printer: the extended modes follow the file, never left at 255.
    QCOMPARE(p.WorkModeEx, quint8(0x0D));
    QCOMPARE(p.PayPlace, "Магазин №1");
    QCOMPARE(p.OFDName, "ОФД-Я");
    QCOMPARE(p.OFDINN, "7704211201");
    QCOMPARE(p.OFDServer, "ofd.example");
    QCOMPARE(p.OFDPort, 7777);
}

void TestZeltFile::loadRefusals_data()
{
    QTest::addColumn<QString>("replace");
    QTest::addColumn<QString>("with");
    QTest::addColumn<QString>("message");
    // Each row replaces one fixture line with `with`. An empty replacement removes the attribute.
    // The other rows give a bad value and the expected refusal text.
    QTest::newRow("missing attribute") << "Адрес: Москва, ул. Ленина, 1" << "" << "Не найден атрибут файла: Адрес";
    QTest::newRow("missing Сервер ОФД") << "Сервер ОФД: ofd.example" << "" << "Не найден атрибут файла: Сервер ОФД";
    QTest::newRow("bad integer") << "Порт: 7777" << "Порт: 77a" << "Некорректное значение атрибута файла\"Порт\": 77a";
    QTest::newRow("a sign alone") << "Порт: 7777" << "Порт: -" << "Некорректное значение атрибута файла\"Порт\": -";
    // A "$" hexadecimal value is refused like any other non-decimal text.
    QTest::newRow("hexadecimal") << "Порт: 7777" << "Порт: $1E61" << "Некорректное значение атрибута файла\"Порт\": $1E61";
    QTest::newRow("tax system 6") << "системы налогообложения: 2" << "системы налогообложения: 6"
                                  << "Некорректная система налогообложения: 6";
    QTest::newRow("tax system -1") << "системы налогообложения: 2" << "системы налогообложения: -1"
                                   << "Некорректная система налогообложения: -1";
}

void TestZeltFile::loadRefusals()
{
    QFETCH(QString, replace);
    QFETCH(QString, with);
    QFETCH(QString, message);
    // The UTF-8 fixture starts with its 3-byte byte-order mark, which mid(3) drops, and it uses LF
    // line ends, hence the split on '\n'.
    QStringList lines = QString::fromUtf8(FileBytes(Data("zelt-params-utf8.txt")).mid(3)).split(u'\n');
    // If the fixture loses the line a row expects, the test fails here instead of passing without
    // having replaced anything.
    QVERIFY(lines.contains(replace));
    lines.replace(lines.indexOf(replace), with);
    TRegParams p;
    QCOMPARE(ErrorOf([&] { LoadFromZeltLines(p, lines); }), message);
}

void TestZeltFile::fieldsBeforeAFailureKeepTheirValues()
{
    // The loader stops at the bad tax system. Fields read before it keep their new values, and
    // fields after it, such as OFDName, keep what they held.
    TRegParams p;
    p.OFDName = QStringLiteral("прежний");
    const QStringList lines = {"наименование пользователя: У", "Адрес: А", "ИНН пользователя: 1", "рег. номер ККТ: 2",
                               "системы налогообложения: 9"};
    QCOMPARE(ErrorOf([&] { LoadFromZeltLines(p, lines); }), "Некорректная система налогообложения: 9");
    QCOMPARE(p.User, "У");
    QCOMPARE(p.RNM, "2");
    QCOMPARE(p.OFDName, "прежний");
}

void TestZeltFile::fileTooLargeOrAFolder()
{
    QTemporaryDir dir;
    QFile big(dir.filePath(QStringLiteral("big.txt")));
    QVERIFY(big.open(QIODevice::WriteOnly));
    // One byte over the limit is enough to be refused.
    big.resize(MaxZeltFileSize + 1);
    big.close();
    TRegParams p;
    QVERIFY(ErrorOf([&] { LoadFromZeltFile(p, big.fileName()); }).contains(QStringLiteral("файл слишком большой")));
    QVERIFY(ErrorOf([&] { LoadFromZeltFile(p, dir.path()); }).contains(QStringLiteral("это папка")));
    // A missing file must give some error. Its wording is not fixed.
    QVERIFY(!ErrorOf([&] { LoadFromZeltFile(p, dir.filePath(QStringLiteral("none.txt"))); }).isEmpty());
}

void TestZeltFile::reports()
{
    QTemporaryDir dir;
    TZeltKKTParamsRec kkt{"12", "0000000000012345", "ЭМУЛЯТОР-Ф 04", "9999078900012345",
                          "ФН Шифровальное (криптографическое) средство защиты фискальных данных фискальный накопитель ФН-1.05",
                          "45", "A-17"};
    SaveKKTParamsFile(kkt, dir.filePath(QStringLiteral("kkt.txt")));
    // Compares raw bytes, so encoding and line ends must match the golden file exactly.
    QCOMPARE(FileBytes(dir.filePath(QStringLiteral("kkt.txt"))), FileBytes(Data("golden-kkt-params.txt")));

    TZeltCloseFNRec close;
    close.UserName = QStringLiteral("ООО \"Ромашка\"");
    close.Address = QStringLiteral("Москва, ул. Ленина, 1");
    close.PayPlace = QStringLiteral("Магазин №1");
    close.INN = QStringLiteral("7704358518");
    close.RNM = QStringLiteral("0000000001024286");
    close.KKTSerial = QStringLiteral("0000000000012345");
    close.FFD = 2;
    close.SessionNumber = 5;
    close.Cashier = QStringLiteral("Кассир Иванов");
    close.CashierINN = QStringLiteral("500100732259");
    close.FNSerial = QStringLiteral("9999078900012345");
    close.DateTime = QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9));
    close.DocNumber = 42;
    close.FiscalSign = QStringLiteral("1234567890");
    SaveCloseReport(close, dir.filePath(QStringLiteral("close.txt")));
    QCOMPARE(FileBytes(dir.filePath(QStringLiteral("close.txt"))), FileBytes(Data("golden-close-report.txt")));

    // The registration report is written from Registered(), whose FirstTime is true.
    SaveZeltRegReport(Registered(), dir.filePath(QStringLiteral("reg.txt")));
    QCOMPARE(FileBytes(dir.filePath(QStringLiteral("reg.txt"))), FileBytes(Data("golden-reg-report.txt")));
}

void TestZeltFile::reasonLineOnlyForAReregistration_data()
{
    QTest::addColumn<bool>("firstTime");
    QTest::addColumn<bool>("newFN");
    QTest::addColumn<QStringList>("reason");
    // The reason line appears only when FirstTime is false. NewFN alone does not bring it back on
    // a first registration. The 3 comes from Registered().
    QTest::newRow("first registration") << true << false << QStringList();
    QTest::newRow("re-registration") << false << false << QStringList{"Код причины перерегистрации: 3"};
    QTest::newRow("first one after a storage replacement") << true << true << QStringList();
}

void TestZeltFile::reasonLineOnlyForAReregistration()
{
    QFETCH(bool, firstTime);
    QFETCH(bool, newFN);
    QFETCH(QStringList, reason);
    TRegParams p = Registered();
    p.FirstTime = firstTime;
    p.NewFN = newFN;
    // filter keeps only the lines that contain "Код причины", so an empty list means no reason
    // line was written.
    QCOMPARE(ZeltRegReportLines(p).filter(QStringLiteral("Код причины")), reason);
}

void TestZeltFile::fileName()
{
    // The expected name is the date as yyyyMMdd, the first number padded to two digits, then the
    // fourth argument, then the second, and ".txt". So 3 becomes "03", while 11 stays "11".
    QCOMPARE(ZeltFileName(3, QStringLiteral("4711"), QDate(2024, 3, 5), QStringLiteral("12")), "20240305_03_12_4711.txt");
    QCOMPARE(ZeltFileName(11, QStringLiteral("1"), QDate(2024, 12, 31), QStringLiteral("7")), "20241231_11_7_1.txt");
}

REGISTER_TEST(TestZeltFile)
#include "tst_ZeltFile.moc"
