#pragma once

#include "BitMaskPage.h"

// "Печать реквизитов" of the group "Параметры устройства": which receipt attributes the register
// prints, field 12 of table 17.
class TfmPrintCheckAttributeParams : public TBitMaskPage
{
    Q_OBJECT

public:
    explicit TfmPrintCheckAttributeParams(QWidget *parent = nullptr);
};
