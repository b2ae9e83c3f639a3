/*
 * Builds the full-status report by walking the driver through its status queries, device metrics,
 * every table, and the cash and operation registers, appending each section's lines to one
 * TMemoLines. AddFullStatus fixes the order; ReadECRStatus reads the model's capabilities first,
 * and both status sections use those caps to leave out the fiscal-memory blocks. Every driver call
 * is paired with a step check (Check2 or StepOrStop), so the window's messages run and a stop or
 * an error ends the report through the abort. The table and operation-register walks end on the
 * driver's own "no such" answer rather than on a known count. The status sections are templates
 * over the driver or a record, instantiated here for both.
 */
#include "FullStatusReport.h"

#include "DateTimeText.h"
#include "MemoText.h"
#include "bench/core/untDriver.h"
#include "gnugettext.h"
#include "untUtil.h"

#include <QLocale>
#include <cmath>

namespace {

// Names longer than 44 are not cut: leftJustified without truncation only pads, so such a line is
// simply wider.
constexpr int RegisterNameWidth = 44;
// The cash walk ends only here, so all 256 registers (0..255) are queried; the operation walk may
// end earlier at NoSuchRegister.
constexpr int LastRegister = 255;
// The model parameter whose value ReadECRStatus reads as caps.Extended.
constexpr int CapBrenvikParam = 28;
// The driver's answer for a table past the last: the tables end there.
constexpr int NoSuchTable = 93;
// The answer for a register number past the model's last: the operation registers end there.
constexpr int NoSuchRegister = 51;

// The report's step check: the window's messages, the user's stop, then the result.
void Check2(const TReportStep &step, int result)
{
    // The stop is checked before the result, so a user's stop ends the report even when the call
    // also failed.
    StepOrStop(step);
    TDriver::Check(result);
}

// Integral driver values are written as plain decimals; the double and TDateTime overloads sit
// outside the anonymous namespace because the header declares them.
QString VarToStr(qint32 value)
{
    return QString::number(value);
}

QString VarToStr(const QString &value)
{
    return value;
}

void AddHeader(TMemoLines &lines, TResText title)
{
    // A blank line first, so each section stands apart from the one before it.
    lines.Add(QString());
    lines.AddSeparator();
    lines.Add(GetRes(title));
    lines.AddSeparator();
}

QString ModeLine(qint64 mode, const QString &description)
{
    return QLatin1Char(' ') + NumberAndText(mode, description);
}

// " %3d.%-44s : %s"
QString RegisterLine(int number, const QString &name, const QString &value)
{
    // The number is right-justified to 3, e.g. register 7 gives " " + "  7." + the name padded to
    // 44 + " : " + the value.
    return QStringLiteral(" %1.%2 : %3").arg(QString::number(number).rightJustified(3), name.leftJustified(RegisterNameWidth), value);
}

// Shared by both status sections, so the flag block looks the same in each; TSource must offer
// ECRFlags and whatever AddFlagRows reads.
template <class TSource> void AddFlags(TMemoLines &lines, const TSource &s, bool capFN)
{
    lines.AddSeparator();
    lines.AddLine(GetRes("Флаги"), HexAndDecimal(s.ECRFlags(), 4));
    lines.AddSeparator();
    AddFlagRows(lines, s, capFN);
}

TFullStatusCaps ReadECRStatus(TDriver &d, const TReportStep &step)
{
    // The parameter number is a driver property set before the read call, as the table and
    // register numbers are elsewhere here.
    Check2(step, d.GetDeviceMetrics());
    Check2(step, d.GetECRStatus());
    d.ModelParamNumber = CapBrenvikParam;
    Check2(step, d.ReadModelParamValue());
    TFullStatusCaps caps;
    // Only Extended comes from this parameter; CapFN is taken from the driver directly.
    d.ModelParamValue().ToWordBool(caps.Extended);
    caps.CapFN = d.CapFN();
    return caps;
}

void AddDeviceMetrics(TMemoLines &lines, TDriver &d, const TReportStep &step)
{
    // A fresh metrics query, so this section's values do not depend on what the status sections
    // left in the driver.
    Check2(step, d.GetDeviceMetrics());
    AddHeader(lines, N_(" Параметры принтера:"));
    lines.Add(GetRes(" Кодовая страница    : ") + VarToStr(d.UCodePage()));
    lines.Add(GetRes(" Описание устройства : ") + VarToStr(d.UDescription()));
    lines.Add(GetRes(" Версия протокола    : ") + VarToStr(d.UMajorProtocolVersion()));
    lines.Add(GetRes(" Подверсия протокола : ") + VarToStr(d.UMinorProtocolVersion()));
    lines.Add(GetRes(" Тип устройства      : ") + VarToStr(d.UMajorType()));
    lines.Add(GetRes(" Подтип устройства   : ") + VarToStr(d.UMinorType()));
    lines.Add(GetRes(" Модель устройства   : ") + VarToStr(d.UModel()));
}

// One table, heading and rows; the first non-zero result, which ends the table there.
int AddTable(TMemoLines &lines, TDriver &d, const TReportStep &step, int table)
{
    // The stop is checked before the structure query; a failed query returns its code to AddTables
    // instead of aborting here.
    StepOrStop(step);
    d.TableNumber = table;
    // For the table past the last this returns NoSuchTable, which AddTables takes as the normal
    // end.
    if (const int code = d.GetTableStruct())
        return code;
    lines.Add(QString());
    lines.AddSeparator();
    const int number = d.TableNumber();
    // Kept as UTF-8 bytes because asprintf's %s takes a byte string; the translated format is
    // converted the same way.
    const QByteArray tableName = d.TableName().toUtf8();
    const int rowCount = d.RowNumber();
    const int fieldCount = d.FieldNumber();
    lines.Add(QString::asprintf(GetRes(" ТАБЛИЦА %d. %s. Рядов:%d Полей:%d").toUtf8().constData(), number,
                                tableName.constData(), rowCount, fieldCount));
    lines.Add(GetRes(" Ряд.Поле. Наименование:Значение"));
    lines.AddSeparator();
    // Asked again: the heading's reads are what the structure query left, the walk's are its own.
    d.TableNumber = table;
    if (const int code = d.GetTableStruct())
        return code;
    const int rows = d.RowNumber();
    const int fields = d.FieldNumber();
    // Rows and fields count from 1; a table with zero rows writes only its heading.
    for (int row = 1; row <= rows; ++row) {
        for (int field = 1; field <= fields; ++field) {
            StepOrStop(step);
            // Set before every field: another page's action in the step may have moved the driver's
            // table and row, and the field would be read from there under this table's heading.
            d.TableNumber = table;
            d.RowNumber = row;
            d.FieldNumber = field;
            // A failure mid-table returns its code; the lines already added for earlier fields
            // stay in the report.
            if (const int code = d.GetFieldStruct())
                return code;
            const QString name = d.FieldName();
            if (const int code = static_cast<TTarvin &>(d).ReadTable())
                return code;
            // Row and field are zero-padded to two digits, e.g. row 3, field 12 gives " 03.12.
            // Name:value".
            lines.Add(QStringLiteral(" %1.%2. %3:%4")
                          .arg(QString::number(row).rightJustified(2, u'0'), QString::number(field).rightJustified(2, u'0'),
                               name, d.ValueOfFieldString()));
        }
        // A separator after each row, so a table with no fields still writes one rule per row.
        lines.AddSeparator();
    }
    return 0;
}

void AddTables(TMemoLines &lines, TDriver &d, const TReportStep &step)
{
    AddHeader(lines, N_(" ТАБЛИЦЫ:"));
    // No upper bound: tables are read until AddTable returns a code. NoSuchTable is the expected
    // end; any other code goes to TDriver::Check, which ends the report.
    for (int table = 1;; ++table)
        if (const int code = AddTable(lines, d, step, table)) {
            if (code != NoSuchTable)
                TDriver::Check(code);
            return;
        }
}

void AddCashRegisters(TMemoLines &lines, TDriver &d, const TReportStep &step)
{
    lines.Add(QString());
    lines.Add(GetRes(" ДЕНЕЖНЫЕ РЕГИСТРЫ:"));
    // Its own heading instead of AddHeader: one blank line, the title, then a rule of 54 hyphens
    // after a leading space.
    lines.Add(QLatin1Char(' ') + QString(54, u'-'));
    for (int number = 0; number <= LastRegister; ++number) {
        StepOrStop(step);
        d.RegisterNumber = number;
        // A failed read ends the walk through CheckWithMessage; unlike the operation registers, no
        // code is taken as the end of the list.
        CheckWithMessage(d, d.GetCashReg());
        lines.Add(RegisterLine(number, d.NameCashReg(), d.AmountToStr(d.ContentsOfCashRegister())));
    }
}

void AddOperationRegisters(TMemoLines &lines, TDriver &d, const TReportStep &step)
{
    AddHeader(lines, N_(" ОПЕРАЦИОННЫЕ РЕГИСТРЫ:"));
    for (int number = 0; number <= LastRegister; ++number) {
        d.RegisterNumber = number;
        // The call comes before the step check, yet a stop still ends the report before this code
        // is looked at.
        const int code = d.GetOperationReg();
        StepOrStop(step);
        // A model with fewer registers answers 51 past its last: the list ends there.
        if (code == NoSuchRegister)
            return;
        TDriver::Check(code);
        // A count, written as that many whole units.
        lines.Add(RegisterLine(number, d.NameOperationReg(),
                               d.AmountToStr(Currency::FromInt(d.ContentsOfOperationRegister()))));
    }
}

} // namespace

