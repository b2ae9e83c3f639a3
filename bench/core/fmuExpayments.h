#pragma once

#include "fmuPaymentSums.h"

// "Доп. типы оплаты": sums 3..13.
class TfmExPayments : public TfmPaymentSums
{
    Q_OBJECT

public:
    explicit TfmExPayments(QWidget *parent = nullptr);
};
