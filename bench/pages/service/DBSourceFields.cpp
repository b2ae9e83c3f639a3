/*
 * Builds the two fields that name the receipt database and the note under them, and copies their
 * text into the driver's DBFilePath and SerialNumber before a handler's calls.
 */
#include "DBSourceFields.h"

#include "PageControls.h"
#include "bench/core/untDriver.h"

#include <QLabel>
#include <QLineEdit>

TDBSourceFields::TDBSourceFields(TControlColumn &panel)
{
    edtSerialNumber = panel.Edit({"edtSerialNumber", "ЗН ФН*:"});
    edtDBFilePath = panel.Edit({"edtDBFilePath", "Путь к файлам БД*:"});
    panel.Label("* - поля можно не заполнять: ЗН ФН будет прочитан из подключенной ККТ, путь к файлам БД "
                "взят из настройки драйвера \"Доп. параметры - БД чеков\"",
                "lblDBSourceNote");
}

void TDBSourceFields::SetInputs(TDriver &driver) const
{
    // The text is copied as it is: an empty field leaves the choice to the driver.
    driver.DBFilePath = edtDBFilePath->text();
    driver.SerialNumber = edtSerialNumber->text();
}
