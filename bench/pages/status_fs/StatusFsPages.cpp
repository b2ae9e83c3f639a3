#include "StatusFsPages.h"

#include "fmuDeviceStatus.h"
#include "fmuFN.h"
#include "fmuFNArchive.h"
#include "fmuFNCheckAttributes.h"
#include "fmuFNData.h"
#include "fmuFNAgent.h"
#include "fmuFNFiscalization.h"
#include "fmuFNKTN.h"
#include "fmuFNKTN2.h"
#include "fmuFNOFD.h"
#include "fmuFNOperation.h"
#include "fmuFNOperation2.h"
#include "fmuFNTag.h"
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
            {"Данные", "fmFNData", &CreatePage<TfmFNData>},
            {"ОФД", "fmFNOFD", &CreatePage<TfmFNOFD>},
            {"Архив ФН", "fmFNArchive", &CreatePage<TfmFNArchive>},
            {"РНМ", "fmRNM", &CreatePage<TfmRNM>},
        }},
        {"ФН чеки (ФФД 1.05-1.2)", {
            {"Операции ФН", "fmFNOperation", &CreatePage<TfmFNOperation>},
            {"Атрибуты чека", "fmFNCheckAttributes", &CreatePage<TfmFNCheckAttributes>},
            {"Теги ОФД", "fmFNTag", &CreatePage<TfmFNTag>},
            {"Чек коррекции (ФФД 1.05)", "fmFNOperation2", &CreatePage<TfmFNOperation2>},
            {"КТ", "fmFNKTN", &CreatePage<TfmFNKTN>},
            {"КТ 2", "fmFNKTN2", &CreatePage<TfmFNKTN2>},
            {"Агент", "fmFNAgent", &CreatePage<TfmFNAgent>},
        }},
    };
}