TMemoLines FullStatusLines()
{
    return TMemoLines(FullStatusWidths.Line, FullStatusWidths.Bool, FullStatusWidths.Separator);
}

void AddFullStatus(TMemoLines &lines, TDriver &driver, const TReportStep &step)
{
    AddHeader(lines, N_(" Полное состояние"));
    // The caps are read once here and passed to both status sections; the short section does not
    // read them again.
    const TFullStatusCaps caps = ReadECRStatus(driver, step);
    AddFullECRStatus(lines, driver, caps);
    // Metrics, then the short status query, so AddFullShortStatus reads the short query's values
    // from the driver.
    Check2(step, driver.GetDeviceMetrics());
    Check2(step, driver.GetShortECRStatus());
    AddFullShortStatus(lines, driver, caps);
    AddDeviceMetrics(lines, driver, step);
    AddTables(lines, driver, step);
    AddCashRegisters(lines, driver, step);
    AddOperationRegisters(lines, driver, step);
    lines.AddSeparator();
}

template <class TSource> void AddFullECRStatus(TMemoLines &lines, const TSource &s, const TFullStatusCaps &caps)
{
    const bool fm = !caps.CapFN;  // a fiscal memory instead of a fiscal storage
    AddHeader(lines, N_(" Запрос состояния:"));
    lines.Add(GetRes(" Режим: "));
    lines.Add(ModeLine(s.ECRMode(), s.ECRModeDescription()));
    lines.AddSeparator();
    lines.AddLine(GetRes("Версия ПО"), VarToStr(s.ECRSoftVersion()));
    lines.AddLine(GetRes("Сборка ПО"), VarToStr(s.ECRBuild()));
    lines.AddLine(GetRes("Дата ПО"), VarToStr(s.ECRSoftDate()));
    // Fiscal-memory lines appear only for models without a fiscal storage; with CapFN true every
    // fm block is left out.
    if (fm) {
        lines.AddSeparator();
        lines.AddLine(GetRes("Версия ПО ФП"), VarToStr(s.FMSoftVersion()));
        lines.AddLine(GetRes("Сборка ПО ФП"), VarToStr(s.FMBuild()));
        lines.AddLine(GetRes("Дата ПО ФП"), VarToStr(s.FMSoftDate()));
    }
    lines.AddSeparator();
    lines.AddLine(GetRes("Подрежим"), NumberAndText(s.ECRAdvancedMode(), s.ECRAdvancedModeDescription()));
    lines.AddLine(GetRes("Статус режима"), VarToStr(s.ECRModeStatus()));
    lines.AddLine(GetRes("Номер ККМ в зале"), VarToStr(s.LogicalNumber()));
    lines.AddLine(GetRes("Номер документа"), VarToStr(s.OpenDocumentNumber()));
    lines.AddLine(GetRes("Интерфейс подключения"), VarToStr(s.PortNumber()));
    if (fm) {
        lines.AddLine(GetRes("Количество фискализаций"), VarToStr(s.RegistrationNumber()));
        lines.AddLine(GetRes("Осталось фискализаций"), VarToStr(s.FreeRegistration()));
    }
    lines.AddLine(GetRes("Последняя закрытая смена"), VarToStr(s.SessionNumber()));
    if (fm)
        lines.AddLine(GetRes("Свободных записей в ФП"), VarToStr(s.FreeRecordInFM()));
    lines.AddLine(GetRes("Дата"), VarToStr(s.Date()));
    lines.AddLine(GetRes("Время"), VarToStr(s.Time()));
    if (fm)
        lines.AddLine(GetRes("Заводской номер"), GetSerialNumber(s.SerialNumber()));
    lines.AddLine(GetRes("ИНН"), GetINN(s.INN()));
    AddFlags(lines, s, caps.CapFN);
    lines.AddSeparator();
    if (fm) {
        lines.AddLine(GetRes("Флаги ФП"), HexAndDecimal(s.FMFlags(), 2));
        // The extended FM flags need both a fiscal memory and the Extended parameter.
        if (caps.Extended)
            lines.AddLine(GetRes("Доп. Флаги ФП"), HexAndDecimal(s.FMFlagsEx(), 2));
    }
    lines.AddSeparator();
    if (fm) {
        AddFMFlagRows(lines, s);
    }
    // ASPD mode is written for any extended model; the two corruption flags also need a fiscal
    // memory.
    if (caps.Extended) {
        lines.AddBool(GetRes("Режим АСПД"), s.IsASPDMode());
        if (fm) {
            lines.AddBool(GetRes("Повреждены 3 или более записей"), s.IsCorruptedFMRecords());
            lines.AddBool(GetRes("Повреждена запись фискализации"), s.IsCorruptedFiscalizationInfo());
        }
    }
    lines.AddSeparator();
}

