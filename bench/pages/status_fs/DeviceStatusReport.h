#pragma once

#include "DriverRecord.h"
#include "ResultMemo.h"
#include "gnugettext.h"

class TDriver;

// What the register answers to its status requests, and how the page "Запросы" writes it. The
// formatters read each value as its line is written, from the driver itself on the page (a read that
// fails keeps the lines before it) or from a record in the tests.

#define DEVICE_FLAGS_FIELDS(X) \
    X(ECRFlags) X(QuantityPointPosition) X(PresenterOut) X(PresenterIn) X(IsEKLZOverflow) X(IsDrawerOpen) \
    X(LidPositionSensor) X(ReceiptRibbonLever) X(JournalRibbonLever) X(ReceiptRibbonOpticalSensor) \
    X(JournalRibbonOpticalSensor) X(EKLZIsPresent) X(PointPosition) X(SlipDocumentIsPresent) \
    X(SlipDocumentIsMoving) X(ReceiptRibbonIsPresent) X(JournalRibbonIsPresent)
DRIVER_RECORD(TDeviceFlags, DEVICE_FLAGS_FIELDS)

#define ECR_STATUS_FIELDS(X) \
    X(ECRMode) X(ECRModeDescription) X(ECRSoftVersion) X(ECRBuild) X(ECRSoftDate) X(FMSoftVersion) X(FMBuild) \
    X(FMSoftDate) X(ECRAdvancedMode) X(ECRAdvancedModeDescription) X(ECRModeStatus) X(LogicalNumber) \
    X(OpenDocumentNumber) X(PortNumber) X(RegistrationNumber) X(FreeRegistration) X(SessionNumber) \
    X(FreeRecordInFM) X(Date) X(Time) X(SerialNumber) X(INN) X(FMFlags) X(IsFM24HoursOver) X(IsFMSessionOpen) \
    X(IsLastFMRecordCorrupted) X(IsBatteryLow) X(FMOverflow) X(FM2IsPresent) X(FM1IsPresent) X(IsASPDMode) \
    X(IsBlockedByWrongTaxPassword) X(IsCorruptedFMRecords) X(IsCorruptedFiscalizationInfo) X(LastFMRecordType) \
    X(SKNOStatus) DEVICE_FLAGS_FIELDS(X)
DRIVER_RECORD(TECRStatus, ECR_STATUS_FIELDS)

#define SHORT_ECR_STATUS_FIELDS(X) \
    X(ECRMode) X(ECRModeDescription) X(ECRAdvancedMode) X(ECRAdvancedModeDescription) X(ECRModeStatus) \
    X(QuantityOfOperations) X(BatteryVoltage) X(PowerSourceVoltage) X(PreviousECRMode) X(PrinterHeadTemperature) \
    X(UpdateKeysResultCode) X(UpdateKeysStatus) X(LastPrintResult) DEVICE_FLAGS_FIELDS(X)
DRIVER_RECORD(TShortECRStatus, SHORT_ECR_STATUS_FIELDS)

#define DEVICE_METRICS_FIELDS(X) \
    X(UCodePage) X(UCodePageText) X(UDescription) X(UMajorProtocolVersion) X(UMinorProtocolVersion) \
    X(UMajorType) X(UMinorType) X(UModel)
DRIVER_RECORD(TDeviceMetrics, DEVICE_METRICS_FIELDS)

#define DRIVER_VERSION_FIELDS(X) \
    X(DriverMajorVersion) X(DriverMinorVersion) X(DriverRelease) X(DriverBuild) X(DriverVersion)
DRIVER_RECORD(TDriverVersion, DRIVER_VERSION_FIELDS)

// The model's capabilities that decide which blocks a status report has.
struct TStatusCaps
{
    bool CapFN = true;
    bool CapBrenvik = false;
    bool CapSKNO = false;
    bool CapLastPrintResult = false;
    int ModelID = 0;
};

// What each report asks of the model, in the order the page asks it.
TStatusCaps ReadLongStatusCaps(TDriver &driver);
TStatusCaps ReadShortStatusCaps(TDriver &driver);

// The page's widths: names padded to 26, flags to 33.
TMemoLines DeviceStatusLines();

