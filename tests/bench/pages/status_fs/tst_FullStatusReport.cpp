/*
 * Checks the text of the "Полное состояние" report. TReportRun drives the report through the
 * emulator on the small register and passes it a step callback; the report calls the step between
 * its pieces, and a false return stops the run as the user would. endings either queues answer
 * codes for one method or stops the run after a set number of calls, then compares the last lines
 * and the last recorded call. statusSections feeds fixed values straight to the two status writers
 * for each pair of caps. varToStr checks how dates and numbers become text under the Russian
 * locale that initTestCase sets.
 */
#include "CallRecorder.h"
#include "Emulator.h"
#include "FullStatusReport.h"
#include "PageHarness.h"
#include "SmallRegister.h"
#include "StatusFsPages.h"
#include "TestRegistry.h"
#include "bench/core/untDriver.h"

#include <QTest>

namespace {

// The separator the report writes around its blocks; the expected lists below use it wherever a
// separator falls.
const QString ReportSeparator = QStringLiteral(" ----------------------------------------------------");

// The report run on the small register (SmallRegister.h) the way the page runs it, the window's
// messages standing in for a step of the test's own.
struct TReportRun : TPageHarness
{
    // Opens the page by its caption among the folder's page groups and calls Driver() once before
    // any run.
    TReportRun() : TPageHarness(StatusFsPageGroups(), QStringLiteral("Полное состояние"))
    {
        // The reset comes first, so the driver meets the small register's tables and registers and
        // no earlier test's state.
        Emulator().Reset(SmallRegister());
        Driver();
    }

