#include "fmuDeviceStatus.h"

#include "BinUtils.h"
#include "DateTimeText.h"
#include "PageLayout.h"
#include "PrinterTypes.h"
#include "UpdateKeys.h"
#include "gnugettext.h"
#include "bench/core/untDriver.h"
#include "untTypes.h"
#include "untUtil.h"

#include <QPlainTextEdit>

namespace {

constexpr int ModelParamWidth = 44;
constexpr int DriverVersionWidth = 14;
constexpr int ModelWithKeyUpdate = 254;

QString Hex(qint64 value, int digits)
{
    return QStringLiteral("%1").arg(value, digits, 16, QLatin1Char('0')).toUpper();
}

// "%.4xh, %d": the value in hex and in decimal.
QString HexAndDecimal(int value, int digits)
{
    return Hex(value, digits) + QStringLiteral("h, ") + QString::number(value);
}

QString NumberAndText(int value, const QString &text)
{
    return QString::number(value) + QStringLiteral(", ") + text;
}

void AddHeader(TMemoLines &lines, const QString &title)
{
    lines.Add(QString());
    lines.AddSeparator();
    lines.Add(title);
    lines.AddSeparator();
}

struct TFlagRow
{
    const char *Name;
    bool TDeviceFlags::*Flag;
    bool OnlyWithoutFN;  // the electronic journal's rows: registers with fiscal memory only
};

constexpr TFlagRow DeviceFlagRows[] = {
    {"Увеличенная точность количества", &TDeviceFlags::QuantityPointPosition, false},
    {"Бумага на выходе из накопителя", &TDeviceFlags::PresenterOut, false},
    {"Бумага на входе в накопитель", &TDeviceFlags::PresenterIn, false},
    {"ЭКЛЗ почти заполнена", &TDeviceFlags::IsEKLZOverflow, true},
    {"Денежный ящик открыт", &TDeviceFlags::IsDrawerOpen, false},
    {"Крышка корпуса поднята", &TDeviceFlags::LidPositionSensor, false},
    {"Рычаг термоголовки чека опущен", &TDeviceFlags::ReceiptRibbonLever, false},
    {"Рычаг термоголовки журнала опущен", &TDeviceFlags::JournalRibbonLever, false},
    {"Оптический датчик чека", &TDeviceFlags::ReceiptRibbonOpticalSensor, false},
    {"Оптический датчик журнала", &TDeviceFlags::JournalRibbonOpticalSensor, false},
    {"ЭКЛЗ есть", &TDeviceFlags::EKLZIsPresent, true},
    {"2 знака после запятой в цене", &TDeviceFlags::PointPosition, false},
    {"Нижний датчик ПД", &TDeviceFlags::SlipDocumentIsPresent, false},
    {"Верхний датчик ПД", &TDeviceFlags::SlipDocumentIsMoving, false},
    {"Рулон чековой ленты", &TDeviceFlags::ReceiptRibbonIsPresent, false},
    {"Рулон контрольной ленты", &TDeviceFlags::JournalRibbonIsPresent, false},
};

constexpr const char *SKNOBits[] = {
    "Занят",
    "СКЗИ",
    "Соединение с сервером",
    "Запрет обслуживания по окончанию сертификата СКЗИ",
    "Запрет обслуживания по не переданным суточным (сменным) отчетам (Z-отчетам)",
    "Запрет обслуживания по переполнению памяти СКНО",
    "Идентификация прошла успешно",
    "Смена открыта",
    "Не завершена процедура по переданному документу",
    "Наличие в памяти СКНО не переданных документов",
    "Превышен максимальный размер электронного кассового документа",
    "СКНО исправно",
};

} // namespace

TMemoLines DeviceStatusLines()
{
    return TMemoLines(26, 33);
}

QString PortNumToStr(int port)
{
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
    return type == 0 ? QStringLiteral("Фиск./активиз. ЭКЛЗ") : QStringLiteral("Сменный итог");
}

