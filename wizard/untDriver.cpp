/*
 * Holds the single TTarvin control and wraps its set-properties-then-call pattern: each routine
 * sets address or tag properties on the control, runs one driver method and passes the result code
 * to DriverCheck, which raises with the driver's own description. Table numbers go through
 * DriverTableNumber, so the logical tables 18, 19 and 24 land on the connected model's numbers.
 * Fiscalize ties the routines together: it checks the texts, writes the registration tables, picks
 * the report type, then begins the report, sends tags, sets the report properties and builds it.
 * It cancels the open document on any error in those report steps. The control's properties are
 * shared, so each call's properties must be set right before its method runs.
 */
#include "wizard/untDriver.h"

#include "BinUtils.h"
#include "RegParams.h"
#include "RegistrationFields.h"
#include "untUtils.h"

#include <memory>

namespace {

// Used on the main thread, and by the link check's worker while its page holds the main thread off.
std::unique_ptr<TTarvin> GDriver;

// The result code that the *Def readers turn into an empty text or 0.
constexpr int NoSuchTable = 93;
// The register's own answer time paces the tries: the report is begun or built as soon as it is free.
constexpr int BusyTries = 100;

// The values Fiscalize puts into ReportTypeInt.
enum TReportType { ReportFirstTime = 0, ReportNewFN = 1, ReportReregistration = 2 };

// Calls the method once, then again with no pause while the code is 80 or 75, for at most
// BusyTries calls in all. The last code goes to DriverCheck, busy or not, so a register still busy
// after the 100th call raises an error for code 80 or 75.
void RetryWhileBusy(int (TTarvin::*method)())
{
    TTarvin &driver = GlobalDriver();
    int code = (driver.*method)();
    for (int tries = 1; IsBusy(code) && tries < BusyTries; ++tries)
        code = (driver.*method)();
    DriverCheck(code);
}

// Returns the raw code so callers decide whether 93 is an error. Translating the table number can
// itself raise for 18, 19 or 24 when reading the model parameter fails.
int ReadTable(int table, int row, int field)
{
    TTarvin &driver = GlobalDriver();
    driver.TableNumber = DriverTableNumber(table);
    driver.RowNumber = row;
    driver.FieldNumber = field;
    return driver.ReadTable();
}

// Like ReadTable without the read: GetFieldStruct and WriteTable then act on this address.
void SetAddress(int table, int row, int field)
{
    TTarvin &driver = GlobalDriver();
    driver.TableNumber = DriverTableNumber(table);
    driver.RowNumber = row;
    driver.FieldNumber = field;
}

// The value of the last ReadModelParamValue as an integer; a failed conversion goes to OleCheck.
int ModelParamInt()
{
    qint32 value = 0;
    OleCheck(GlobalDriver().ModelParamValue().ToInteger(value));
    return value;
}

} // namespace

bool IsBusy(int code)
{
    return code == 80 || code == 75;
}

// A second call keeps the existing control; the suspension is set before the control is stored in
// GDriver.
void CreateGlobalDriver()
{
    if (GDriver)
        return;
    auto driver = std::make_unique<TTarvin>();
    driver->OFDExchangeSuspended = true;
    GDriver = std::move(driver);
}

void FreeGlobalDriver()
{
    GDriver.reset();
}

TTarvin &GlobalDriver()
{
    if (!GDriver)
        throw Exception(QStringLiteral("Драйвер не создан"));
    return *GDriver;
}

// Reads the description of the control's latest call, so it belongs right after the call whose
// code it checks.
void DriverCheck(int resultCode)
{
    if (resultCode != 0)
        throw Exception(QStringLiteral("Ошибка %1, %2").arg(resultCode).arg(GlobalDriver().ResultCodeDescription()));
}

// Disconnect's result code is not checked on either path, and the step's exception is rethrown as
// it came.
void DisconnectAfter(const std::function<void()> &step)
{
    TTarvin &driver = GlobalDriver();
    try {
        step();
    } catch (...) {
        driver.Disconnect();
        throw;
    }
    driver.Disconnect();
}

// Example: table 19 sets ModelParamNumber to 73, reads it and returns its integer value; table 10
// returns 10 without an exchange. ModelParamNumber stays changed afterwards.
int DriverTableNumber(int table)
{
    int param = 0;
    switch (table) {
    case 18: param = 72; break;
    case 19: param = 73; break;
    case 24: param = 75; break;
    default: return table;
    }
    TTarvin &driver = GlobalDriver();
    driver.ModelParamNumber = param;
    DriverCheck(driver.ReadModelParamValue());
    return ModelParamInt();
}

QString DriverReadTableStr(int table, int row, int field)
{
    DriverCheck(ReadTable(table, row, field));
    return GlobalDriver().ValueOfFieldString();
}

