#pragma once

#include "StorageReport.h"

// The report of the state of settlements, put together from the register's state: whether the
// register works without the operator, the documents waiting for it before this report (`unsent`),
// the storage's totals counters, the registration.
TStorageReport SettlementReport(TCommandContext &c, TUnsentDocuments &unsent);
