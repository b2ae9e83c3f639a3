/*
 * One button restarts the register through the driver's RebootKKT; RunAction runs the call and
 * nothing checks its result.
 */
#include "fmuReboot.h"

#include "PageLayout.h"
#include "bench/core/untDriver.h"

TfmReboot::TfmReboot(QWidget *parent) : TPage(parent)
{
    TPageLayout layout(this);
    using P = TfmReboot;
    layout.Panel().Buttons<P>(this, {{"btnReboot", "Перезагрузить ККТ", "RebootKKT", &P::btnRebootClick}});
}

void TfmReboot::btnRebootClick()
{
    RunAction(this, [] { Driver().RebootKKT(); });
}