int DriverReadTableInt(int table, int row, int field)
{
    DriverCheck(ReadTable(table, row, field));
    return GlobalDriver().ValueOfFieldInteger();
}

QString DriverReadTableStrDef(int table, int row, int field)
{
    const int code = ReadTable(table, row, field);
    if (code == NoSuchTable)
        return {};
    DriverCheck(code);
    return GlobalDriver().ValueOfFieldString();
}

int DriverReadTableIntDef(int table, int row, int field)
{
    const int code = ReadTable(table, row, field);
    if (code == NoSuchTable)
        return 0;
    DriverCheck(code);
    return GlobalDriver().ValueOfFieldInteger();
}

// GetFieldStruct fills FieldSize and FieldType for the address just set.
int DriverFieldSize(int table, int row, int field)
{
    TTarvin &driver = GlobalDriver();
    SetAddress(table, row, field);
    DriverCheck(driver.GetFieldStruct());
    return driver.FieldSize();
}

QString DriverFittingText(const QString &text, int table, int row, int field, const QString &caption)
{
    // Compares QString length with the field size, and an equal length passes: with a field size
    // of 64, a 65-character text raises.
    if (text.size() > DriverFieldSize(table, row, field))
        RaiseBadField(caption);
    return text;
}

void DriverWriteTableStr(int table, int row, int field, const QString &text)
{
    TTarvin &driver = GlobalDriver();
    SetAddress(table, row, field);
    driver.ValueOfFieldString = text;
    DriverCheck(driver.WriteTable());
}

void DriverWriteTableField(int table, int row, int field, int value)
{
    TTarvin &driver = GlobalDriver();
    SetAddress(table, row, field);
    // GetFieldStruct must run first so that FieldType describes this field; a non-zero type writes
    // 5 as "5".
    DriverCheck(driver.GetFieldStruct());
    if (driver.FieldType())
        driver.ValueOfFieldString = QString::number(value);
    else
        driver.ValueOfFieldInteger = value;
    DriverCheck(driver.WriteTable());
}

// Always row 1, and the value is written as an integer without checking the field's type.
void DriverWriteTableInt(int table, int field, int value)
{
    TTarvin &driver = GlobalDriver();
    SetAddress(table, 1, field);
    driver.ValueOfFieldInteger = value;
    DriverCheck(driver.WriteTable());
}

// Costs two exchanges per call, and ReadFFDVersion and WriteFFDVersion each make them again.
bool IsNewTableLayout()
{
    DriverCheck(GlobalDriver().GetDeviceMetrics());
    return ReadTableLayoutParam();
}

bool ReadTableLayoutParam()
{
    TTarvin &driver = GlobalDriver();
    driver.ModelParamNumber = 28;
    // A failed read leaves the last parameter's value behind: the older layout is the safe guess.
    if (driver.ReadModelParamValue() != 0)
        return false;
    // A value that does not convert to a bool also gives the older layout.
    bool value = false;
    return !driver.ModelParamValue().ToWordBool(value).Failed() && value;
}

bool IsUModel19()
{
    TTarvin &driver = GlobalDriver();
    DriverCheck(driver.GetDeviceMetrics());
    return driver.UModel() == 19;
}

int ReadFFDVersion()
{
    // The two layouts keep the version at different addresses: table 10 field 4, or table 17 field
    // 17.
    return IsNewTableLayout() ? DriverReadTableInt(10, 1, 4) : DriverReadTableInt(17, 1, 17);
}

void WriteFFDVersion(int code)
{
    if (IsNewTableLayout()) {
        // The newer layout knows one variant of 1.0 only.
        DriverWriteTableField(10, 1, 29, code == 1 ? 0 : code);
        return;
    }
    DriverWriteTableField(17, 1, 17, code);
    // On the older layout, any code above 0 also sets field 3 of table 17 to 2; code 0 leaves that
    // field as it is.
    if (code > 0)
        DriverWriteTableField(17, 1, 3, 2);
}

void SendTagString(int tag, const QString &text)
{
    TTarvin &driver = GlobalDriver();
    driver.TagNumber = tag;
    driver.TagValueStr = text;
    driver.TagType = 7;
    SendTagRetry();
}

void SendTagByte(int tag, int value)
{
    TTarvin &driver = GlobalDriver();
    driver.TagNumber = tag;
    // Only the low byte is sent: 0x1234 becomes 0x34.
    driver.TagValueInt = value & 0xFF;
    driver.TagType = 0;
    SendTagRetry();
}

void BeginRegReportRetry()
{
    RetryWhileBusy(&TTarvin::FNBeginRegistrationReport);
}

void BuildRegReportRetry()
{
    RetryWhileBusy(&TTarvin::FNBuildRegistrationReport);
}

void BuildReregReportRetry()
{
    RetryWhileBusy(&TTarvin::FNBuildReregistrationReport);
}

