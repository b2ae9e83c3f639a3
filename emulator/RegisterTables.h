#pragma once

#include "DriverContext.h"
#include "TablesFile.h"

#include <optional>

// The device tables of the register a control's link reaches (opened on demand), for the driver's
// methods that work on all of them at once. Each locks the register for its own step only.

// A copy of its tables, or the code of why there is none (NoLink, PortBusy).
int ReadRegisterTables(TDriverContext &c, std::optional<TDeviceTables> &tables);
// Writes the cells into it, all of them or, with the code of the first refused, none; a cell that
// holds the value already is left alone, so a network setting read back unchanged waits for no restart.
int WriteRegisterCells(TDriverContext &c, const QList<TablesFile::TCell> &cells);
