/*
 * Lists the service-side page groups for the page framework. Each entry pairs a caption, an object
 * name and the page class built by PageClass. Group names go through N_ so they can be translated,
 * except the payment group. The list is built again on every call and holds no state.
 */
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
    // Groups and pages appear here in the order written. Each object name is the fm-prefixed form
    // of its class name without the leading T, so a new page should keep that pattern.
    return {
        {N_("Сервис"), {
            {"Прошивка", "fmFirmwareUpdate", PageClass<TfmFirmwareUpdate>()},
            {"Дата и время", "fmDateTime", PageClass<TfmDateTime>()},
            {"Программирование", "fmWriteSerial", PageClass<TfmWriteSerial>()},
            {"Обнуление", "fmResetSettings", PageClass<TfmResetSettings>()},
            {"Дамп", "fmReadDump", PageClass<TfmReadDump>()},
            {"Денежный ящик", "fmCashDrawer", PageClass<TfmCashDrawer>()},
            {"SD-карта", "fmSDCard", PageClass<TfmSDCard>()},
            {"НИ", "fmTaxOfficer", PageClass<TfmTaxOfficer>()},
            {"НИ 2", "fmTaxOfficer2", PageClass<TfmTaxOfficer2>()},
            {"Авторизация", "fmAuthKey", PageClass<TfmAuthKey>()},
            {"Перезагрузка", "fmReboot", PageClass<TfmReboot>()},
        }},
        {N_("БД чеков"), {
            {"БД чеков", "fmDB", PageClass<TfmDB>()},
            {"Контрольная лента", "fmDBSession", PageClass<TfmDBSession>()},
        }},
        {N_("Прочее"), {
            {"Расширенное", "fmExtendedService", PageClass<TfmExtendedService>()},
            {"Проверка связи", "fmConnectionTest", PageClass<TfmConnectionTest>()},
            {"ЛУ", "fmLogicDevice", PageClass<TfmLogicDevice>()},
            {"Поиск устройства", "fmFindDevice", PageClass<TfmFindDevice>()},
            {"Сервер печати", "fmPrintServer", PageClass<TfmPrintServer>()},
            {"Tolvane", "fmTolvane", PageClass<TfmTolvane>()},
            {"Презентер", "fmPresenter", PageClass<TfmPresenter>()},
            {"Принтер IBM", "fmIBMPrinter", PageClass<TfmIBMPrinter>()},
            {"Команда", "fmCommand", PageClass<TfmCommand>()},
            {"Brenvik", "fmBrenvik", PageClass<TfmBrenvik>()},
            {"Тест", "fmTest", PageClass<TfmTest>()},
            {"Связь", "fmConnection", PageClass<TfmConnection>()},
        }},
        // The payment service's own name: never translated.
        {TGroupName{"Kasvel"}, {
            {"Kasvel", "fmKasvel", PageClass<TfmKasvel>()},
        }},
    };
}
