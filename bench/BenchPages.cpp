#include "BenchPages.h"

#include "fmuDeviceStatus.h"
#include "fmuFN.h"

QList<TPageGroup> BenchPageGroups()
{
    return {
        {"Состояние", true, {&CreatePage<TfmDeviceStatus>}},
        {"ФН сервис", true, {&CreatePage<TfmFN>}},
        {"ФН чеки (ФФД 1.05-1.2)"},
        {"Чеки (ФФД 1.0)"},
        {"Отчеты"},
        {"Печать текста"},
        {"Печать графики"},
        {"Параметры устройства"},
        {"Сервис"},
        {"БД чеков"},
        {"Прочее"},
        {"Kasvel", false},
    };
}
