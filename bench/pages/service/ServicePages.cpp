#include "ServicePages.h"

#include "fmuAuthKey.h"
#include "fmuBrenvik.h"
#include "fmuCashDrawer.h"
#include "fmuCommand.h"
#include "fmuConnection.h"
#include "fmuConnectionTest.h"
#include "fmuDB.h"
#include "fmuDBSession.h"
#include "fmuDateTime.h"
#include "fmuExtendedService.h"
#include "fmuFindDevice.h"
#include "fmuFirmwareUpdate.h"
#include "fmuIBMPrinter.h"
#include "fmuKasvel.h"
#include "fmuLogicDevice.h"
#include "fmuPresenter.h"
#include "fmuPrintServer.h"
#include "fmuReadDump.h"
#include "fmuReboot.h"
#include "fmuResetSettings.h"
#include "fmuSDCard.h"
#include "fmuTaxOfficer.h"
#include "fmuTaxOfficer2.h"
#include "fmuTest.h"
#include "fmuTolvane.h"
#include "fmuWriteSerial.h"

QList<TPageGroup> ServicePageGroups()
{
    return {
        {"Сервис", {
            {"Прошивка", "fmFirmwareUpdate", &CreatePage<TfmFirmwareUpdate>},
            {"Дата и время", "fmDateTime", &CreatePage<TfmDateTime>},
            {"Программирование", "fmWriteSerial", &CreatePage<TfmWriteSerial>},
            {"Обнуление", "fmResetSettings", &CreatePage<TfmResetSettings>},
            {"Дамп", "fmReadDump", &CreatePage<TfmReadDump>},
            {"Денежный ящик", "fmCashDrawer", &CreatePage<TfmCashDrawer>},
            {"SD-карта", "fmSDCard", &CreatePage<TfmSDCard>},
            {"НИ", "fmTaxOfficer", &CreatePage<TfmTaxOfficer>},
            {"НИ 2", "fmTaxOfficer2", &CreatePage<TfmTaxOfficer2>},
            {"Авторизация", "fmAuthKey", &CreatePage<TfmAuthKey>},
            {"Перезагрузка", "fmReboot", &CreatePage<TfmReboot>},
        }},
        {"БД чеков", {
            {"БД чеков", "fmDB", &CreatePage<TfmDB>},
            {"Контрольная лента", "fmDBSession", &CreatePage<TfmDBSession>},
        }},
        {"Прочее", {
            {"Расширенное", "fmExtendedService", &CreatePage<TfmExtendedService>},
            {"Проверка связи", "fmConnectionTest", &CreatePage<TfmConnectionTest>},
            {"ЛУ", "fmLogicDevice", &CreatePage<TfmLogicDevice>},
            {"Поиск устройства", "fmFindDevice", &CreatePage<TfmFindDevice>},
            {"Сервер печати", "fmPrintServer", &CreatePage<TfmPrintServer>},
            {"Tolvane", "fmTolvane", &CreatePage<TfmTolvane>},
            {"Презентер", "fmPresenter", &CreatePage<TfmPresenter>},
            {"Принтер IBM", "fmIBMPrinter", &CreatePage<TfmIBMPrinter>},
            {"Команда", "fmCommand", &CreatePage<TfmCommand>},
            {"Brenvik", "fmBrenvik", &CreatePage<TfmBrenvik>},
            {"Тест", "fmTest", &CreatePage<TfmTest>},
            {"Связь", "fmConnection", &CreatePage<TfmConnection>},
        }},
        // The payment service's own name: never translated.
        {"Kasvel", false, {
            {"Kasvel", "fmKasvel", &CreatePage<TfmKasvel>},
        }},
    };
}
