#pragma once

#include "untPages.h"

// The groups of receipt, report, printing and device-parameter pages: "Чеки (ФФД 1.0)", "Отчеты",
// "Печать текста", "Печать графики", "Параметры устройства".
QList<TPageGroup> ReceiptsPrintingPageGroups();
