#pragma once

#include "untPages.h"

// The groups of status and fiscal-storage pages: "Состояние", "ФН сервис", "ФН чеки (ФФД 1.05-1.2)".
QList<TPageGroup> StatusFsPageGroups();
