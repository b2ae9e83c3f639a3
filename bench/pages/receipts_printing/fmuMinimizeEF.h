#pragma once

#include "BitMaskPage.h"

// "Минимизация ЭФ" of the group "Параметры устройства": the tags the register leaves out of its
// electronic documents, field 28 of table 17.
class TfmMinimizeEF : public TBitMaskPage
{
    Q_OBJECT

public:
    explicit TfmMinimizeEF(QWidget *parent = nullptr);
};
