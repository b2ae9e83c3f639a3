#pragma once

#include "untController.h"

#include <QStringList>

// Stands for the main window while a page is tested alone: records what the page asks of it.
class TFakeWizardWindow : public IWizardWindow
{
public:
    TFakeWizardWindow() { Controller().SetWindow(this); }
    ~TFakeWizardWindow() override { Controller().ReleaseWindow(this); }

    void Next() override { ++NextCalls; }
    void Prev() override {}
    void Home() override {}
    void EnableNext(bool enable) override
    {
        NextEnabled = enable;
        Log("Next", enable);
    }
    void EnablePrev(bool enable) override { Log("Prev", enable); }
    void EnableHome(bool enable) override { Log("Home", enable); }
    void EnableSettings(bool enable) override { Log("Settings", enable); }
    void FocusNext() override { ++NextFocused; }
    TParamPage *FindPageByClass(TParamPageClass) const override { return nullptr; }

    bool NextEnabled = true;
    int NextCalls = 0;
    int NextFocused = 0;
    // Each button switched, in order: "Prev off", "Next on" ...
    QStringList Switches;

private:
    void Log(const char *button, bool enable) { Switches << QLatin1String(button) + QLatin1String(enable ? " on" : " off"); }
};
