/*
 * Lists the pages of the receipt, report, text-printing, graphics-printing and device-parameter
 * groups. Each group pairs its caption, marked with N_, with its pages, and each page entry binds
 * a caption, an object name and a PageClass of the page type. The groups and the pages within each
 * group come in the order they are written here.
 */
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

// Builds a new list on each call from literals alone, with no state kept between calls.
QList<TPageGroup> ReceiptsPrintingPageGroups()
{
    // Each group is {caption, {pages}} and each page is {caption, object name, PageClass<T>()}. In
    // every entry the object name is the class name without its leading T, for example
    // "fm2DBarcode" for Tfm2DBarcode. A new page needs its header included above and an entry
    // here.
    return {
        {N_("Чеки (ФФД 1.0)"), {
            {"Регистрация (устаревш.)", "fmReceipt", PageClass<TfmReceipt>()},
            {"Тестовый чек", "fmTestReceipt", PageClass<TfmTestReceipt>()},
            {"Тестовые чеки", "fmTestMultiReceipt", PageClass<TfmTestMultiReceipt>()},
        }},
        {N_("Отчеты"), {
            {"Отчеты", "fmReports", PageClass<TfmReports>()},
        }},
        {N_("Печать текста"), {
            {"Текст", "fmPrintText", PageClass<TfmPrintText>()},
            {"Клише", "fmPrintHeader", PageClass<TfmPrintHeader>()},
            {"Реквизиты", "fmPrintAttribute", PageClass<TfmPrintAttribute>()},
            {"Буфер", "fmPrintBuffer", PageClass<TfmPrintBuffer>()},
            {"Операции", "fmPrintOperations", PageClass<TfmPrintOperations>()},
            {"Тесты", "fmPrintTest", PageClass<TfmPrintTest>()},
            {"Кодировки", "fmTestEncoding", PageClass<TfmTestEncoding>()},
        }},
        {N_("Печать графики"), {
            {"Изображение", "fmPrintImage", PageClass<TfmPrintImage>()},
            {"Изображение из файла", "fmPrintImage2", PageClass<TfmPrintImage2>()},
            {"Штрихкод", "fmPrintBarcode", PageClass<TfmPrintBarcode>()},
            {"Штрихкод 2", "fmPrintBarcodePrinter", PageClass<TfmPrintBarcodePrinter>()},
            {"Линия", "fmPrintLine", PageClass<TfmPrintLine>()},
            {"2D штрихкод", "fm2DBarcode", PageClass<Tfm2DBarcode>()},
            {"PDF417", "fmPDF417", PageClass<TfmPDF417>()},
        }},
        {N_("Параметры устройства"), {
            {"Таблицы", "fmTable", PageClass<TfmTable>()},
            {"Регистры", "fmTotalizers", PageClass<TfmTotalizers>()},
            {"Денежные регистры", "fmCashTotalizer", PageClass<TfmCashTotalizer>()},
            {"Операционные регистры", "fmWorkTotalizer", PageClass<TfmWorkTotalizer>()},
            {"Шрифты", "fmFont", PageClass<TfmFont>()},
            {"Товары", "fmWares", PageClass<TfmWares>()},
            {"Загрузчик", "fmLoader", PageClass<TfmLoader>()},
            {"Необнуляемые суммы", "fmNonClearableSumm", PageClass<TfmNonClearableSumm>()},
            {"Печать реквизитов", "fmPrintCheckAttributeParams", PageClass<TfmPrintCheckAttributeParams>()},
            {"Минимизация ЭФ", "fmMinimizeEF", PageClass<TfmMinimizeEF>()},
        }},
    };
}
