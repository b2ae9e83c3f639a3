#include "ReceiptsPrintingPages.h"

QList<TPageGroup> ReceiptsPrintingPageGroups()
{
    return {
        {"Чеки (ФФД 1.0)"},
        {"Отчеты"},
        {"Печать текста"},
        {"Печать графики"},
        {"Параметры устройства"},
    };
}
