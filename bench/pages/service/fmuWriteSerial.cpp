/*
 * Builds a page of three groups, each with one button that copies its fields into driver
 * properties and calls one driver setter under RunAction. The handlers read nothing back from the
 * driver. The two password fields are tagged TagNotStored before any handler runs.
 */
#include "fmuWriteSerial.h"

#include "ControlTag.h"
#include "PageLayout.h"
#include "SysUtils.h"
#include "bench/core/untDriver.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

// The item "2": two decimals.
constexpr int TwoDecimals = 1;

} // namespace

TfmWriteSerial::TfmWriteSerial(QWidget *parent) : TPage(parent)
{
    TPageLayout layout(this);
    TControlColumn &panel = layout.Panel();
    using P = TfmWriteSerial;

    TControlColumn serial = panel.Group("gbSerialNumber", "Заводской номер");
    edtSerialNumber = serial.Edit({"edtSerialNumber", "Зав. номер:", "0", 16});
    serial.Buttons<P>(this, {{"btnSetSerialNumber", "Записать", "SetSerialNumber", &P::btnSetSerialNumberClick}});

    TControlColumn point = panel.Group("gbPointPosition", "Десятичная точка");
    // TComboCode::Index marks the items by position, so index 1 is the "2" item that TwoDecimals
    // names.
    cbPointPosition = point.Combo({"cbPointPosition", "Количество знаков:"}, {"0", "2"}, TComboCode::Index);
    point.Buttons<P>(this, {
        {"btnSetPointPosition", "Установить положение точки", "SetPointPosition", &P::btnSetPointPositionClick},
    });

    TControlColumn password = panel.Group("gbSCPassword", "Пароль ЦТО");
    edtSCPassword = password.Edit({"edtSCPassword", "Пароль ЦТО:"});
    edtNewSCPassword = password.Edit({"edtNewSCPassword", "Новый пароль ЦТО:"});
    // Passwords are not kept in the settings.
    for (QLineEdit *secret : {edtSCPassword, edtNewSCPassword})
        SetTag(secret, TagNotStored);
    password.Label("Установка нового пароля ЦТО длиной до 8 символов");
    password.Buttons<P>(this, {{"btnSetSCPassword", "Установить пароль ЦТО", "SetSCPassword", &P::btnSetSCPasswordClick}});
}

void TfmWriteSerial::btnSetSerialNumberClick()
{
    RunAction(this, [&] {
        TDriver &d = Driver();
        // The serial number is passed as text, unparsed, exactly as typed.
        d.SerialNumber = edtSerialNumber->text();
        d.SetSerialNumber();
    });
}

void TfmWriteSerial::btnSetPointPositionClick()
{
    RunAction(this, [&] {
        TDriver &d = Driver();
        // PointPosition is a bool: true for the "2" item, and false for "0" or for an index of -1
        // when nothing is selected.
        d.PointPosition = cbPointPosition->currentIndex() == TwoDecimals;
        d.SetPointPosition();
    });
}

// Both numbers are read before anything is sent.
void TfmWriteSerial::btnSetSCPasswordClick()
{
    RunAction(this, [&] {
        const int password = StrToInt(edtSCPassword->text());
        const int newPassword = StrToInt(edtNewSCPassword->text());
        TDriver &d = Driver();
        // Both properties are set from the values already read, so the driver never gets the old
        // password paired with a new one that failed to read.
        d.SCPassword = password;
        d.NewSCPassword = newPassword;
        d.SetSCPassword();
    });
}