void SendTagRetry()
{
    RetryWhileBusy(&TTarvin::FNSendTag);
}

namespace {

// The texts it writes, and when, are those CheckRegistrationTexts checks before it (RegistrationFields.cpp).
void WriteRegistrationTables(const TRegParams &p, bool newLayout)
{
    // On the newer layout, field 32 of table 10 is set to 1 before anything else is written.
    if (newLayout)
        DriverWriteTableField(10, 1, 32, 1);
    WriteFFDVersion(p.FFD);
    // The array's order is the field order: User goes to field 7 of table 18, and so on up to
    // SenderEmail in field 15. Reordering the array moves values to other fields.
    const QString texts[] = {p.User,    p.Cashier,      p.Address,  p.OFDName,    p.OFDUrl,
                             p.OFDINN, p.TaxOfficeURL, p.PayPlace, p.SenderEmail};
    int field = 7;
    for (const QString &text : texts)
        DriverWriteTableStr(18, 1, field++, text);
    const bool automat = AutomaticMode(p);
    if (newLayout) {
        DriverWriteTableField(13, 1, 21, p.WorkModeEx);
        if (automat)
            DriverWriteTableStr(16, 1, 1, p.AutomatNumber);
    } else {
        // On the older layout the agent goes into a table field, and only for FFD 1.05; on the
        // newer layout MakeReport sends it as tag 1057 instead.
        if (p.FFD == FFD105)
            DriverWriteTableField(18, 1, 16, p.Agent);
        DriverWriteTableField(18, 1, 21, p.WorkModeEx);
        if (automat)
            DriverWriteTableStr(24, 1, 1, p.AutomatNumber);
    }
    if (LinkedToOperator(p)) {
        DriverWriteTableStr(19, 1, 1, p.OFDServer);
        DriverWriteTableField(19, 1, 2, p.OFDPort);
    }
    if (WithMarking(p)) {
        DriverWriteTableStr(19, 1, 5, p.ServerKM);
        DriverWriteTableField(19, 1, 6, p.PortKM);
    }
}

void MakeReport(const TRegParams &p, bool newLayout)
{
    TTarvin &driver = GlobalDriver();
    // Tags and the reason codes are sent only after the report is begun, while its document is
    // open.
    BeginRegReportRetry();
    if (!p.CashierINN.isEmpty())
        SendTagString(1203, p.CashierINN);
    if (p.FFD == FFD105 && p.Agent != 0 && newLayout)
        SendTagByte(1057, p.Agent);
    // Reason codes are written only on a re-registration with FFD 1.1 or later, into field 22 of
    // row 1.
    if (!p.FirstTime && p.FFD >= FFD11) {
        // Bit 31 travels as the same 32-bit pattern.
        const auto reasons = qint32(p.ReasonCodesEx);
        if (newLayout)
            DriverWriteTableInt(13, 22, reasons);
        else
            DriverWriteTableInt(18, 22, reasons);
    }
    driver.INN = p.INN;
    driver.KKTRegistrationNumber = p.RNM;
    driver.TaxType = int(p.TaxSystem);
    driver.WorkMode = int(p.WorkMode);
    // A new FN forces reason 1, the code ReasonTypeName names "Замена ФН".
    driver.RegistrationReasonCode = p.NewFN ? 1 : p.ReasonCode;
    // Its result is not checked.
    driver.WaitForPrinting();
    // A new FN builds the registration report on the older layout and the re-registration report
    // on the newer one; ReportTypeInt stays ReportNewFN in both cases.
    if (p.FirstTime)
        BuildRegReportRetry();
    else if (p.NewFN && !newLayout)
        BuildRegReportRetry();
    else
        BuildReregReportRetry();
}

// Closes the begun report; whatever it answers, the error that led here is the one to show.
void CancelDocument()
{
    try {
        GlobalDriver().FNCancelDocument();
    } catch (const std::exception &) {
    }
}

} // namespace

void Fiscalize(const TRegParams &params, bool zeltMode)
{
    TTarvin &driver = GlobalDriver();
    // The ten-second timeout stays set on the shared control for every later call.
    driver.Timeout = 10000;
    const bool newLayout = IsNewTableLayout();
    // The register refuses a text too long for its field only when it is written, after the tables before it.
    CheckRegistrationTexts(params, newLayout, zeltMode);
    // Table writes come before the report is begun: an error there leaves no open document.
    WriteRegistrationTables(params, newLayout);
    // FirstTime takes precedence over NewFN: when both are true the type is ReportFirstTime (0).
    driver.ReportTypeInt = params.FirstTime ? ReportFirstTime : params.NewFN ? ReportNewFN : ReportReregistration;
    try {
        // Only errors from MakeReport lead to the cancel, and the original error is rethrown
        // afterwards.
        MakeReport(params, newLayout);
    } catch (...) {
        CancelDocument();
        throw;
    }
}
