#pragma once

#include "untPages.h"

#include <QList>
#include <span>

class QCheckBox;
class QLineEdit;

// A check box of a mask page: the bit it stands for, its name and caption.
struct TMaskBit
{
    int Bit;
    const char *Name;
    const char *Caption;
};

// A page that edits one 4-byte bit-mask field of table 17, row 1: a box per bit it knows, the mask
// in decimal in a read-only field.
class TBitMaskPage : public TPage
{
    Q_OBJECT

public:
    TBitMaskPage(int field, const char *valueLabel, std::span<const TMaskBit> bits, QWidget *parent);

    // The bits of the checked boxes. A bit without a box is written as 0, even where the register
    // had it set: the register reserves some of them, and the page sends no bit the user cannot see.
    quint32 GetValue() const;
    // Shows the mask and sets the boxes from it without their handlers recomputing it.
    void SetValue(quint32 value);

    void btnReadValueClick();
    void btnWriteValueClick();

private:
    void ShowValue(quint32 value);

    int FField;
    QLineEdit *edtValue;
    // Listed, not found among the page's children: the layouts nest them.
    QList<QPair<int, QCheckBox *>> FBoxes;
};