QString UpdateKeysErrorCodeToStr(int code, int status)
{
    switch (code) {
    case 0: return QStringLiteral("ОБНОВЛЕНО КЛЮЧЕЙ: %1, ОШИБОК НЕТ").arg(GetKeysCount(status));
    case 254: return QStringLiteral("Обновление не производилось, потому что не требуется");
    case 255: return QStringLiteral("Нет связи с сервером АС ОКП");
    default: return GetFNErrorDescription(code);
    }
}

QString UpdateKeysStatusToStr(int status)
{
    if (TestBit(status, 1))
        return QStringLiteral("Требуется срочное обновление");
    if (TestBit(status, 0))
        return QStringLiteral("Требуется обновление");
    return QString();
}

void AddDeviceFlags(TMemoLines &lines, const TDeviceFlags &flags, bool capFN)
{
    lines.AddSeparator();
    lines.AddLine(GetRes("Флаги") + GetRes("кассовой техники"), HexAndDecimal(flags.ECRFlags, 4));
    lines.AddSeparator();
    for (const TFlagRow &row : DeviceFlagRows)
        if (!(row.OnlyWithoutFN && capFN))
            lines.AddBool(GetRes(row.Name), flags.*row.Flag);
}

void AddSKNOStatus(TMemoLines &lines, int status)
{
    lines.Add(GetRes("Статус СКНО:") + QLatin1Char(' ') + Hex(status, 4) + QLatin1Char('h'));
    for (int bit = 0; bit < int(std::size(SKNOBits)); ++bit)
        lines.Add(GetRes(SKNOBits[bit]) + QStringLiteral(": ") + BoolToYesNo(TestBit(status, bit)));
}

void AddECRStatus(TMemoLines &lines, const TECRStatus &s, const TDeviceFlags &flags, const TStatusCaps &caps)
{
    const bool fm = !caps.CapFN;  // a register with fiscal memory instead of a fiscal storage
    AddHeader(lines, GetRes(" Запрос состояния:"));
    lines.Add(GetRes(" Режим: "));
    lines.Add(QStringLiteral("  %1, %2").arg(s.ECRMode).arg(s.ECRModeDescription));
    lines.AddSeparator();
    lines.AddLine(GetRes("Версия ПО"), s.ECRSoftVersion);
    lines.AddLine(GetRes("Сборка ПО"), s.ECRBuild);
    lines.AddLine(GetRes("Дата ПО"), DateToStr(s.ECRSoftDate.Date()));
    if (fm) {
        lines.AddSeparator();
        lines.AddLine(GetRes("Версия ПО ФП"), s.FMSoftVersion);
        lines.AddLine(GetRes("Сборка ПО ФП"), s.FMBuild);
        lines.AddLine(GetRes("Дата ПО ФП"), DateToStr(s.FMSoftDate.Date()));
    }
    lines.AddSeparator();
    lines.AddLine(GetRes("Подрежим"), NumberAndText(s.ECRAdvancedMode, s.ECRAdvancedModeDescription));
    lines.AddLine(GetRes("Статус режима"), s.ECRModeStatus);
    lines.AddLine(GetRes("Номер ККМ в зале"), s.LogicalNumber);
    lines.AddLine(GetRes("Номер документа"), s.OpenDocumentNumber);
    lines.AddLine(GetRes("Интерфейс подключения"), NumberAndText(s.PortNumber, PortNumToStr(s.PortNumber)));
    if (fm) {
        lines.AddLine(GetRes("Количество фискализаций"), s.RegistrationNumber);
        lines.AddLine(GetRes("Осталось фискализаций"), s.FreeRegistration);
    }
    lines.AddLine(GetRes("Последняя закрытая смена"), s.SessionNumber);
    if (fm)
        lines.AddLine(GetRes("Свободных записей в ФП"), s.FreeRecordInFM);
    lines.AddLine(GetRes("Дата"), DateToStr(s.Date.Date()));
    lines.AddLine(GetRes("Время"), TimeToStr(s.Time.Time()));
    lines.AddLine(GetRes("Заводской номер"), GetSerialNumber(s.SerialNumber));
    lines.AddLine(GetRes("ИНН"), GetINN(s.INN));
    AddDeviceFlags(lines, flags, caps.CapFN);
    if (fm) {
        lines.AddSeparator();
        lines.AddLine(GetRes("Флаги ФП"), HexAndDecimal(s.FMFlags, 2));
        lines.AddSeparator();
        lines.AddBool(GetRes("24 часа в ФП кончились"), s.IsFM24HoursOver);
        lines.AddBool(GetRes("Смена в ФП открыта"), s.IsFMSessionOpen);
        lines.AddBool(GetRes("Последняя запись в ФП повреждена"), s.IsLastFMRecordCorrupted);
        lines.AddBool(GetRes("Батарея ФП заряжена более 80 %"), !s.IsBatteryLow);
        lines.AddBool(GetRes("Переполнение ФП"), s.FMOverflow);
        lines.AddBool(GetRes("ФП2 есть"), s.FM2IsPresent);
        lines.AddBool(GetRes("ФП1 есть"), s.FM1IsPresent);
    }
    if (caps.CapBrenvik) {
        lines.AddSeparator();
        lines.AddBool(GetRes("Режим АСПД"), s.IsASPDMode);
        lines.AddBool(GetRes("Блокировка ККТ по неверному паролю НИ"), s.IsBlockedByWrongTaxPassword);
        if (fm) {
            lines.AddBool(GetRes("Повреждены 3 или более записей"), s.IsCorruptedFMRecords);
            lines.AddBool(GetRes("Повреждена запись фискализации"), s.IsCorruptedFiscalizationInfo);
            lines.AddLine(GetRes("Тип последней записи ФП"), FMRecordTypeToStr(s.LastFMRecordType));
        }
    }
    lines.AddSeparator();
    if (caps.CapSKNO)
        AddSKNOStatus(lines, s.SKNOStatus);
}

