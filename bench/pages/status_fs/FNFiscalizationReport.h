#pragma once

#include "DriverRecord.h"
#include "ResultMemo.h"

// What the fiscal storage answers of a registration, and how "Фискализация ФН" writes it.

#define FN_FISCALIZATION_FIELDS(X) \
    X(INN) X(INNOFD) X(KKTRegistrationNumber) X(TaxType) X(WorkMode) X(WorkModeEx) X(Date) X(Time) \
    X(RegistrationReasonCode) X(RegistrationReasonCodeEx) X(DocumentNumber) X(FiscalSign)
DRIVER_RECORD(TFNFiscalization, FN_FISCALIZATION_FIELDS)

// The re-registration reason 1..4; empty for 0, "Неизвестный код" for any other.
QString ReasonCodeToStr(int code);

// The code and a yes/no line per bit, all eight; the tax systems' lines are "Состояние ФН"'s (FNReport.h).
void AddWorkMode(TMemoLines &lines, int workMode);
void AddWorkModeEx(TMemoLines &lines, int workModeEx);

// The result's lines; `innOFD` and `workModeEx` as the page settled them (the answer's, or the tables').
// The result by number differs only in its heading.
void AddFiscalizationResult(TMemoLines &lines, const TFNFiscalization &result, const QString &innOFD, int workModeEx,
                            bool byNumber);
