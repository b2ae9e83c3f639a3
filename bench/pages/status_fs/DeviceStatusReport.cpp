/*
 * Builds the device status report text line by line in TMemoLines, with section headers framed by
 * separators followed by label and value rows. The template writers accept any source that offers
 * the driver's getter names, so one body formats either a live TDriver or a stored record such as
 * TECRStatus; the explicit instantiations at the end provide both. TStatusCaps, filled by
 * ReadLongStatusCaps or ReadShortStatusCaps, decides which optional blocks appear. Small lookup
 * functions turn codes into text.
 */
#include "DeviceStatusReport.h"

#include "BinUtils.h"
#include "DateTimeText.h"
#include "MemoText.h"
#include "PrinterTypes.h"
#include "UpdateKeys.h"
#include "bench/core/untDriver.h"
#include "gnugettext.h"
#include "untTypes.h"
#include "untUtil.h"

namespace {

// Column width for model parameter rows; DriverVersionWidth does the same for the driver version
// rows.
constexpr int ModelParamWidth = 44;
constexpr int DriverVersionWidth = 14;
// Only a device whose model ID equals this value gets the key update rows in the short report.
constexpr int ModelWithKeyUpdate = 254;

// Each section opens with a blank line so that sections stand apart in the memo.
void AddHeader(TMemoLines &lines, const QString &title)
{
    lines.Add(QString());
    lines.AddSeparator();
    lines.Add(title);
    lines.AddSeparator();
}

// Entry n describes bit n of the SKNO status, so the order matters; only as many bits as there are
// entries are listed.
constexpr TResText SKNOBits[] = {
    N_("Занят"),
    N_("СКЗИ"),
    N_("Соединение с сервером"),
    N_("Запрет обслуживания по окончанию сертификата СКЗИ"),
    N_("Запрет обслуживания по не переданным суточным (сменным) отчетам (Z-отчетам)"),
    N_("Запрет обслуживания по переполнению памяти СКНО"),
    N_("Идентификация прошла успешно"),
    N_("Смена открыта"),
    N_("Не завершена процедура по переданному документу"),
    N_("Наличие в памяти СКНО не переданных документов"),
    N_("Превышен максимальный размер электронного кассового документа"),
    N_("СКНО исправно"),
};

} // namespace

// The long report needs only these three flags; ModelID and CapLastPrintResult are left as
// TStatusCaps sets them.
TStatusCaps ReadLongStatusCaps(TDriver &driver)
{
    TStatusCaps caps;
    caps.CapFN = driver.CapFN();
    caps.CapBrenvik = driver.CapBrenvik();
    caps.CapSKNO = driver.CapSKNO();
    return caps;
}

// CapFN is read here too, because the short report also passes it to AddDeviceFlags.
TStatusCaps ReadShortStatusCaps(TDriver &driver)
{
    TStatusCaps caps;
    caps.ModelID = driver.GetModelID();
    caps.CapLastPrintResult = driver.CapLastPrintResult();
    caps.CapFN = driver.CapFN();
    return caps;
}

TMemoLines DeviceStatusLines()
{
    return TMemoLines(26, 33);
}

QString PortNumToStr(int port)
{
    // Only codes 0 to 3 have names; any other value, including a negative one, reads as unknown.
    switch (port) {
    case 0: return QStringLiteral("RS-232");
    case 1: return QStringLiteral("USB vCOM");
    case 2: return QStringLiteral("TCP сокет (RNDIS, Ethernet, WI-FI, ppp)");
    case 3: return QStringLiteral("I2C (Основная плата)");
    default: return QStringLiteral("неизвестный тип");
    }
}

QString FMRecordTypeToStr(int type)
{
    // Only 0 is told apart; every other value is shown as a shift total.
    return type == 0 ? QStringLiteral("Фиск./активиз. ЭКЛЗ") : QStringLiteral("Сменный итог");
}