// Each formatter reads the driver itself (TDriver) or its record (the tests' chosen values).
template <class TSource> void AddECRStatus(TMemoLines &lines, const TSource &status, const TStatusCaps &caps);
template <class TSource> void AddShortECRStatus(TMemoLines &lines, const TSource &status, const TStatusCaps &caps);
template <class TSource> void AddDeviceFlags(TMemoLines &lines, const TSource &flags, bool capFN);
template <class TSource> void AddDeviceMetrics(TMemoLines &lines, const TSource &metrics);
template <class TSource> void AddDriverVersion(TMemoLines &lines, const TSource &version);
void AddSKNOStatus(TMemoLines &lines, int status);

// The fiscal memory's flags, a yes/no line each, as both status reports write them.
template <class TSource> void AddFMFlagRows(TMemoLines &lines, const TSource &s)
{
    lines.AddBool(GetRes("24 часа в ФП кончились"), s.IsFM24HoursOver());
    lines.AddBool(GetRes("Смена в ФП открыта"), s.IsFMSessionOpen());
    lines.AddBool(GetRes("Последняя запись в ФП повреждена"), s.IsLastFMRecordCorrupted());
    lines.AddBool(GetRes("Батарея ФП заряжена более 80 %"), !s.IsBatteryLow());
    lines.AddBool(GetRes("Переполнение ФП"), s.FMOverflow());
    lines.AddBool(GetRes("ФП2 есть"), s.FM2IsPresent());
    lines.AddBool(GetRes("ФП1 есть"), s.FM1IsPresent());
}

// The register's flags, a yes/no line each; the electronic journal's rows only on a register with a
// fiscal memory. Both status reports write them so.
template <class TSource> void AddFlagRows(TMemoLines &lines, const TSource &s, bool capFN)
{
    struct TFlagRow
    {
        TResText Name;
        bool OnlyWithoutFN;  // the electronic journal's: registers with a fiscal memory only
        bool (*Flag)(const TSource &);
    };
#define FLAG_ROW(name, onlyWithoutFN, property) {name, onlyWithoutFN, [](const TSource &s) -> bool { return s.property(); }}
    static const TFlagRow rows[] = {
        FLAG_ROW(N_("Увеличенная точность количества"), false, QuantityPointPosition),
        FLAG_ROW(N_("Бумага на выходе из накопителя"), false, PresenterOut),
        FLAG_ROW(N_("Бумага на входе в накопитель"), false, PresenterIn),
        FLAG_ROW(N_("ЭКЛЗ почти заполнена"), true, IsEKLZOverflow),
        FLAG_ROW(N_("Денежный ящик открыт"), false, IsDrawerOpen),
        FLAG_ROW(N_("Крышка корпуса поднята"), false, LidPositionSensor),
        FLAG_ROW(N_("Рычаг термоголовки чека опущен"), false, ReceiptRibbonLever),
        FLAG_ROW(N_("Рычаг термоголовки журнала опущен"), false, JournalRibbonLever),
        FLAG_ROW(N_("Оптический датчик чека"), false, ReceiptRibbonOpticalSensor),
        FLAG_ROW(N_("Оптический датчик журнала"), false, JournalRibbonOpticalSensor),
        FLAG_ROW(N_("ЭКЛЗ есть"), true, EKLZIsPresent),
        FLAG_ROW(N_("2 знака после запятой в цене"), false, PointPosition),
        FLAG_ROW(N_("Нижний датчик ПД"), false, SlipDocumentIsPresent),
        FLAG_ROW(N_("Верхний датчик ПД"), false, SlipDocumentIsMoving),
        FLAG_ROW(N_("Рулон чековой ленты"), false, ReceiptRibbonIsPresent),
        FLAG_ROW(N_("Рулон контрольной ленты"), false, JournalRibbonIsPresent),
    };
#undef FLAG_ROW
    for (const TFlagRow &row : rows)
        if (!(row.OnlyWithoutFN && capFN))
            lines.AddBool(GetRes(row.Name), row.Flag(s));
}
void AddModelParamsHeader(TMemoLines &lines);
void AddModelParam(TMemoLines &lines, int number, const QString &description, const OleVariant &value);
void AddErrorListHeader(TMemoLines &lines);
void AddErrorDescription(TMemoLines &lines, int code, const QString &description);

QString PortNumToStr(int port);
QString FMRecordTypeToStr(int type);
QString UpdateKeysErrorCodeToStr(int code, int status);
QString UpdateKeysStatusToStr(int status);
