/*
 * Page that takes the cashier's name and post before the storage archive is closed, writes it into
 * the register and sends the wizard on to TfmCloseFN.
 */
#include "fmuBeforeCloseFN.h"

#include "Exceptions.h"
#include "fmuCloseFN.h"
#include "untController.h"
#include "wizard/untDriver.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

TfmBeforeCloseFN::TfmBeforeCloseFN(QWidget *parent) : TParamPage(parent)
{
    setWindowTitle(QStringLiteral("Закрытие архива ФН"));
    lblHint = new QLabel(QStringLiteral("Введите имя и должность кассира и нажмите \"Далее\", \nчтобы закрыть архив ФН"), this);
    lblHint->setObjectName(QStringLiteral("lblHint"));
    edtCashier = new QLineEdit(this);
    edtCashier->setObjectName(QStringLiteral("edtCashier"));
    // The register field is shorter than this limit, which Next handles through DriverFittingText.
    edtCashier->setMaxLength(64);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Имя и должность кассира:"), edtCashier);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 20);
    layout->addWidget(lblHint);
    layout->addSpacing(12);
    layout->addLayout(form);
    layout->addStretch();
}

void TfmBeforeCloseFN::Next()
{
    const QString cashier = edtCashier->text();
    // An empty name throws before anything is written, so nothing reaches the register.
    if (cashier.isEmpty())
        throw Exception(QStringLiteral("Введите имя и должность кассира"));
    // The cashier of the closing report: the register prints the name it keeps for operator 30, in a
    // field shorter than the edit takes.
    DriverWriteTableStr(2, 30, 2, DriverFittingText(cashier, 2, 30, 2, QStringLiteral("Имя и должность кассира")));
    // Set only once the write has returned: a failing DriverFittingText or DriverWriteTableStr
    // throws first, and the next page stays unchanged.
    Controller().NextPageClass = PageClass<TfmCloseFN>();
}
