#pragma once

#include "untPages.h"

class QLineEdit;
class TDriver;

// "Авторизация" of the group "Сервис": writes, rewrites or resets the register's authorization key.
class TfmAuthKey : public TPage
{
    Q_OBJECT

public:
    explicit TfmAuthKey(QWidget *parent = nullptr);

private:
    void btnWriteAuthKeyClick();
    void btnRewriteAuthKeyClick();
    void btnResetAuthKeyClick();
    void SendKey(int (TDriver::*method)());

    QLineEdit *edtAuthKey;
};
