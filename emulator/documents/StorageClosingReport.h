#pragma once

#include "StorageReport.h"

// The report of the storage's closing, put together from the register's state: the user, the
// storage's totals counters, the registration.
TStorageReport StorageClosingReport(TCommandContext &c);