template <class TSource> void AddFullShortStatus(TMemoLines &lines, const TSource &s, const TFullStatusCaps &caps)
{
    AddHeader(lines, N_(" Краткий запрос состояния:"));
    lines.Add(GetRes(" Режим: "));
    lines.Add(ModeLine(s.ECRMode(), s.ECRModeDescription()));
    lines.AddSeparator();
    lines.AddLine(GetRes("Подрежим"), NumberAndText(s.ECRAdvancedMode(), s.ECRAdvancedModeDescription()));
    lines.AddLine(GetRes("Статус режима"), VarToStr(s.ECRModeStatus()));
    lines.AddLine(GetRes("Количество операций в чеке"), VarToStr(s.QuantityOfOperations()));
    lines.AddLine(GetRes("Напряжение батареи, В"), VarToStr(s.BatteryVoltage()));
    lines.AddLine(GetRes("Напряжение источника, В"), VarToStr(s.PowerSourceVoltage()));
    if (!caps.CapFN) {
        lines.AddLine(GetRes("Ошибка ФП"), VarToStr(s.FMResultCode()));
        lines.AddLine(GetRes("Ошибка ЭКЛЗ"), VarToStr(s.EKLZResultCode()));
    }
    AddFlags(lines, s, caps.CapFN);
    lines.AddSeparator();
}

