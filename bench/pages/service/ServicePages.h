#pragma once

#include "untPages.h"

// The groups of service, connection, peripheral, receipt-database and payment pages: "Сервис",
// "БД чеков", "Прочее" and "Kasvel".
QList<TPageGroup> ServicePageGroups();
