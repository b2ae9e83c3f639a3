/*
 * Builds a page that sends document attributes to the driver's PrintAttribute. It sends either one
 * chosen number with the memo's text, or every number from 0 to LastAttribute with a single space.
 * Both handlers set AttributeNumber and AttributeValue before each call.
 */
#include "fmuPrintAttribute.h"

#include "bench/core/untDriver.h"

#include <QPlainTextEdit>
#include <QSpinBox>

namespace {

// Top of the attribute number range, shared by the spin edit and the print-all loop: 256 numbers,
// 0 to 255.
constexpr int LastAttribute = 255;

} // namespace

TfmPrintAttribute::TfmPrintAttribute(QWidget *parent) : TPage(parent), FLayout(this)
{
    memAttribute = new QPlainTextEdit(QStringLiteral("test1"));
    memAttribute->setObjectName(QStringLiteral("memAttribute"));
    FLayout.AddWide(memAttribute);
    TControlColumn &panel = FLayout.Panel();
    seAttributeNumber = panel.Spin({"seAttributeNumber", "Номер реквизита, 0..255:", 0, LastAttribute, 1});
    using P = TfmPrintAttribute;
    panel.Buttons<P>(this, {
        {"btnPrintAttribute", "Печать реквизита", "PrintAttribute", &P::btnPrintAttributeClick},
        {"btnPrintAttributes", "Печать реквизитов", "PrintAttribute", &P::btnPrintAttributesClick},
    });
}

void TfmPrintAttribute::btnPrintAttributeClick()
{
    RunAction(this, [&] {
        TDriver &d = Driver();
        d.AttributeNumber = seAttributeNumber->value();
        d.AttributeValue = memAttribute->toPlainText();
        d.PrintAttribute();
    });
}

// Every number is tried whatever the register answers: the paper shows which ones it takes.
void TfmPrintAttribute::btnPrintAttributesClick()
{
    RunAction(this, [&] {
        TDriver &d = Driver();
        for (int number = 0; number <= LastAttribute; ++number) {
            d.AttributeNumber = number;
            // The same one-space value goes with every number, so only the number changes from one
            // call to the next.
            d.AttributeValue = QStringLiteral(" ");
            d.PrintAttribute();
        }
    });
}
