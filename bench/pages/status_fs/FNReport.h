/*
 * Declares the records that hold a fiscal storage's answers and the functions that write them as
 * memo lines for the status page. Each record type comes from DRIVER_RECORD with an X-macro list
 * of field names, so adding a field means adding its name to that list. The page makes a
 * TMemoLines with FNLines, then passes it with a filled record to the matching Add function. The
 * ...ToStr functions give the texts for single codes. The key update has its own path:
 * OKPKeysCommand builds the raw command, OKPKeysAnswerData takes the payload out of the register's
 * answer, and AddOKPKeysResult writes an answer.
 */
#pragma once

#include "DriverRecord.h"
#include "FNCalculationReport.h"
#include "ResultMemo.h"

#include <QByteArray>

// What the fiscal storage answers, and how the page "Состояние ФН" writes it.

#define FN_STATUS_FIELDS(X) \
    X(FNLifeState) X(FNCurrentDocument) X(FNDocumentData) X(FNSessionState) X(FNWarningFlags) X(Date) X(Time) \
    X(SerialNumber) X(DocumentNumber)
// The same field name, such as Date, Time or DocumentNumber, appears in several lists; each record
// type gets its own member under that name, so one record's values never stand in another's.
DRIVER_RECORD(TFNStatus, FN_STATUS_FIELDS)

#define FN_SERIAL_FIELDS(X) X(SerialNumber)
DRIVER_RECORD(TFNSerial, FN_SERIAL_FIELDS)

#define FN_DOCUMENT_FIELDS(X) \
    X(DocumentType) X(OFDTicketReceived) X(Date) X(Time) X(DocumentNumber) X(FiscalSign) X(INN) X(INNOFD) \
    X(KKTRegistrationNumber) X(TaxType) X(WorkMode) X(WorkModeEx) X(RegistrationReasonCode) \
    X(RegistrationReasonCodeEx) X(SessionNumber) X(OperationType) X(Summ1) X(DocumentCount) X(Date2) X(Time2)
DRIVER_RECORD(TFNDocument, FN_DOCUMENT_FIELDS)

#define FN_EXPIRATION_FIELDS(X) X(Date) X(FreeRegistration) X(RegistrationNumber)
DRIVER_RECORD(TFNExpiration, FN_EXPIRATION_FIELDS)

#define FN_VERSION_FIELDS(X) X(FNSoftVersion) X(FNSoftType)
DRIVER_RECORD(TFNVersion, FN_VERSION_FIELDS)

#define FN_IMPLEMENTATION_FIELDS(X) X(FNImplementation)
DRIVER_RECORD(TFNImplementation, FN_IMPLEMENTATION_FIELDS)

#define FN_DOCUMENT_SIZE_FIELDS(X) X(DocumentSize) X(NotificationSize)
DRIVER_RECORD(TFNDocumentSize, FN_DOCUMENT_SIZE_FIELDS)

#define FN_OSU_SUPPORT_FIELDS(X) X(FNOSUSupportStatus)
DRIVER_RECORD(TFNOSUSupport, FN_OSU_SUPPORT_FIELDS)

#define FN_FREE_RESOURCE_FIELDS(X) X(FN5YearResource) X(FN30DayResource) X(FNMarkingFillPercentage)
DRIVER_RECORD(TFNFreeResource, FN_FREE_RESOURCE_FIELDS)

#define FN_SESSION_PARAMS_FIELDS(X) X(SessionNumber) X(FNSessionState) X(ReceiptNumber)
DRIVER_RECORD(TFNSessionParams, FN_SESSION_PARAMS_FIELDS)

#define FN_FISCAL_RESULT_FIELDS(X) X(DocumentNumber) X(FiscalSign)
DRIVER_RECORD(TFNFiscalResult, FN_FISCAL_RESULT_FIELDS)

#define FN_UPDATE_KEYS_FIELDS(X) X(UpdateKeysResultCode) X(UpdateKeysStatus)
DRIVER_RECORD(TFNUpdateKeys, FN_UPDATE_KEYS_FIELDS)

// The page's widths: names padded to 24, flags to 40.
TMemoLines FNLines();

void AddFNStatus(TMemoLines &lines, const TFNStatus &status);
void AddFNSerial(TMemoLines &lines, const TFNSerial &serial);
// Unlike its neighbours this takes the bare value, so a life state can be written without a whole
// status record.
void AddFNLifeState(TMemoLines &lines, int lifeState);
void AddFNDocument(TMemoLines &lines, const TFNDocument &document);
void AddFNExpiration(TMemoLines &lines, const TFNExpiration &expiration);
void AddFNVersion(TMemoLines &lines, const TFNVersion &version);
void AddFNImplementation(TMemoLines &lines, const TFNImplementation &implementation);
void AddFNDocumentSize(TMemoLines &lines, const TFNDocumentSize &size);
void AddFNOSUSupport(TMemoLines &lines, const TFNOSUSupport &support);
void AddFNFreeResource(TMemoLines &lines, const TFNFreeResource &resource);
void AddFNSessionParams(TMemoLines &lines, const TFNSessionParams &params);
void AddFNFiscalResult(TMemoLines &lines, const TFNFiscalResult &result);
void AddFNUpdateKeys(TMemoLines &lines, const TFNUpdateKeys &keys);
void AddTaxSystem(TMemoLines &lines, int taxType);
void AddRegistrationReasonCodeEx(TMemoLines &lines, qint32 code);
void AddOKPKeysResult(TMemoLines &lines, const QByteArray &answer);

// Code-to-text converters: each takes one integer from an answer, the last one a single byte.
QString FNDocumentDataToStr(int value);
QString FNSessionStateToStr(int value);
QString FNVersionTypeToStr(int value);
QString OSUSupportStatusToStr(int code);
QString OKPKeysAnswerToStr(quint8 code);

// The raw command that updates the verification keys, and the part of the register's answer after
// its echo of the command code and its error code.
QByteArray OKPKeysCommand();
QByteArray OKPKeysAnswerData(const QByteArray &answer);
