/*
 * The wizard's single controller. It is made on the first call to Controller(), shared by every
 * page, holds RegParams, and forwards navigation and button-state requests to FWindow. Each
 * forwarding method does nothing while FWindow is null, so pages may call them before a window is
 * attached. ClearRegParams resets the registration parameters.
 */
#include "untController.h"

TController &Controller()
{
    // A function-local static: one instance, built on the first call.
    static TController controller;
    return controller;
}

void TController::Next()
{
    if (FWindow)
        FWindow->Next();
}

void TController::Prev()
{
    if (FWindow)
        FWindow->Prev();
}

void TController::Home()
{
    if (FWindow)
        FWindow->Home();
}

void TController::EnableNext(bool enable)
{
    if (FWindow)
        FWindow->EnableNext(enable);
}

void TController::EnablePrev(bool enable)
{
    if (FWindow)
        FWindow->EnablePrev(enable);
}

void TController::EnableHome(bool enable)
{
    if (FWindow)
        FWindow->EnableHome(enable);
}

void TController::EnableSettings(bool enable)
{
    if (FWindow)
        FWindow->EnableSettings(enable);
}

void TController::FocusNext()
{
    if (FWindow)
        FWindow->FocusNext();
}

TParamPage *TController::FindPageByClass(TParamPageClass pageClass) const
{
    // Returns null when no window is attached.
    return FWindow ? FWindow->FindPageByClass(pageClass) : nullptr;
}

void TController::ClearRegParams()
{
    TRegParams &p = RegParams;
    for (QString *text : {&p.INN, &p.RNM, &p.User, &p.Cashier, &p.Address, &p.AutomatNumber, &p.TaxOfficeURL,
                          &p.SenderEmail, &p.PayPlace, &p.OFDName, &p.OFDUrl, &p.OFDINN, &p.OFDServer, &p.CashierINN})
        text->clear();
    // NotChosen marks "no choice". TfmWorkMode shows it as cleared boxes and fills it from the
    // register. FFD is reset the same way.
    p.TaxSystem = p.Agent = p.WorkMode = p.WorkModeEx = NotChosen;
    p.ReasonCode = p.FFD = NotChosen;
    p.OFDPort = 0;
}