void AddShortECRStatus(TMemoLines &lines, const TShortECRStatus &s, const TDeviceFlags &flags,
                       const TStatusCaps &caps)
{
    AddHeader(lines, GetRes(" Краткий запрос состояния:"));
    lines.Add(GetRes(" Режим: "));
    lines.Add(QStringLiteral(" %1, %2").arg(s.ECRMode).arg(s.ECRModeDescription));
    lines.AddSeparator();
    lines.AddLine(GetRes("Подрежим"), NumberAndText(s.ECRAdvancedMode, s.ECRAdvancedModeDescription));
    lines.AddLine(GetRes("Статус режима"), s.ECRModeStatus);
    lines.AddLine(GetRes("Количество операций в чеке"), s.QuantityOfOperations);
    lines.AddLine(GetRes("Напряжение батареи, В"), QString::number(s.BatteryVoltage, 'f', 2));
    lines.AddLine(GetRes("Напряжение источника, В"), QString::number(s.PowerSourceVoltage, 'f', 2));
    lines.AddLine(GetRes("Предыдущий режим ККТ"), s.PreviousECRMode);
    lines.AddLine(GetRes("Температура ТПГ"), s.PrinterHeadTemperature);
    if (caps.ModelID == ModelWithKeyUpdate) {
        lines.AddLine(GetRes("Код ошибки при обновлении ключей"),
                      NumberAndText(s.UpdateKeysResultCode,
                                    UpdateKeysErrorCodeToStr(s.UpdateKeysResultCode, s.UpdateKeysStatus)));
        lines.AddLine(GetRes("Статус обновления ключей"),
                      NumberAndText(s.UpdateKeysStatus, UpdateKeysStatusToStr(s.UpdateKeysStatus)));
        lines.AddLine(GetRes("Кол-во обновленных ключей"), GetKeysCount(s.UpdateKeysStatus));
    }
    if (caps.CapLastPrintResult)
        lines.AddLine(GetRes("Результат последней печати"), s.LastPrintResult);
    AddDeviceFlags(lines, flags, caps.CapFN);
    lines.AddSeparator();
}

