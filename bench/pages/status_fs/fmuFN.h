#pragma once

#include "DriverRecord.h"
#include "ResultMemo.h"
#include "untPages.h"

#include <QByteArray>

class QLineEdit;
class QPlainTextEdit;

// What the fiscal storage answers, as the page reads it.
#define FN_STATUS_FIELDS(X) \
    X(FNLifeState) X(FNCurrentDocument) X(FNDocumentData) X(FNSessionState) X(FNWarningFlags) X(Date) X(Time) \
    X(SerialNumber) X(DocumentNumber)
DRIVER_RECORD(TFNStatus, FN_STATUS_FIELDS)

#define FN_DOCUMENT_FIELDS(X) \
    X(DocumentType) X(OFDTicketReceived) X(Date) X(Time) X(DocumentNumber) X(FiscalSign) X(INN) X(INNOFD) \
    X(KKTRegistrationNumber) X(TaxType) X(WorkMode) X(WorkModeEx) X(RegistrationReasonCode) \
    X(RegistrationReasonCodeEx) X(SessionNumber) X(OperationType) X(Summ1) X(DocumentCount) X(Date2) X(Time2)
DRIVER_RECORD(TFNDocument, FN_DOCUMENT_FIELDS)

#define FN_EXPIRATION_FIELDS(X) X(Date) X(FreeRegistration) X(RegistrationNumber)
DRIVER_RECORD(TFNExpiration, FN_EXPIRATION_FIELDS)

#define FN_VERSION_FIELDS(X) X(FNSoftVersion) X(FNSoftType)
DRIVER_RECORD(TFNVersion, FN_VERSION_FIELDS)

#define FN_DOCUMENT_SIZE_FIELDS(X) X(DocumentSize) X(NotificationSize)
DRIVER_RECORD(TFNDocumentSize, FN_DOCUMENT_SIZE_FIELDS)

#define FN_FREE_RESOURCE_FIELDS(X) X(FN5YearResource) X(FN30DayResource) X(FNMarkingFillPercentage)
DRIVER_RECORD(TFNFreeResource, FN_FREE_RESOURCE_FIELDS)

#define FN_SESSION_PARAMS_FIELDS(X) X(SessionNumber) X(FNSessionState) X(ReceiptNumber)
DRIVER_RECORD(TFNSessionParams, FN_SESSION_PARAMS_FIELDS)

#define FN_CALCULATION_REPORT_FIELDS(X) X(DocumentNumber) X(FiscalSign) X(DocumentCount) X(Date) X(Time)
DRIVER_RECORD(TFNCalculationReport, FN_CALCULATION_REPORT_FIELDS)

// The page's result lines: names padded to 24, flags to 40.
TMemoLines FNLines();

void AddFNStatus(TMemoLines &lines, const TFNStatus &status);
void AddFNLifeState(TMemoLines &lines, int lifeState);
void AddFNDocument(TMemoLines &lines, const TFNDocument &document);
void AddFNExpiration(TMemoLines &lines, const TFNExpiration &expiration);
void AddFNVersion(TMemoLines &lines, const TFNVersion &version);
void AddFNDocumentSize(TMemoLines &lines, const TFNDocumentSize &size);
void AddFNFreeResource(TMemoLines &lines, const TFNFreeResource &resource);
void AddFNSessionParams(TMemoLines &lines, const TFNSessionParams &params);
void AddFNFiscalResult(TMemoLines &lines, int documentNumber, int fiscalSign);
void AddFNCalculationReport(TMemoLines &lines, const TFNCalculationReport &report);
void AddRegistrationReasonCodeEx(TMemoLines &lines, int code);
void AddOKPKeysResult(TMemoLines &lines, const QByteArray &answer);

QString FNDocumentDataToStr(int value);
QString FNSessionStateToStr(int value);
QString FNVersionTypeToStr(int value);
QString OSUSupportStatusToStr(int code);
// The key-update state the register reports after a session is opened.
QString GetUpdateKeysResult(int resultCode, int status);
QString OKPKeysAnswerToStr(quint8 code);

// The raw command that updates the verification keys, and the part of the register's answer after
// its echo of the command code and its error code.
QByteArray OKPKeysCommand();
QByteArray OKPKeysAnswerData(const QByteArray &answer);

// "Состояние ФН" of the group "ФН сервис": the fiscal storage's status, documents and service commands.
class TfmFN : public TPage
{
    Q_OBJECT

public:
    explicit TfmFN(QWidget *parent = nullptr);

    void btnFNGetStatusClick();
    void btnFNGetSerialClick();
    void btnFNGetExpirationTimeClick();
    void btnFNGetVersionClick();
    void btnFNGetImplementationClick();
    void btnFNGetDocumentSizeClick();
    void btnFNGetOSUSupportStatusClick();
    void btnFNGetFreeMemoryResourceClick();
    void btnFNCountersSyncClick();
    void btnFNResetStateClick();
    void btnFNFindDocumentClick();
    void btnFNReadFiscalBarcodeClick();
    void btnFNOpenSessionClick();
    void btnFNGetCurrentSessionParamsClick();
    void btnFNCloseFiscalModeClick();
    void btnBuildCalculationStateReportClick();
    void btnFNUpdateOKPKeysClick();
    void btnSaveAsClick();
    // The commands that show nothing but their result in the info panel.
    template <int (TTarvin::*Method)()> void MethodClick();

private:
    // Clears the memo, runs the handler into fresh lines and shows them on every way out.
    void Report(const std::function<void(TMemoLines &)> &body);

    QPlainTextEdit *Memo;
    QLineEdit *edtRequestType;
    QLineEdit *edtDocumentNumber;
};
