#include "StatusFsPages.h"

#include "fmuDeviceStatus.h"
#include "fmuFN.h"

QList<TPageGroup> StatusFsPageGroups()
{
    return {
        {"Состояние", {
            {"Запросы", "fmDeviceStatus", &CreatePage<TfmDeviceStatus>},
        }},
        {"ФН сервис", {
            {"Состояние ФН", "fmFN", &CreatePage<TfmFN>},
        }},
        {"ФН чеки (ФФД 1.05-1.2)"},
    };
}
