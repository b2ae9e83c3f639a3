#pragma once

#include "DriverRecord.h"
#include "ResultMemo.h"

// The fiscal storage's report on the state of settlements, as the pages that build it write it.

#define FN_CALCULATION_REPORT_FIELDS(X) X(DocumentNumber) X(FiscalSign) X(DocumentCount) X(Date) X(Time)
DRIVER_RECORD(TFNCalculationReport, FN_CALCULATION_REPORT_FIELDS)

// The report's number and sign, the documents not yet confirmed and the date of the first of them.
void AddFNCalculationReport(TMemoLines &lines, const TFNCalculationReport &report);