void AddDeviceMetrics(TMemoLines &lines, const TDeviceMetrics &m)
{
    AddHeader(lines, GetRes(" Параметры принтера:"));
    lines.Add(GetRes(" Кодовая страница    : ") + NumberAndText(m.UCodePage, m.UCodePageText));
    lines.Add(GetRes(" Описание устройства : ") + m.UDescription);
    lines.Add(GetRes(" Версия протокола    : ") + QString::number(m.UMajorProtocolVersion));
    lines.Add(GetRes(" Подверсия протокола : ") + QString::number(m.UMinorProtocolVersion));
    lines.Add(GetRes(" Тип устройства      : ") + QString::number(m.UMajorType));
    lines.Add(GetRes(" Подтип устройства   : ") + QString::number(m.UMinorType));
    lines.Add(GetRes(" Модель устройства   : ") + QString::number(m.UModel));
}

void AddModelParamsHeader(TMemoLines &lines)
{
    AddHeader(lines, GetRes(" Параметры Модели:"));
}

void AddModelParam(TMemoLines &lines, int number, const QString &description, const OleVariant &value)
{
    QString text;
    if (value.Type() == OleVariant::VarType::WordBool) {
        bool flag = false;
        value.ToWordBool(flag);
        text = BoolToYesNo(flag);
    } else {
        value.ToWideString(text);
    }
    lines.AddLineWidth(QStringLiteral("%1. %2").arg(number, 4).arg(description), text, ModelParamWidth);
}

void AddErrorListHeader(TMemoLines &lines)
{
    AddHeader(lines, QLatin1Char(' ') + GetRes("Описания ошибок"));
}

void AddErrorDescription(TMemoLines &lines, int code, const QString &description)
{
    lines.Add(QLatin1Char(' ') + Hex(code, 2) + QStringLiteral(": ") + description);
}

void AddDriverVersion(TMemoLines &lines, const TDriverVersion &v)
{
    AddHeader(lines, GetRes(" Версия драйвера:"));
    lines.AddLineWidth(GetRes("Версия"), QString::number(v.DriverMajorVersion), DriverVersionWidth);
    lines.AddLineWidth(GetRes("Подверсия"), QString::number(v.DriverMinorVersion), DriverVersionWidth);
    lines.AddLineWidth(GetRes("Релиз"), QString::number(v.DriverRelease), DriverVersionWidth);
    lines.AddLineWidth(GetRes("Сборка"), QString::number(v.DriverBuild), DriverVersionWidth);
    lines.AddLineWidth(GetRes("Полная версия"), v.DriverVersion, DriverVersionWidth);
}

TfmDeviceStatus::TfmDeviceStatus(QWidget *parent) : TPage(parent)
{
    setObjectName(QStringLiteral("fmDeviceStatus"));
    setWindowTitle(QStringLiteral("Запросы"));
    TPageLayout layout(this);
    Memo = layout.AddMemo();
    using P = TfmDeviceStatus;
    layout.AddButtons<P>(this, {
        {"btnEcrStatus", "Длинный запрос", "GetECRStatus", &P::btnEcrStatusClick},
        {"btnShortEcrStatus", "Краткий запрос", "GetShortECRStatus", &P::btnShortEcrStatusClick},
        {"btnDeviceMetrics", "Параметры устройства", "GetDeviceMetrics", &P::btnDeviceMetricsClick},
        {"btnGetModelParams", "Параметры модели", "", &P::btnGetModelParamsClick},
        {"btnErrorList", "Описания ошибок", "", &P::btnErrorListClick},
        {"btnDriverVersion", "Версия драйвера", "", &P::btnDriverVersionClick},
        {"btnResetPrinter", "Сбросить состояние", "ResetECR", &P::btnResetPrinterClick},
        {"btnTables", "Таблицы...", "ShowTablesDlg", &P::btnTablesClick},
        {"btnSerial", "Заводской номер", "ReadSerialNumber", &P::btnSerialClick},
    });
}

