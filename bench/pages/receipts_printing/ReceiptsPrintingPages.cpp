#include "ReceiptsPrintingPages.h"

#include "fmuCashTotalizer.h"
#include "fmuNonClearableSumm.h"
#include "fmuPrintAttribute.h"
#include "fmuPrintBuffer.h"
#include "fmuPrintHeader.h"
#include "fmuPrintOperations.h"
#include "fmuPrintTest.h"
#include "fmuPrintText.h"
#include "fmuReceipt.h"
#include "fmuReports.h"
#include "fmuTestEncoding.h"
#include "fmuTestMultiReceipt.h"
#include "fmuTestReceipt.h"
#include "fmuTotalizers.h"
#include "fmuWorkTotalizer.h"

QList<TPageGroup> ReceiptsPrintingPageGroups()
{
    return {
        {"Чеки (ФФД 1.0)", {
            {"Регистрация (устаревш.)", "fmReceipt", &CreatePage<TfmReceipt>},
            {"Тестовый чек", "fmTestReceipt", &CreatePage<TfmTestReceipt>},
            {"Тестовые чеки", "fmTestMultiReceipt", &CreatePage<TfmTestMultiReceipt>},
        }},
        {"Отчеты", {
            {"Отчеты", "fmReports", &CreatePage<TfmReports>},
        }},
        {"Печать текста", {
            {"Текст", "fmPrintText", &CreatePage<TfmPrintText>},
            {"Клише", "fmPrintHeader", &CreatePage<TfmPrintHeader>},
            {"Реквизиты", "fmPrintAttribute", &CreatePage<TfmPrintAttribute>},
            {"Буфер", "fmPrintBuffer", &CreatePage<TfmPrintBuffer>},
            {"Операции", "fmPrintOperations", &CreatePage<TfmPrintOperations>},
            {"Тесты", "fmPrintTest", &CreatePage<TfmPrintTest>},
            {"Кодировки", "fmTestEncoding", &CreatePage<TfmTestEncoding>},
        }},
        {"Печать графики"},
        {"Параметры устройства", {
            {"Регистры", "fmTotalizers", &CreatePage<TfmTotalizers>},
            {"Денежные регистры", "fmCashTotalizer", &CreatePage<TfmCashTotalizer>},
            {"Операционные регистры", "fmWorkTotalizer", &CreatePage<TfmWorkTotalizer>},
            {"Необнуляемые суммы", "fmNonClearableSumm", &CreatePage<TfmNonClearableSumm>},
        }},
    };
}
