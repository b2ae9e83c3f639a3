#pragma once

#include "fmuPaymentSums.h"

// "Доп. типы оплаты" for sums 5..16. Sum 16 comes from the edit named edtSumm17: the stored settings
// carry that name.
class TfmExPayments2 : public TfmPaymentSums
{
    Q_OBJECT

public:
    explicit TfmExPayments2(QWidget *parent = nullptr);
};
