#pragma once

#include "OleTypes.h"
#include "ReportPage.h"

#include <array>

class QComboBox;

// "Необнуляемые суммы" of the group "Параметры устройства": the fiscal storage's totals that no
// shift closing clears, in all and per receipt type.
class TfmNonClearableSumm : public TReportPage
{
    Q_OBJECT

public:
    explicit TfmNonClearableSumm(QWidget *parent = nullptr);

    void btnFNGetNonClearableSummClick();
    void btnFNGetNonClearableSummExClick();
    void btnReadAllNonClearableSummClick();

private:
    QComboBox *cbCheckType;
};

// Summ1 to Summ16 of one receipt type.
using TNonClearableSumms = std::array<Currency, 16>;

// The sums of one receipt type under their heading: a correction's (type 5) four, any other type's
// sixteen and their total.
void AddNonClearableSummsEx(TMemoLines &lines, int checkType, const TNonClearableSumms &summs);
// The receipt type in that heading: 1 "прихода" to 5 "коррекции", any other number empty.
QString CheckTypeToStr(int checkType);
