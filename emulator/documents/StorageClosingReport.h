#pragma once

#include "StorageReport.h"

// The report of the storage's closing, put together from the register's state: the user, with the
// operator whose password the command carries as its cashier, the storage's totals counters, the
// registration.
TStorageReport StorageClosingReport(TCommandContext &c);
