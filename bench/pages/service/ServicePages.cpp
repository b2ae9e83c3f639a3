#include "ServicePages.h"

#include "fmuAuthKey.h"
#include "fmuBrenvik.h"
#include "fmuCashDrawer.h"
#include "fmuCommand.h"
#include "fmuConnection.h"
#include "fmuConnectionTest.h"
#include "fmuDateTime.h"
#include "fmuFindDevice.h"
#include "fmuIBMPrinter.h"
#include "fmuLogicDevice.h"
#include "fmuPresenter.h"
#include "fmuReboot.h"
#include "fmuResetSettings.h"
#include "fmuSDCard.h"
#include "fmuTest.h"
#include "fmuWriteSerial.h"

QList<TPageGroup> ServicePageGroups()
{
    return {
        {"Сервис", {
            {"Дата и время", "fmDateTime", &CreatePage<TfmDateTime>},
            {"Программирование", "fmWriteSerial", &CreatePage<TfmWriteSerial>},
            {"Обнуление", "fmResetSettings", &CreatePage<TfmResetSettings>},
            {"Денежный ящик", "fmCashDrawer", &CreatePage<TfmCashDrawer>},
            {"SD-карта", "fmSDCard", &CreatePage<TfmSDCard>},
            {"Авторизация", "fmAuthKey", &CreatePage<TfmAuthKey>},
            {"Перезагрузка", "fmReboot", &CreatePage<TfmReboot>},
        }},
        {"БД чеков"},
        {"Прочее", {
            {"Проверка связи", "fmConnectionTest", &CreatePage<TfmConnectionTest>},
            {"ЛУ", "fmLogicDevice", &CreatePage<TfmLogicDevice>},
            {"Поиск устройства", "fmFindDevice", &CreatePage<TfmFindDevice>},
            {"Презентер", "fmPresenter", &CreatePage<TfmPresenter>},
            {"Принтер IBM", "fmIBMPrinter", &CreatePage<TfmIBMPrinter>},
            {"Команда", "fmCommand", &CreatePage<TfmCommand>},
            {"Brenvik", "fmBrenvik", &CreatePage<TfmBrenvik>},
            {"Тест", "fmTest", &CreatePage<TfmTest>},
            {"Связь", "fmConnection", &CreatePage<TfmConnection>},
        }},
        // The payment service's own name: never translated.
        {"Kasvel", false},
    };
}
