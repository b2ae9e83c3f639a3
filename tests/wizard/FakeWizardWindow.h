#pragma once

#include "untController.h"

// Stands for the main window while a page is tested alone: records what the page asks of it.
class TFakeWizardWindow : public IWizardWindow
{
public:
    TFakeWizardWindow() { Controller().SetWindow(this); }
    ~TFakeWizardWindow() override { Controller().ReleaseWindow(this); }

    void Next() override { ++NextCalls; }
    void Prev() override {}
    void Home() override {}
    void EnableNext(bool enable) override { NextEnabled = enable; }
    void EnablePrev(bool) override {}
    void EnableHome(bool) override {}
    void EnableSettings(bool) override {}
    TParamPage *FindPageByClass(TParamPageClass) const override { return nullptr; }

    bool NextEnabled = true;
    int NextCalls = 0;
};
