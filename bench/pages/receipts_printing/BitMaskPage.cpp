/*
 * Builds a mask page from its list of bits: a check box for each bit, tied to the read-only
 * decimal field, and two buttons. The buttons read and write the page's field of table 17, row 1
 * through the driver inside RunAction.
 */
#include "BitMaskPage.h"

#include "PageLayout.h"
#include "bench/core/untDriver.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QSignalBlocker>

namespace {

constexpr int MaskTable = 17;
constexpr int MaskRow = 1;

} // namespace

TBitMaskPage::TBitMaskPage(int field, const char *valueLabel, std::span<const TMaskBit> bits, QWidget *parent)
    : TPage(parent), FField(field)
{
    TPageLayout layout(this);
    TControlColumn &panel = layout.Panel();
    edtValue = panel.Edit({"edtValue", valueLabel, "0"});
    edtValue->setReadOnly(true);
    for (const TMaskBit &bit : bits) {
        QCheckBox *box = panel.Check({bit.Name, bit.Caption});
        // Any change, not only a click: boxes loaded from the stored settings must show in the value too.
        connect(box, &QCheckBox::toggled, this, [this] { ShowValue(GetValue()); });
        FBoxes.append({bit.Bit, box});
    }
    using P = TBitMaskPage;
    panel.Buttons<P>(this, {
        {"btnReadValue", "Прочитать", "ReadTable", &P::btnReadValueClick},
        {"btnWriteValue", "Записать", "WriteTable", &P::btnWriteValueClick},
    });
}

quint32 TBitMaskPage::GetValue() const
{
    quint32 value = 0;
    for (const auto &[bit, box] : FBoxes)
        if (box->isChecked())
            value |= quint32(1) << bit;
    return value;
}

void TBitMaskPage::SetValue(quint32 value)
{
    ShowValue(value);
    for (const auto &[bit, box] : FBoxes) {
        // Without the blocker, each setChecked would fire toggled and show a mask built from
        // half-updated boxes. The field already shows the full value.
        const QSignalBlocker blocker(box);
        box->setChecked(value & (quint32(1) << bit));
    }
}

void TBitMaskPage::ShowValue(quint32 value)
{
    edtValue->setText(QString::number(value));
}

void TBitMaskPage::btnReadValueClick()
{
    RunAction(this, [&] { SetValue(quint32(Driver().ReadTableInt(MaskTable, MaskRow, FField))); });
}

void TBitMaskPage::btnWriteValueClick()
{
    // The mask goes out as int. A value with bit 31 set turns negative but keeps the same 32 bits.
    RunAction(this, [&] { Driver().WriteTableInt(MaskTable, MaskRow, FField, int(GetValue())); });
}