    // Runs the whole report once and returns its lines. The report calls step where it would let
    // the window's messages run; a false return ends the run with the user-stop line.
    QStringList Run(const TReportStep &step)
    {
        // Clearing the recorder makes CallsOf and Calls() count only this run, so a second Run on
        // the same object starts again from zero.
        Emulator().Recorder().Clear();
        // A fresh set of lines for each run, so nothing written by an earlier run carries over.
        TMemoLines lines = FullStatusLines();
        // WriteUntilAbort lets a failing call end the run early and keeps the lines written so
        // far; the endings rows expect "Operation aborted" as the last line in that case.
        WriteUntilAbort(lines, [&] { AddFullStatus(lines, Driver(), step); });
        return lines.Lines();
    }
};

// How often the method has been called since the run began.
int CallsOf(TTarvinMethod method)
{
    // Counts only records of kind Call whose member is the method's number, so property sets are
    // skipped; the comparison's bool adds 1 or 0.
    int count = 0;
    for (const TCallRecorder::TRecord &record : Emulator().Recorder().Records())
        count += record.Kind == TCallRecorder::TKind::Call && record.Member == int(method);
    return count;
}

// A register of each kind, its values chosen: a battery that is low, the extended flags apart.
TFullECRStatus ChosenStatus()
{
    // Distinct values per field let statusSections tell which line shows which field. ECRFlags
    // 0x0100 is printed as "0100h, 256", and ReceiptRibbonIsPresent is the only flag line that
    // reads [да].
    TFullECRStatus s;
    s.ECRMode = 4;
    s.ECRModeDescription = QStringLiteral("Закрытая смена");
    s.ECRSoftVersion = QStringLiteral("3.0");
    s.ECRBuild = 22145;
    s.ECRSoftDate = TDateTime::FromDate(QDate(2026, 6, 1));
    s.FMSoftVersion = QStringLiteral("2.1");
    s.FMBuild = 310;
    s.FMSoftDate = TDateTime::FromDate(QDate(2019, 3, 1));
    s.ECRAdvancedModeDescription = QStringLiteral("Бумага есть");
    s.LogicalNumber = 1;
    s.OpenDocumentNumber = 12;
    s.PortNumber = 2;
    s.RegistrationNumber = 1;
    s.FreeRegistration = 15;
    s.SessionNumber = 7;
    s.FreeRecordInFM = 2093;
    s.Date = TDateTime::FromDate(QDate(2026, 6, 1));
    s.Time = TDateTime::FromTime(QTime(12, 30, 15));
    s.INN = QStringLiteral("7700000000");
    // FMFlags 0x03 prints as "03h, 3" and FMFlagsEx 0x1A as "1Ah, 26" (1*16 + 10); FMFlagsEx
    // appears only when the caps ask for extended flags.
    s.FMFlags = 0x03;
    s.FMFlagsEx = 0x1A;
    // The battery line reads the other way round: with IsBatteryLow set, "Батарея ФП заряжена
    // более 80 %" shows [нет].
    s.IsBatteryLow = true;
    s.FM1IsPresent = true;
    // IsASPDMode shows as "Режим АСПД : [да]" only in the extended rows.
    s.IsASPDMode = true;
    s.ECRFlags = 0x0100;
    s.ReceiptRibbonIsPresent = true;
    return s;
}

// Values for the short status. BatteryVoltage 3.05 prints as "3,05" under the Russian locale and
// PowerSourceVoltage 24.0 as "24". FMResultCode and EKLZResultCode appear only for a fiscal memory
// model.
TFullShortStatus ChosenShortStatus()
{
    TFullShortStatus s;
    s.ECRMode = 2;
    s.ECRModeDescription = QStringLiteral("Открытая смена, 24 часа не кончились");
    s.ECRAdvancedModeDescription = QStringLiteral("Бумага есть");
    s.QuantityOfOperations = 3;
    s.BatteryVoltage = 3.05;
    s.PowerSourceVoltage = 24.0;
    s.FMResultCode = 1;
    s.EKLZResultCode = 2;
    s.ECRFlags = 0x0100;
    s.ReceiptRibbonIsPresent = true;
    return s;
}

// The device flags of the chosen values: a fiscal storage's, then a fiscal memory's with the
// electronic journal's two.
const QStringList StorageFlags = {
    ReportSeparator,
    " Флаги                   : 0100h, 256",
    ReportSeparator,
    " Увеличенная точность количества  : [нет]",
    " Бумага на выходе из накопителя   : [нет]",
    " Бумага на входе в накопитель     : [нет]",
    " Денежный ящик открыт             : [нет]",
    " Крышка корпуса поднята           : [нет]",
    " Рычаг термоголовки чека опущен   : [нет]",
    " Рычаг термоголовки журнала опущен: [нет]",
    " Оптический датчик чека           : [нет]",
    " Оптический датчик журнала        : [нет]",
    " 2 знака после запятой в цене     : [нет]",
    " Нижний датчик ПД                 : [нет]",
    " Верхний датчик ПД                : [нет]",
    " Рулон чековой ленты              : [да]",
    " Рулон контрольной ленты          : [нет]",
};
// The long status and the short status of a model both write this same flag block, as the
// statusSections rows show.
const QStringList MemoryFlags = {
    ReportSeparator,
    " Флаги                   : 0100h, 256",
    ReportSeparator,
    " Увеличенная точность количества  : [нет]",
    " Бумага на выходе из накопителя   : [нет]",
    " Бумага на входе в накопитель     : [нет]",
    " ЭКЛЗ почти заполнена             : [нет]",
    " Денежный ящик открыт             : [нет]",
    " Крышка корпуса поднята           : [нет]",
    " Рычаг термоголовки чека опущен   : [нет]",
    " Рычаг термоголовки журнала опущен: [нет]",
    " Оптический датчик чека           : [нет]",
    " Оптический датчик журнала        : [нет]",
    " ЭКЛЗ есть                        : [нет]",
    " 2 знака после запятой в цене     : [нет]",
    " Нижний датчик ПД                 : [нет]",
    " Верхний датчик ПД                : [нет]",
    " Рулон чековой ленты              : [да]",
    " Рулон контрольной ленты          : [нет]",
};

} // namespace

