#include "fmuCalculationStateReport.h"

TfmCalculationStateReport::TfmCalculationStateReport(QWidget *parent) : TParamPage(parent)
{
    setWindowTitle(QStringLiteral("Отчет о текущем состоянии расчетов"));
}
