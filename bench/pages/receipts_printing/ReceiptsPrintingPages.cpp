#include "ReceiptsPrintingPages.h"

#include "fmu2DBarcode.h"
#include "fmuCashTotalizer.h"
#include "fmuFont.h"
#include "fmuLoader.h"
#include "fmuMinimizeEF.h"
#include "fmuNonClearableSumm.h"
#include "fmuPDF417.h"
#include "fmuPrintAttribute.h"
#include "fmuPrintBarcode.h"
#include "fmuPrintBarcodePrinter.h"
#include "fmuPrintBuffer.h"
#include "fmuPrintCheckAttributeParams.h"
#include "fmuPrintHeader.h"
#include "fmuPrintImage.h"
#include "fmuPrintImage2.h"
#include "fmuPrintLine.h"
#include "fmuPrintOperations.h"
#include "fmuPrintTest.h"
#include "fmuPrintText.h"
#include "fmuReceipt.h"
#include "fmuReports.h"
#include "fmuTable.h"
#include "fmuTestEncoding.h"
#include "fmuTestMultiReceipt.h"
#include "fmuTestReceipt.h"
#include "fmuTotalizers.h"
#include "fmuWares.h"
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
        {"Печать графики", {
            {"Изображение", "fmPrintImage", &CreatePage<TfmPrintImage>},
            {"Изображение из файла", "fmPrintImage2", &CreatePage<TfmPrintImage2>},
            {"Штрихкод", "fmPrintBarcode", &CreatePage<TfmPrintBarcode>},
            {"Штрихкод 2", "fmPrintBarcodePrinter", &CreatePage<TfmPrintBarcodePrinter>},
            {"Линия", "fmPrintLine", &CreatePage<TfmPrintLine>},
            {"2D штрихкод", "fm2DBarcode", &CreatePage<Tfm2DBarcode>},
            {"PDF417", "fmPDF417", &CreatePage<TfmPDF417>},
        }},
        {"Параметры устройства", {
            {"Таблицы", "fmTable", &CreatePage<TfmTable>},
            {"Регистры", "fmTotalizers", &CreatePage<TfmTotalizers>},
            {"Денежные регистры", "fmCashTotalizer", &CreatePage<TfmCashTotalizer>},
            {"Операционные регистры", "fmWorkTotalizer", &CreatePage<TfmWorkTotalizer>},
            {"Шрифты", "fmFont", &CreatePage<TfmFont>},
            {"Товары", "fmWares", &CreatePage<TfmWares>},
            {"Загрузчик", "fmLoader", &CreatePage<TfmLoader>},
            {"Необнуляемые суммы", "fmNonClearableSumm", &CreatePage<TfmNonClearableSumm>},
            {"Печать реквизитов", "fmPrintCheckAttributeParams", &CreatePage<TfmPrintCheckAttributeParams>},
            {"Минимизация ЭФ", "fmMinimizeEF", &CreatePage<TfmMinimizeEF>},
        }},
    };
}