// The report of "Полное состояние" alone: how each ending leaves it, the table walk's cursor, the
// lines each kind of model has, and how values become text.
class TestFullStatusReport : public QObject
{
    Q_OBJECT

private slots:
    // Decimal commas and day.month.year dates in the expected lines come from this locale, and it
    // holds for every test in the class.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }
    // Puts back the locale that FLocale took when the object was made, so later test classes see
    // the default they had.
    void cleanupTestCase() { QLocale::setDefault(FLocale); }
    void endings_data();
    void endings();
    void aStepMovingTheTableCursorChangesNoLine();
    void statusSections_data();
    void statusSections();
    void varToStr_data();
    void varToStr();

private:
    // Default-constructed when the object is made, before initTestCase runs, so it holds the
    // default locale as it was then.
    QLocale FLocale;
};

// Each row either queues answer codes for one method's calls, in order, with 0 letting a call
// succeed, or stops the run through the step once stopMethod has been called stopAfter times. A
// value of -1 in method or stopMethod turns that part off.
void TestFullStatusReport::endings_data()
{
    QTest::addColumn<int>("method");         // scripted, with its answers
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<int>("stopMethod");     // the user stops once it was called `stopAfter` times
    QTest::addColumn<int>("stopAfter");
    QTest::addColumn<QStringList>("tail");   // the report's last lines
    QTest::addColumn<QString>("lastCall");
    // Marks an unused column; endings tests it with >= 0 and < 0.
    const int none = -1;
    const int fieldStruct = int(TTarvinMethod::GetFieldStruct);
    const int cashReg = int(TTarvinMethod::GetCashReg);
    const int operationReg = int(TTarvinMethod::GetOperationReg);
    // A failing first status call aborts right after the report's heading; the last line is the
    // abort text, not the code's message.
    QTest::newRow("a status call failing")
        << int(TTarvinMethod::GetECRStatus) << QList<int>{80} << none << 0
        << QStringList{" Полное состояние", ReportSeparator, "Operation aborted"} << "GetECRStatus = 80";
    // The step returns false once GetFieldStruct has been called once, so after the line of field
    // 1 of table 1 the report writes the user-stop line and reads no second field.
    QTest::newRow("a stop inside a table: no further field")
        << none << QList<int>{} << fieldStruct << 1
        << QStringList{ReportSeparator, " 01.01. Пароль:30", "<Прервано пользователем>"} << "ReadTable = 0";
    // Codes 0, 0, 55 make the third GetTableStruct call fail, and the report aborts right after
    // the last field line it wrote.
    QTest::newRow("the second table failing with 55")
        << int(TTarvinMethod::GetTableStruct) << QList<int>{0, 0, 55} << none << 0
        << QStringList{" 02.02. Имя:КАССИР 1", ReportSeparator, "Operation aborted"} << "GetTableStruct = 55";
    // The report takes 93 from the first GetFieldStruct as the end of the tables, not as a
    // failure. The table heading stays with no field lines, the cash registers follow, and the
    // step stops the run after the first register.
    QTest::newRow("a first field answering 93 ends the tables as their end")
        << fieldStruct << QList<int>{93} << cashReg << 1
        << QStringList{" ТАБЛИЦА 1. Кассиры. Рядов:2 Полей:2", " Ряд.Поле. Наименование:Значение", ReportSeparator, "",
                       " ДЕНЕЖНЫЕ РЕГИСТРЫ:", " ------------------------------------------------------",
                       "   0.Приход по отделу 1                           : 0,00", "<Прервано пользователем>"}
        << "GetCashReg = 0";
    // Registers are numbered from 0 but named from 1: the third GetCashReg call writes "2.Приход
    // по отделу 3", and then the step stops the run.
    QTest::newRow("a stop at cash register 3")
        << none << QList<int>{} << cashReg << 3
        << QStringList{"   2.Приход по отделу 3                           : 0,00", "<Прервано пользователем>"}
        << "GetCashReg = 0";
    // The third cash register answering 80 ends with an error line that carries the code and its
    // text. The status and table failures above end in "Operation aborted" instead.
    QTest::newRow("a cash register failing")
        << cashReg << QList<int>{0, 0, 80} << none << 0
        << QStringList{"   1.Приход по отделу 2                           : 0,00",
                       "<Прервано в результате ошибки: 80 Идет печать предыдущей команды>"}
        << "GetCashReg = 80";
    // The report treats 51 on the second operation register as the end of the list: register 0 and
    // a closing separator are its last lines.
    QTest::newRow("operation register 51 ends the list as its end")
        << operationReg << QList<int>{0, 51} << none << 0
        << QStringList{" ОПЕРАЦИОННЫЕ РЕГИСТРЫ:", ReportSeparator, "   0.Операционный регистр 0                       : 0,00",
                       ReportSeparator}
        << "GetOperationReg = 51";
    // Any other code on that call, here 80, aborts the run, and no closing separator is written.
    QTest::newRow("an operation register failing otherwise")
        << operationReg << QList<int>{0, 80} << none << 0
        << QStringList{"   0.Операционный регистр 0                       : 0,00", "Operation aborted"}
        << "GetOperationReg = 80";
}

