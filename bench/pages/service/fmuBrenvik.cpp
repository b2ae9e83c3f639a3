#include "fmuBrenvik.h"

#include "PageLayout.h"
#include "bench/core/untDriver.h"

#include <QLabel>
#include <QSpinBox>
#include <limits>

TfmBrenvik::TfmBrenvik(QWidget *parent) : TPage(parent)
{
    TPageLayout layout(this);
    // A description is a whole sentence: the panel takes the page's width.
    layout.WidenPanel(1);
    TControlColumn &panel = layout.Panel();
    edtErrorCode = panel.Spin({"edtErrorCode", "Код ошибки:", 0, std::numeric_limits<int>::max(), 0});
    // A description is a sentence: its field wraps it whole under any font.
    edtErrorDescription = panel.TextField("edtErrorDescription", "Описание:");
    using P = TfmBrenvik;
    // The button's name is the one the page has always had, drawer or not.
    panel.Buttons<P>(this, {{"btnOpenDrawer", "Получить описание ошибки", "ReadErrorDescription", &P::btnOpenDrawerClick}});
}

// A failure keeps the description shown; the info panel has the code.
void TfmBrenvik::btnOpenDrawerClick()
{
    RunAction(this, [&] {
        TDriver &d = Driver();
        d.ErrorCode = edtErrorCode->value();
        if (d.ReadErrorDescription() == 0)
            edtErrorDescription->setText(d.ErrorDescription());
    });
}
