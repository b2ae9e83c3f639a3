/*
 * Client-firm mode's first step. On Next it asks for the client's file and loads it into the
 * controller's registration parameters. It then adds the storage's and the register's serial
 * numbers, read from the connected register.
 */
#include "fmuOpenRegParamsZelt.h"

#include "TextFileDialog.h"
#include "ZeltFile.h"
#include "fmuRegParamsZelt.h"
#include "untController.h"
#include "wizard/untDriver.h"

#include <QLabel>
#include <QVBoxLayout>

TfmOpenRegParamsZelt::TfmOpenRegParamsZelt(QWidget *parent) : TParamPage(parent)
{
    setWindowTitle(QStringLiteral("Открыть файл с парметрами (Zelt)"));
    lblHint = new QLabel(QStringLiteral("Нажмите \"Далее\", чтобы выбрать файл с параметрами регистрации"), this);
    lblHint->setObjectName(QStringLiteral("lblHint"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 20);
    layout->addWidget(lblHint);
    layout->addStretch();
}

void TfmOpenRegParamsZelt::Next()
{
    const QString fileName = ChooseTextFileToOpen(this);
    // A cancelled dialog points the wizard back at this same page, so Next only shows the dialog
    // again.
    if (fileName.isEmpty()) {
        Controller().NextPageClass = PageClass<TfmOpenRegParamsZelt>();
        return;
    }
    TRegParams &params = Controller().RegParams;
    LoadFromZeltFile(params, fileName);
    TTarvin &driver = GlobalDriver();
    DriverCheck(driver.FNGetSerial());
    // The driver keeps one serial-number value, so the storage's is copied before the register's
    // read replaces it.
    params.FNSerial = driver.SerialNumber();
    DriverCheck(driver.ReadSerialNumber());
    params.KKTSerial = driver.SerialNumber();
    Controller().NextPageClass = PageClass<TfmRegParamsZelt>();
}
