#pragma once

#include "DeviceStatusReport.h"
#include "OleTypes.h"
#include "ReportPage.h"

class TDriver;

// The report of "Полное состояние": the register's full and short status, its metrics, every device
// table with every field of every row, and its cash and operation registers, read one after another.
// The report's step check follows its driver calls: the window's messages run and the user's stop
// ends the report ("<Прервано пользователем>"), then a non-zero result ends it with the silent abort.
// Every ending travels as that abort; the page writes its message as the last line (WriteUntilAbort).

#define FULL_ECR_STATUS_FIELDS(X) \
    X(ECRMode) X(ECRModeDescription) X(ECRSoftVersion) X(ECRBuild) X(ECRSoftDate) X(FMSoftVersion) X(FMBuild) \
    X(FMSoftDate) X(ECRAdvancedMode) X(ECRAdvancedModeDescription) X(ECRModeStatus) X(LogicalNumber) \
    X(OpenDocumentNumber) X(PortNumber) X(RegistrationNumber) X(FreeRegistration) X(SessionNumber) \
    X(FreeRecordInFM) X(Date) X(Time) X(SerialNumber) X(INN) X(FMFlags) X(FMFlagsEx) X(IsFM24HoursOver) \
    X(IsFMSessionOpen) X(IsLastFMRecordCorrupted) X(IsBatteryLow) X(FMOverflow) X(FM2IsPresent) X(FM1IsPresent) \
    X(IsASPDMode) X(IsCorruptedFMRecords) X(IsCorruptedFiscalizationInfo) DEVICE_FLAGS_FIELDS(X)
DRIVER_RECORD(TFullECRStatus, FULL_ECR_STATUS_FIELDS)

#define FULL_SHORT_STATUS_FIELDS(X) \
    X(ECRMode) X(ECRModeDescription) X(ECRAdvancedMode) X(ECRAdvancedModeDescription) X(ECRModeStatus) \
    X(QuantityOfOperations) X(BatteryVoltage) X(PowerSourceVoltage) X(FMResultCode) X(EKLZResultCode) \
    DEVICE_FLAGS_FIELDS(X)
DRIVER_RECORD(TFullShortStatus, FULL_SHORT_STATUS_FIELDS)

// What the model is, as the status section finds it: the other sections leave out the same blocks.
struct TFullStatusCaps
{
    bool CapFN = true;      // model parameter 71: a fiscal storage, so no fiscal-memory lines
    bool Extended = false;  // model parameter 28: the extended flags
};

// Names padded to 24, flags to 33, separators of 52 hyphens.
inline constexpr TMemoWidths FullStatusWidths{24, 33, 52};
TMemoLines FullStatusLines();

// The whole report, its sections in order and the closing separator.
void AddFullStatus(TMemoLines &lines, TDriver &driver, const TReportStep &step);

// The lines of the two status sections, from the driver itself or from a record (the tests' values).
template <class TSource> void AddFullECRStatus(TMemoLines &lines, const TSource &status, const TFullStatusCaps &caps);
template <class TSource> void AddFullShortStatus(TMemoLines &lines, const TSource &status, const TFullStatusCaps &caps);

// A value as the report writes it: a floating-point number in the general form of 15 significant
// digits with the language's decimal separator; a date and time in the user's locale, the date alone
// at midnight and the time alone when the date part is zero.
QString VarToStr(double value);
QString VarToStr(TDateTime value);