QString UpdateKeysErrorCodeToStr(int code, int status)
{
    switch (code) {
    // Codes 254 and 255 have their own texts and every other code goes to the FN error
    // descriptions, so only 0 reports the key count taken from status.
    case 0: return QStringLiteral("ОБНОВЛЕНО КЛЮЧЕЙ: %1, ОШИБОК НЕТ").arg(GetKeysCount(status));
    case 254: return QStringLiteral("Обновление не производилось, потому что не требуется");
    case 255: return QStringLiteral("Нет связи с сервером АС ОКП");
    default: return GetFNErrorDescription(code);
    }
}

QString UpdateKeysStatusToStr(int status)
{
    // Bit 1 is tested first, so with both bits set, as in status 3, the urgent text wins; with
    // neither bit set the text is empty.
    if (TestBit(status, 1))
        return QStringLiteral("Требуется срочное обновление");
    if (TestBit(status, 0))
        return QStringLiteral("Требуется обновление");
    return QString();
}

template <class TSource> void AddDeviceFlags(TMemoLines &lines, const TSource &flags, bool capFN)
{
    lines.AddSeparator();
    lines.AddLine(GetRes("Флаги") + GetRes("кассовой техники"), HexAndDecimal(flags.ECRFlags(), 4));
    lines.AddSeparator();
    AddFlagRows(lines, flags, capFN);
}

void AddSKNOStatus(TMemoLines &lines, int status)
{
    // The status is written in hex with an h suffix, followed by one yes/no line per SKNOBits
    // entry.
    lines.Add(GetRes("Статус СКНО:") + QLatin1Char(' ') + HexStr(status, 4) + QLatin1Char('h'));
    for (int bit = 0; bit < int(std::size(SKNOBits)); ++bit)
        lines.Add(GetRes(SKNOBits[bit]) + QStringLiteral(": ") + BoolToYesNo(TestBit(status, bit)));
}

template <class TSource> void AddECRStatus(TMemoLines &lines, const TSource &s, const TStatusCaps &caps)
{
    // fm gates every fiscal memory row, so a device with CapFN shows none of them.
    const bool fm = !caps.CapFN;  // a register with fiscal memory instead of a fiscal storage
    AddHeader(lines, GetRes(" Запрос состояния:"));
    lines.Add(GetRes(" Режим: "));
    lines.Add(QStringLiteral("  %1, %2").arg(s.ECRMode()).arg(s.ECRModeDescription()));
    lines.AddSeparator();
    lines.AddLine(GetRes("Версия ПО"), s.ECRSoftVersion());
    lines.AddLine(GetRes("Сборка ПО"), s.ECRBuild());
    lines.AddLine(GetRes("Дата ПО"), DateToStr(s.ECRSoftDate().Date()));
    if (fm) {
        lines.AddSeparator();
        lines.AddLine(GetRes("Версия ПО ФП"), s.FMSoftVersion());
        lines.AddLine(GetRes("Сборка ПО ФП"), s.FMBuild());
        lines.AddLine(GetRes("Дата ПО ФП"), DateToStr(s.FMSoftDate().Date()));
    }
    lines.AddSeparator();
    lines.AddLine(GetRes("Подрежим"), NumberAndText(s.ECRAdvancedMode(), s.ECRAdvancedModeDescription()));
    lines.AddLine(GetRes("Статус режима"), s.ECRModeStatus());
    lines.AddLine(GetRes("Номер ККМ в зале"), s.LogicalNumber());
    lines.AddLine(GetRes("Номер документа"), s.OpenDocumentNumber());
    const int port = s.PortNumber();
    lines.AddLine(GetRes("Интерфейс подключения"), NumberAndText(port, PortNumToStr(port)));
    if (fm) {
        lines.AddLine(GetRes("Количество фискализаций"), s.RegistrationNumber());
        lines.AddLine(GetRes("Осталось фискализаций"), s.FreeRegistration());
    }
    lines.AddLine(GetRes("Последняя закрытая смена"), s.SessionNumber());
    if (fm)
        lines.AddLine(GetRes("Свободных записей в ФП"), s.FreeRecordInFM());
    lines.AddLine(GetRes("Дата"), DateToStr(s.Date().Date()));
    lines.AddLine(GetRes("Время"), TimeToStr(s.Time().Time()));
    lines.AddLine(GetRes("Заводской номер"), GetSerialNumber(s.SerialNumber()));
    lines.AddLine(GetRes("ИНН"), GetINN(s.INN()));
    // The device flags follow the identity rows, and capFN is passed on as it is in the short
    // report.
    AddDeviceFlags(lines, s, caps.CapFN);
    if (fm) {
        lines.AddSeparator();
        lines.AddLine(GetRes("Флаги ФП"), HexAndDecimal(s.FMFlags(), 2));
        lines.AddSeparator();
        AddFMFlagRows(lines, s);
    }
    // Brenvik rows need CapBrenvik, and the three fiscal memory rows among them also need a device
    // without FN.
    if (caps.CapBrenvik) {
        lines.AddSeparator();
        lines.AddBool(GetRes("Режим АСПД"), s.IsASPDMode());
        lines.AddBool(GetRes("Блокировка ККТ по неверному паролю НИ"), s.IsBlockedByWrongTaxPassword());
        if (fm) {
            lines.AddBool(GetRes("Повреждены 3 или более записей"), s.IsCorruptedFMRecords());
            lines.AddBool(GetRes("Повреждена запись фискализации"), s.IsCorruptedFiscalizationInfo());
            lines.AddLine(GetRes("Тип последней записи ФП"), FMRecordTypeToStr(s.LastFMRecordType()));
        }
    }
    // This separator is written in every case, so the section ends with one even when there is no
    // SKNO block.
    lines.AddSeparator();
    if (caps.CapSKNO)
        AddSKNOStatus(lines, s.SKNOStatus());
}