void TfmDeviceStatus::Report(const std::function<void(TMemoLines &)> &body)
{
    RunReport(this, Memo, DeviceStatusLines(), body);
}

void TfmDeviceStatus::btnEcrStatusClick()
{
    Report([&](TMemoLines &lines) {
        auto &d = Driver();
        Check(d.GetECRStatus());
        const TECRStatus status = TECRStatus::Read(d);
        const TDeviceFlags flags = TDeviceFlags::Read(d);
        TStatusCaps caps;
        caps.CapFN = d.CapFN();
        caps.CapBrenvik = d.CapBrenvik();
        caps.CapSKNO = d.CapSKNO();
        AddECRStatus(lines, status, flags, caps);
    });
}

void TfmDeviceStatus::btnShortEcrStatusClick()
{
    Report([&](TMemoLines &lines) {
        auto &d = Driver();
        Check(d.GetShortECRStatus());
        const TShortECRStatus status = TShortECRStatus::Read(d);
        const TDeviceFlags flags = TDeviceFlags::Read(d);
        TStatusCaps caps;
        caps.ModelID = d.GetModelID();
        caps.CapLastPrintResult = d.CapLastPrintResult();
        caps.CapFN = d.CapFN();
        AddShortECRStatus(lines, status, flags, caps);
    });
}

void TfmDeviceStatus::btnDeviceMetricsClick()
{
    Report([&](TMemoLines &lines) {
        auto &d = Driver();
        Check(d.GetDeviceMetrics());
        AddDeviceMetrics(lines, TDeviceMetrics::Read(d));
    });
}

void TfmDeviceStatus::btnGetModelParamsClick()
{
    Report([&](TMemoLines &lines) {
        auto &d = Driver();
        Check(d.GetDeviceMetrics());
        AddModelParamsHeader(lines);
        const int count = d.ModelParamCount;
        for (int index = 0; index < count; ++index) {
            d.ModelParamIndex = index;
            Check(d.ReadModelParam());
            const int number = d.ModelParamNumber;
            const QString description = d.ModelParamDescription;
            AddModelParam(lines, number, description, d.ModelParamValue);
        }
    });
}

void TfmDeviceStatus::btnErrorListClick()
{
    Report([&](TMemoLines &lines) {
        auto &d = Driver();
        Check(d.GetDeviceMetrics());
        AddErrorListHeader(lines);
        for (int code = 0; code <= 255; ++code) {
            d.ErrorCode = code;
            if (d.ReadErrorDescription() != 0)
                break;
            AddErrorDescription(lines, code, d.ErrorDescription);
        }
    });
}

void TfmDeviceStatus::btnDriverVersionClick()
{
    Report([&](TMemoLines &lines) { AddDriverVersion(lines, TDriverVersion::Read(Driver())); });
}

void TfmDeviceStatus::btnResetPrinterClick()
{
    // The result is only for the info panel.
    RunAction(this, [&] { Driver().ResetECR(); });
}

void TfmDeviceStatus::btnTablesClick()
{
    RunAction(this, [&] {
        auto &d = Driver();
        d.ParentWnd = qint32(window()->winId());
        d.ShowTablesDlg();
    });
}

void TfmDeviceStatus::btnSerialClick()
{
    Report([&](TMemoLines &lines) {
        auto &d = Driver();
        // A failed read still shows what the driver holds.
        d.ReadSerialNumber();
        lines.AddLine(GetRes("Заводской номер"), GetSerialNumber(d.SerialNumber));
    });
}