// Only the tail of the lines is compared, so rows need not spell out the report's beginning.
void TestFullStatusReport::endings()
{
    QFETCH(int, method);
    QFETCH(QList<int>, answers);
    QFETCH(int, stopMethod);
    QFETCH(int, stopAfter);
    QFETCH(QStringList, tail);
    QFETCH(QString, lastCall);
    TReportRun run;
    if (method >= 0)
        run.Script().QueueCodes(TTarvinMethod(method), answers);
    // The step keeps the run going while the stop method's call count is below stopAfter. A row
    // with no stop method always returns true.
    const QStringList lines = run.Run([&] { return stopMethod < 0 || CallsOf(TTarvinMethod(stopMethod)) < stopAfter; });
    // mid from size - tail.size() takes exactly the last tail.size() lines.
    QCOMPARE(lines.mid(lines.size() - tail.size()), tail);
    // Calls() lists entries as "Method = code"; the last one must be the call that ended the
    // report.
    QCOMPARE(run.Calls().constLast(), lastCall);
    // The count must equal stopAfter exactly: once the step says stop, the report makes no further
    // call of that method.
    if (stopMethod >= 0)
        QCOMPARE(CallsOf(TTarvinMethod(stopMethod)), stopAfter);
}

// Another page's action while the window's messages run may leave the driver at another table and
// row: every field is read at its own, under its own table's heading.
void TestFullStatusReport::aStepMovingTheTableCursorChangesNoLine()
{
    TReportRun run;
    // A run with the cursor left alone gives the lines to compare against.
    const QStringList undisturbed = run.Run([] { return true; });
    // This step sets table 2, row 2 each time the report calls it, as another page's action could.
    const QStringList disturbed = run.Run([] {
        TDriver &d = Driver();
        d.TableNumber = 2;
        d.RowNumber = 2;
        return true;
    });
    QCOMPARE(disturbed, undisturbed);
    // Record() holds the property sets and calls in order; the first set of field 2 anchors one
    // field read.
    const QStringList record = run.Record();
    const qsizetype field = record.indexOf(QStringLiteral("set FieldNumber := 2"));
    // The seven entries show the step's table 2, row 2 followed at once by the report setting
    // table 1, row 1 again, and only then field 2's GetFieldStruct and ReadTable. So the report
    // sets its own position before each field.
    QCOMPARE(record.mid(field - 4, 7), QStringList({"set TableNumber := 2", "set RowNumber := 2", "set TableNumber := 1",
                                                    "set RowNumber := 1", "set FieldNumber := 2",
                                                    "call GetFieldStruct = 0", "call ReadTable = 0"}));
}

