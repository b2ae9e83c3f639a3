#pragma once

#include "DriverRecord.h"

class TMemoLines;

// The long and short status of a register working as a printer of the IBM protocol, every status
// byte and every known bit decoded.

#define IBM_STATUS_BYTES(X) \
    X(IBMStatusByte1) X(IBMStatusByte2) X(IBMStatusByte3) X(IBMStatusByte4) X(IBMStatusByte5) X(IBMStatusByte6) \
    X(IBMStatusByte7) X(IBMStatusByte8)

#define SHORT_IBM_STATUS_FIELDS(X) X(OperatorNumber) IBM_STATUS_BYTES(X) X(IBMFlags)
DRIVER_RECORD(TShortIBMStatus, SHORT_IBM_STATUS_FIELDS)

#define IBM_STATUS_FIELDS(X) \
    X(OperatorNumber) X(Date) X(Time) X(SessionNumber) X(IBMDocumentNumber) X(IBMLastSaleReceiptNumber) \
    X(IBMLastBuyReceiptNumber) X(IBMLastReturnSaleReceiptNumber) X(IBMLastReturnBuyReceiptNumber) X(IBMSessionDay) \
    X(IBMSessionMonth) X(IBMSessionYear) X(IBMSessionHour) X(IBMSessionMin) X(IBMSessionSec) IBM_STATUS_BYTES(X) \
    X(IBMFlags)
DRIVER_RECORD(TIBMStatus, IBM_STATUS_FIELDS)

// The long status; `cash` is the cash in the drawer as the driver's amount text.
void AddIBMStatus(TMemoLines &lines, const TIBMStatus &status, const QString &cash);
void AddShortIBMStatus(TMemoLines &lines, const TShortIBMStatus &status);
