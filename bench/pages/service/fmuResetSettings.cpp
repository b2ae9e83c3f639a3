/*
 * Three buttons, each one driver call that takes no input from the page: the technological reset,
 * the general clearing and the EEPROM initialisation. Each runs through RunAction, and no handler
 * checks its result.
 */
#include "fmuResetSettings.h"

#include "PageLayout.h"
#include "bench/core/untDriver.h"

// None of the three asks first: the engineer at the bench means them.
TfmResetSettings::TfmResetSettings(QWidget *parent) : TPage(parent)
{
    TPageLayout layout(this);
    TControlColumn &panel = layout.Panel();
    using P = TfmResetSettings;
    panel.Buttons<P>(this, {
        {"btnResetSettings", "Технологическое обнуление", "ResetSettings", &P::btnResetSettingsClick},
        {"btnResetSummary", "Общее гашение", "ResetSummary", &P::btnResetSummaryClick},
        {"btnInitEEPROM", "Инициализировать EEPROM", "InitEEPROM", &P::btnInitEEPROMClick},
    });
    // The note is plain text that no button reads.
    panel.Label("(для Белорусского ФР)");
}

void TfmResetSettings::btnResetSettingsClick()
{
    RunAction(this, [] { Driver().ResetSettings(); });
}

void TfmResetSettings::btnResetSummaryClick()
{
    RunAction(this, [] { Driver().ResetSummary(); });
}

void TfmResetSettings::btnInitEEPROMClick()
{
    RunAction(this, [] { Driver().InitEEPROM(); });
}
