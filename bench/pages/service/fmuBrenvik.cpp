#include "fmuBrenvik.h"

#include "PageLayout.h"
#include "bench/core/untDriver.h"

#include <QLineEdit>
#include <QSpinBox>
#include <limits>

TfmBrenvik::TfmBrenvik(QWidget *parent) : TPage(parent)
{
    TPageLayout layout(this);
    TControlColumn &panel = layout.Panel();
    edtErrorCode = panel.Spin({"edtErrorCode", "Код ошибки:", 0, std::numeric_limits<int>::max(), 0});
    edtErrorDescription = panel.Edit({"edtErrorDescription", "Описание:"});
    edtErrorDescription->setReadOnly(true);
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