// capFN picks the fiscal storage layout over the fiscal memory one, and extended adds the extended
// flag lines. Each expected list is joined from the shared pieces below.
void TestFullStatusReport::statusSections_data()
{
    QTest::addColumn<bool>("capFN");
    QTest::addColumn<bool>("extended");
    QTest::addColumn<QStringList>("status");
    QTest::addColumn<QStringList>("shortStatus");
    // ECRMode 4 is written on its own line after " Режим: ", together with its description.
    const QStringList head = {"", ReportSeparator, " Запрос состояния:", ReportSeparator, " Режим: ", " 4, Закрытая смена", ReportSeparator,
                              " Версия ПО               : 3.0", " Сборка ПО               : 22145",
                              " Дата ПО                 : 01.06.2026"};
    const QStringList memoryHead = {ReportSeparator, " Версия ПО ФП            : 2.1", " Сборка ПО ФП            : 310",
                                    " Дата ПО ФП              : 01.03.2019"};
    // ChosenStatus sets no sub-mode number or mode status, and both lines show 0.
    const QStringList modes = {ReportSeparator, " Подрежим                : 0, Бумага есть", " Статус режима           : 0",
                               " Номер ККМ в зале        : 1", " Номер документа         : 12",
                               " Интерфейс подключения   : 2"};
    // A storage model's counts are only session, date, time and INN.
    const QStringList storageCounts = {" Последняя закрытая смена: 7", " Дата                    : 01.06.2026",
                                       " Время                   : 12:30:15", " ИНН                     : 7700000000"};
    // The memory model's counts add the fiscalisation counts, the free records and a serial number
    // line, which reads "не введен" because ChosenStatus sets none.
    const QStringList memoryCounts = {" Количество фискализаций : 1", " Осталось фискализаций   : 15",
                                      " Последняя закрытая смена: 7", " Свободных записей в ФП  : 2093",
                                      " Дата                    : 01.06.2026", " Время                   : 12:30:15",
                                      " Заводской номер         : не введен", " ИНН                     : 7700000000"};
    // Although FMFlags is 0x03, every bit line but "ФП1 есть" reads [нет]: the lines follow the
    // separate bool fields, of which only FM1IsPresent is [да] and IsBatteryLow shows inverted.
    const QStringList memoryBits = {" 24 часа в ФП кончились           : [нет]", " Смена в ФП открыта               : [нет]",
                                    " Последняя запись в ФП повреждена : [нет]", " Батарея ФП заряжена более 80 %   : [нет]",
                                    " Переполнение ФП                  : [нет]", " ФП2 есть                         : [нет]",
                                    " ФП1 есть                         : [да]"};
    // The short status's sub-mode, operation count and the two voltages come from
    // ChosenShortStatus.
    const QStringList shortHead = {"", ReportSeparator, " Краткий запрос состояния:", ReportSeparator, " Режим: ",
                                   " 2, Открытая смена, 24 часа не кончились", ReportSeparator,
                                   " Подрежим                : 0, Бумага есть", " Статус режима           : 0",
                                   " Количество операций в чеке: 3", " Напряжение батареи, В   : 3,05",
                                   " Напряжение источника, В : 24"};
    // Only a fiscal memory model's short status has these two result code lines.
    const QStringList memoryErrors = {" Ошибка ФП               : 1", " Ошибка ЭКЛЗ             : 2"};
    // Without extended flags, the storage status ends in three separators with nothing between
    // them.
    QTest::newRow("fiscal storage")
        << true << false << head + modes + storageCounts + StorageFlags + QStringList{ReportSeparator, ReportSeparator, ReportSeparator}
        << shortHead + StorageFlags + QStringList{ReportSeparator};
    // For a storage model, extended flags add only the ASPD line between the last separators.
    QTest::newRow("fiscal storage, extended flags")
        << true << true
        << head + modes + storageCounts + StorageFlags
               + QStringList{ReportSeparator, ReportSeparator, " Режим АСПД                       : [да]", ReportSeparator}
        << shortHead + StorageFlags + QStringList{ReportSeparator};
    // The memory model's flag block gives FMFlags in hex and decimal, then the bit lines.
    QTest::newRow("fiscal memory")
        << false << false
        << head + memoryHead + modes + memoryCounts + MemoryFlags
               + QStringList{ReportSeparator, " Флаги ФП                : 03h, 3", ReportSeparator} + memoryBits + QStringList{ReportSeparator}
        << shortHead + memoryErrors + MemoryFlags + QStringList{ReportSeparator};
    // Extended flags add FMFlagsEx after FMFlags and three more bit lines after the common ones.
    QTest::newRow("fiscal memory, extended flags")
        << false << true
        << head + memoryHead + modes + memoryCounts + MemoryFlags
               + QStringList{ReportSeparator, " Флаги ФП                : 03h, 3", " Доп. Флаги ФП           : 1Ah, 26", ReportSeparator}
               + memoryBits
               + QStringList{" Режим АСПД                       : [да]", " Повреждены 3 или более записей   : [нет]",
                             " Повреждена запись фискализации   : [нет]", ReportSeparator}
        << shortHead + memoryErrors + MemoryFlags + QStringList{ReportSeparator};
}