template <class TSource> void AddShortECRStatus(TMemoLines &lines, const TSource &s, const TStatusCaps &caps)
{
    AddHeader(lines, GetRes(" Краткий запрос состояния:"));
    lines.Add(GetRes(" Режим: "));
    lines.Add(QStringLiteral(" %1, %2").arg(s.ECRMode()).arg(s.ECRModeDescription()));
    lines.AddSeparator();
    lines.AddLine(GetRes("Подрежим"), NumberAndText(s.ECRAdvancedMode(), s.ECRAdvancedModeDescription()));
    lines.AddLine(GetRes("Статус режима"), s.ECRModeStatus());
    lines.AddLine(GetRes("Количество операций в чеке"), s.QuantityOfOperations());
    lines.AddLine(GetRes("Напряжение батареи, В"), FixedStr2(s.BatteryVoltage()));
    lines.AddLine(GetRes("Напряжение источника, В"), FixedStr2(s.PowerSourceVoltage()));
    lines.AddLine(GetRes("Предыдущий режим ККТ"), s.PreviousECRMode());
    lines.AddLine(GetRes("Температура ТПГ"), s.PrinterHeadTemperature());
    // Only the model that matches ModelWithKeyUpdate gets the key update rows; code and status are
    // each read once and used for both texts.
    if (caps.ModelID == ModelWithKeyUpdate) {
        const int code = s.UpdateKeysResultCode();
        const int status = s.UpdateKeysStatus();
        lines.AddLine(GetRes("Код ошибки при обновлении ключей"),
                      NumberAndText(code, UpdateKeysErrorCodeToStr(code, status)));
        lines.AddLine(GetRes("Статус обновления ключей"), NumberAndText(status, UpdateKeysStatusToStr(status)));
        // On success the key count appears both inside the code text and on this row of its own.
        lines.AddLine(GetRes("Кол-во обновленных ключей"), GetKeysCount(status));
    }
    // Printed only when the driver reports this capability, which ReadShortStatusCaps reads.
    if (caps.CapLastPrintResult)
        lines.AddLine(GetRes("Результат последней печати"), s.LastPrintResult());
    AddDeviceFlags(lines, s, caps.CapFN);
    lines.AddSeparator();
}

