/*
 * Page that prints the report on the current state of settlements when Next is pressed and returns
 * the wizard to the operation choice.
 */
#include "fmuCalculationStateReport.h"

#include "MessageBoxes.h"
#include "fmuSelectWorkType.h"
#include "untController.h"
#include "wizard/untDriver.h"

#include <QLabel>
#include <QVBoxLayout>

TfmCalculationStateReport::TfmCalculationStateReport(QWidget *parent) : TParamPage(parent)
{
    setWindowTitle(QStringLiteral("Отчет о текущем состоянии расчетов"));
    lblHint = new QLabel(QStringLiteral("Нажмите \"Далее\" чтобы распечатать отчет о состоянии расчетов"), this);
    lblHint->setObjectName(QStringLiteral("lblHint"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 20);
    layout->addWidget(lblHint);
    layout->addStretch();
}

void TfmCalculationStateReport::Next()
{
    // Chosen before printing, so NextPageClass already names the operation choice even when
    // DriverCheck throws.
    Controller().NextPageClass = PageClass<TfmSelectWorkType>();
    // Left connected: the operation choice disconnects when it is shown.
    DriverCheck(GlobalDriver().FNBuildCalculationStateReport());
    // Shown only after DriverCheck has returned without throwing, that is, once the register
    // accepted the report.
    MessageBoxes().ShowInformation(this, QStringLiteral("Отчет успешно распечатан"), ApplicationTitle());
}
