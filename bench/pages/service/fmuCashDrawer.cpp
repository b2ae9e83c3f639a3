/*
 * A page that sends the chosen drawer number to the driver and asks it to open that drawer.
 */
#include "fmuCashDrawer.h"

#include "PageLayout.h"
#include "bench/core/untDriver.h"

#include <QSpinBox>

TfmCashDrawer::TfmCashDrawer(QWidget *parent) : TPage(parent)
{
    TPageLayout layout(this);
    TControlColumn &panel = layout.Panel();
    // The register judges the number: the spin edit lets any through.
    seDrawer = panel.Spin({"seDrawer", "Номер денежного ящика:", 0, 255, 0});
    using P = TfmCashDrawer;
    panel.Buttons<P>(this, {{"btnOpenDrawer", "Открыть денежный ящик", "OpenDrawer", &P::btnOpenDrawerClick}});
}

void TfmCashDrawer::btnOpenDrawerClick()
{
    RunAction(this, [&] {
        TDriver &d = Driver();
        // The number is set just before OpenDrawer on each click, so the driver always uses the
        // spin box's current value.
        d.DrawerNumber = seDrawer->value();
        d.OpenDrawer();
    });
}
