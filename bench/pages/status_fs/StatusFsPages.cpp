/*
 * Lists the bench's status and fiscal-storage pages as three groups, each page given by a caption,
 * an object name and a page class made through PageClass.
 */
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
    // Group captions are wrapped in N_ while page captions are plain literals. Each object name is
    // its page class name without the leading T. Groups and pages keep the order written here.
    return {
        {N_("Состояние"), {
            {"Запросы", "fmDeviceStatus", PageClass<TfmDeviceStatus>()},
            {"Полное состояние", "fmFullStatus", PageClass<TfmFullStatus>()},
        }},
        {N_("ФН сервис"), {
            {"Состояние ФН", "fmFN", PageClass<TfmFN>()},
            {"Фискализация ФН", "fmFNFiscalization", PageClass<TfmFNFiscalization>()},
            {"Данные", "fmFNData", PageClass<TfmFNData>()},
            {"ОФД", "fmFNOFD", PageClass<TfmFNOFD>()},
            {"Архив ФН", "fmFNArchive", PageClass<TfmFNArchive>()},
            {"РНМ", "fmRNM", PageClass<TfmRNM>()},
        }},
        {N_("ФН чеки (ФФД 1.05-1.2)"), {
            {"Операции ФН", "fmFNOperation", PageClass<TfmFNOperation>()},
            {"Атрибуты чека", "fmFNCheckAttributes", PageClass<TfmFNCheckAttributes>()},
            {"Теги ОФД", "fmFNTag", PageClass<TfmFNTag>()},
            {"Чек коррекции (ФФД 1.05)", "fmFNOperation2", PageClass<TfmFNOperation2>()},
            {"КТ", "fmFNKTN", PageClass<TfmFNKTN>()},
            {"КТ 2", "fmFNKTN2", PageClass<TfmFNKTN2>()},
            {"Агент", "fmFNAgent", PageClass<TfmFNAgent>()},
        }},
    };
}
