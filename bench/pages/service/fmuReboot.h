#pragma once

#include "untPages.h"

// "Перезагрузка" of the group "Сервис": restarts the register.
class TfmReboot : public TPage
{
    Q_OBJECT

public:
    explicit TfmReboot(QWidget *parent = nullptr);

private:
    void btnRebootClick();
};