template <class TSource> void AddDeviceMetrics(TMemoLines &lines, const TSource &m)
{
    AddHeader(lines, GetRes(" Параметры принтера:"));
    // The labels are padded so that the colons line up in one column.
    lines.Add(GetRes(" Кодовая страница    : ") + NumberAndText(m.UCodePage(), m.UCodePageText()));
    lines.Add(GetRes(" Описание устройства : ") + m.UDescription());
    lines.Add(GetRes(" Версия протокола    : ") + QString::number(m.UMajorProtocolVersion()));
    lines.Add(GetRes(" Подверсия протокола : ") + QString::number(m.UMinorProtocolVersion()));
    lines.Add(GetRes(" Тип устройства      : ") + QString::number(m.UMajorType()));
    lines.Add(GetRes(" Подтип устройства   : ") + QString::number(m.UMinorType()));
    lines.Add(GetRes(" Модель устройства   : ") + QString::number(m.UModel()));
}

void AddModelParamsHeader(TMemoLines &lines)
{
    AddHeader(lines, GetRes(" Параметры Модели:"));
}

void AddModelParam(TMemoLines &lines, int number, const QString &description, const OleVariant &value)
{
    QString text;
    // A WordBool value prints as yes or no, and any other variant type is shown in its wide string
    // form.
    if (value.Type() == OleVariant::VarType::WordBool) {
        bool flag = false;
        value.ToWordBool(flag);
        text = BoolToYesNo(flag);
    } else {
        value.ToWideString(text);
    }
    // The number is right-aligned in four places, so parameter 7 reads "   7. " followed by its
    // description.
    lines.AddLineWidth(QStringLiteral("%1. %2").arg(number, 4).arg(description), text, ModelParamWidth);
}

void AddErrorListHeader(TMemoLines &lines)
{
    AddHeader(lines, QLatin1Char(' ') + GetRes("Описания ошибок"));
}

void AddErrorDescription(TMemoLines &lines, int code, const QString &description)
{
    // The code is written with HexStr at width 2, after one leading blank, followed by its
    // description.
    lines.Add(QLatin1Char(' ') + HexStr(code, 2) + QStringLiteral(": ") + description);
}

template <class TSource> void AddDriverVersion(TMemoLines &lines, const TSource &v)
{
    AddHeader(lines, GetRes(" Версия драйвера:"));
    lines.AddLineWidth(GetRes("Версия"), QString::number(v.DriverMajorVersion()), DriverVersionWidth);
    lines.AddLineWidth(GetRes("Подверсия"), QString::number(v.DriverMinorVersion()), DriverVersionWidth);
    lines.AddLineWidth(GetRes("Релиз"), QString::number(v.DriverRelease()), DriverVersionWidth);
    lines.AddLineWidth(GetRes("Сборка"), QString::number(v.DriverBuild()), DriverVersionWidth);
    lines.AddLineWidth(GetRes("Полная версия"), v.DriverVersion(), DriverVersionWidth);
}

// The page reads the driver itself, the tests hand in records.
template void AddECRStatus(TMemoLines &, const TDriver &, const TStatusCaps &);
// Each writer is built for TDriver and for its record type, so code in other files can link
// against both.
template void AddECRStatus(TMemoLines &, const TECRStatus &, const TStatusCaps &);
template void AddShortECRStatus(TMemoLines &, const TDriver &, const TStatusCaps &);
template void AddShortECRStatus(TMemoLines &, const TShortECRStatus &, const TStatusCaps &);
// Only the record form is instantiated here; the TDriver form comes from the status writers above,
// which call it.
template void AddDeviceFlags(TMemoLines &, const TDeviceFlags &, bool);
template void AddDeviceMetrics(TMemoLines &, const TDriver &);
template void AddDeviceMetrics(TMemoLines &, const TDeviceMetrics &);
template void AddDriverVersion(TMemoLines &, const TDriver &);
template void AddDriverVersion(TMemoLines &, const TDriverVersion &);
