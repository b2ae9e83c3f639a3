#include "fmuAuthKey.h"

#include "ControlTag.h"
#include "PageLayout.h"
#include "bench/core/untDriver.h"

#include <QLineEdit>

TfmAuthKey::TfmAuthKey(QWidget *parent) : TPage(parent)
{
    TPageLayout layout(this);
    TControlColumn &panel = layout.Panel();
    edtAuthKey = panel.Edit({"edtAuthKey", "Ключ авторизации (HEX, 16 байт):"});
    // Room for the key its caption asks for: sixteen bytes in hex, a blank between two.
    FitFieldTo(edtAuthKey, QStringLiteral("00 11 22 33 44 55 66 77 88 99 AA BB CC DD EE FF"));
    // A key is a secret: it is not kept in the settings.
    SetTag(edtAuthKey, TagNotStored);
    using P = TfmAuthKey;
    panel.Buttons<P>(this, {
        {"btnWriteAuthKey", "Записать ключ авторизации", "WriteAuthKey", &P::btnWriteAuthKeyClick},
        {"btnRewriteAuthKey", "Перезаписать ключ авторизации", "RewriteAuthKey", &P::btnRewriteAuthKeyClick},
        {"btnResetAuthKey", "Сбросить ключ авторизации", "ResetAuthKey", &P::btnResetAuthKeyClick},
    });
}

// The key goes as typed: the register judges it. Once taken, it leaves the screen.
void TfmAuthKey::SendKey(int (TDriver::*method)())
{
    RunAction(this, [&] {
        TDriver &d = Driver();
        d.AuthKey = edtAuthKey->text();
        if ((d.*method)() == 0)
            edtAuthKey->clear();
    });
}

void TfmAuthKey::btnWriteAuthKeyClick()
{
    SendKey(&TDriver::WriteAuthKey);
}

void TfmAuthKey::btnRewriteAuthKeyClick()
{
    SendKey(&TDriver::RewriteAuthKey);
}

void TfmAuthKey::btnResetAuthKeyClick()
{
    RunAction(this, [] { Driver().ResetAuthKey(); });
}