// Calls both status writers directly with fixed values and no emulator or driver, so only the
// value-to-line formatting is tested.
void TestFullStatusReport::statusSections()
{
    QFETCH(bool, capFN);
    QFETCH(bool, extended);
    QFETCH(QStringList, status);
    QFETCH(QStringList, shortStatus);
    // The braces fill capFN first, then extended.
    const TFullStatusCaps caps{capFN, extended};
    TMemoLines lines = FullStatusLines();
    AddFullECRStatus(lines, ChosenStatus(), caps);
    QCOMPARE(lines.Lines(), status);
    TMemoLines shortLines = FullStatusLines();
    AddFullShortStatus(shortLines, ChosenShortStatus(), caps);
    QCOMPARE(shortLines.Lines(), shortStatus);
}

// VarToStr prints a date-time whose time part is zero as the date alone, and one with no date part
// as the time alone.
void TestFullStatusReport::varToStr_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("a date at midnight: the date alone")
        << VarToStr(TDateTime::FromDate(QDate(2026, 6, 1))) << "01.06.2026";
    QTest::newRow("a time of no date: the time alone")
        << VarToStr(TDateTime::FromTime(QTime(9, 5, 7))) << "09:05:07";
    QTest::newRow("both") << VarToStr(TDateTime::FromDateTime(QDateTime(QDate(2026, 6, 1), QTime(9, 5, 7))))
                          << "01.06.2026 09:05:07";
    QTest::newRow("a whole number") << VarToStr(24.0) << "24";
    QTest::newRow("a fraction") << VarToStr(3.05) << "3,05";
    // As a double, 0.1 + 0.2 is 0.30000000000000004; rounding to 15 significant digits leaves
    // "0,3".
    QTest::newRow("15 digits") << VarToStr(0.1 + 0.2) << "0,3";
    // Very large and very small magnitudes switch to exponent form with a capital E and an
    // unpadded exponent: 1e20 gives "1E20", -1.5e-5 gives "-1,5E-5".
    QTest::newRow("a large number") << VarToStr(1e20) << "1E20";
    QTest::newRow("a small number") << VarToStr(-1.5e-5) << "-1,5E-5";
}

// The texts were made in varToStr_data, which runs after initTestCase, so they already follow the
// Russian locale; here they are only compared.
void TestFullStatusReport::varToStr()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(text, expected);
}

REGISTER_TEST(TestFullStatusReport)

#include "tst_FullStatusReport.moc"
