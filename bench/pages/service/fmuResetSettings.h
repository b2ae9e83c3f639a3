#pragma once

#include "untPages.h"

// "Обнуление" of the group "Сервис": the technological reset, the general clearing and the EEPROM's
// initialisation.
class TfmResetSettings : public TPage
{
    Q_OBJECT

public:
    explicit TfmResetSettings(QWidget *parent = nullptr);

private:
    void btnResetSettingsClick();
    void btnResetSummaryClick();
    void btnInitEEPROMClick();
};
