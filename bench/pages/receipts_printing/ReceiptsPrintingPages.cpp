#include "ReceiptsPrintingPages.h"

#include "fmuReceipt.h"
#include "fmuReports.h"

QList<TPageGroup> ReceiptsPrintingPageGroups()
{
    return {
        {"Чеки (ФФД 1.0)", {
            {"Регистрация (устаревш.)", "fmReceipt", &CreatePage<TfmReceipt>},
        }},
        {"Отчеты", {
            {"Отчеты", "fmReports", &CreatePage<TfmReports>},
        }},
        {"Печать текста"},
        {"Печать графики"},
        {"Параметры устройства"},
    };
}
