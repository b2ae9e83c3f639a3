#pragma once

#include "ParamPage.h"
#include "RegParams.h"

#include <QPointer>

// What the controller asks of the main window; the window registers itself while it exists.
class IWizardWindow
{
public:
    virtual ~IWizardWindow() = default;
    virtual void Next() = 0;
    virtual void Prev() = 0;
    virtual void Home() = 0;
    virtual void EnableNext(bool enable) = 0;
    virtual void EnablePrev(bool enable) = 0;
    virtual void EnableHome(bool enable) = 0;
    virtual void EnableSettings(bool enable) = 0;
    // The focus on "Далее >", where Enter goes on; nothing while it is off.
    virtual void FocusNext() = 0;
    virtual TParamPage *FindPageByClass(TParamPageClass pageClass) const = 0;
};

// The wizard's shared state: the page to show next, the page shown, what is known of the connected
// register, the chosen operation and the registration parameters the pages collect.
class TController
{
public:
    TParamPageClass NextPageClass = nullptr;
    QPointer<TParamPage> CurrentPage;
    bool IsOFDSettingMode = false;
    QString IP;
    int TCPPort = 0;
    QString KKTName;
    QString KKTSN;
    bool Yur = false;
    bool IsRNDIS = false;
    TRegParams RegParams;
    bool ZeltMode = false;

    void SetWindow(IWizardWindow *window) { FWindow = window; }
    // Forgets the window when it is the one registered.
    void ReleaseWindow(const IWizardWindow *window)
    {
        if (FWindow == window)
            FWindow = nullptr;
    }

    // Act on the main window; nothing while there is none.
    void Next();
    void Prev();
    void Home();
    void EnableNext(bool enable);
    void EnablePrev(bool enable);
    void EnableHome(bool enable);
    void EnableSettings(bool enable);
    void FocusNext();
    TParamPage *FindPageByClass(TParamPageClass pageClass) const;

    // Empties the parameters of the operation just chosen; 255 marks a choice not made yet. The
    // operation, the serial numbers, the marking server and the extended reasons stay.
    void ClearRegParams();

private:
    IWizardWindow *FWindow = nullptr;
};

// The process-wide controller, created on first use and kept until the process ends.
TController &Controller();
