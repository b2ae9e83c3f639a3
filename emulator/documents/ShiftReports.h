#pragma once

#include "StorageReport.h"

// The reports of a shift's opening and closing, put together from the register's state: tags into the
// document begun and the paper, a requisite at a time (TStorageReport).

// The opening of the shift after the last one closed (SessionNumber + 1): the user, the registration,
// the format's version, the register's firmware and the format versions it makes.
TStorageReport ShiftOpeningReport(TCommandContext &c);

// The closing of the shift numbered SessionNumber, before its sums are cleared: the user, the shift's
// totals, its receipts (1118) and documents, what waits for the operator, the storage's warnings, the
// registration, the format's version.
TStorageReport ShiftClosingReport(TCommandContext &c);
