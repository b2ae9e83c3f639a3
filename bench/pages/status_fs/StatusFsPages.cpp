#include "StatusFsPages.h"

#include "fmuDeviceStatus.h"
#include "fmuFN.h"
#include "fmuFNAgent.h"
#include "fmuFNFiscalization.h"
#include "fmuFNOFD.h"
#include "fmuFNOperation.h"
#include "fmuFullStatus.h"
#include "fmuRNM.h"

QList<TPageGroup> StatusFsPageGroups()
{
    return {
        {"Состояние", {
            {"Запросы", "fmDeviceStatus", &CreatePage<TfmDeviceStatus>},
            {"Полное состояние", "fmFullStatus", &CreatePage<TfmFullStatus>},
        }},
        {"ФН сервис", {
            {"Состояние ФН", "fmFN", &CreatePage<TfmFN>},
            {"Фискализация ФН", "fmFNFiscalization", &CreatePage<TfmFNFiscalization>},
            {"ОФД", "fmFNOFD", &CreatePage<TfmFNOFD>},
            {"РНМ", "fmRNM", &CreatePage<TfmRNM>},
        }},
        {"ФН чеки (ФФД 1.05-1.2)", {
            {"Операции ФН", "fmFNOperation", &CreatePage<TfmFNOperation>},
            {"Агент", "fmFNAgent", &CreatePage<TfmFNAgent>},
        }},
    };
}