// The page reads the driver itself, the tests hand in records.
template void AddFullECRStatus(TMemoLines &, const TDriver &, const TFullStatusCaps &);
template void AddFullECRStatus(TMemoLines &, const TFullECRStatus &, const TFullStatusCaps &);
template void AddFullShortStatus(TMemoLines &, const TDriver &, const TFullStatusCaps &);
template void AddFullShortStatus(TMemoLines &, const TFullShortStatus &, const TFullStatusCaps &);

QString VarToStr(double value)
{
    // The exponent as the class library writes it: "1E20", "1,5E-5".
    QString text = QString::number(value, 'g', 15);
    // Example: 1e20 formats as "1e+20"; the exponent is re-read as an integer, giving "1E20", and
    // "1.5e-05" becomes "1.5E-5".
    if (const qsizetype e = text.indexOf(u'e'); e >= 0)
        text = text.left(e) + QLatin1Char('E') + QString::number(text.mid(e + 1).toInt());
    // The dot is swapped after the exponent step, so "1.5E-5" reads "1,5E-5" where the locale's
    // decimal point is a comma.
    return text.replace(QLatin1Char('.'), QLocale().decimalPoint());
}

QString VarToStr(TDateTime value)
{
    // A zero integer part means no date, e.g. 0.5 is written as the time alone; any other value
    // goes through DateTimeToStr.
    if (std::trunc(value.Value) == 0)
        return TimeToStr(value.Time());
    return DateTimeToStr(value.ToDateTime());
}
