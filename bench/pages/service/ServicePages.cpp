#include "ServicePages.h"

#include "fmuCommand.h"
#include "fmuConnection.h"
#include "fmuConnectionTest.h"
#include "fmuFindDevice.h"
#include "fmuTest.h"

QList<TPageGroup> ServicePageGroups()
{
    return {
        {"Сервис"},
        {"БД чеков"},
        {"Прочее", {
            {"Проверка связи", "fmConnectionTest", &CreatePage<TfmConnectionTest>},
            {"Поиск устройства", "fmFindDevice", &CreatePage<TfmFindDevice>},
            {"Команда", "fmCommand", &CreatePage<TfmCommand>},
            {"Тест", "fmTest", &CreatePage<TfmTest>},
            {"Связь", "fmConnection", &CreatePage<TfmConnection>},
        }},
        // The payment service's own name: never translated.
        {"Kasvel", false},
    };
}
