/*
 * A Zelt-mode wizard page that writes the register-parameters file. The user types a factory code
 * and an automat number and picks a fiscal-storage model. Next collects the register's serial,
 * description and model number, and then the storage serial, from the driver. It asks for a file
 * name built from these values and today's date, then saves the record. Cancelling the file dialog
 * keeps the wizard on this page, while saving moves it on to TfmOpenRegParamsZelt.
 */
#include "fmuKKTParamsZelt.h"

#include "Clock.h"
#include "TextFileDialog.h"
#include "ZeltFile.h"
#include "fmuOpenRegParamsZelt.h"
#include "untController.h"
#include "wizard/untDriver.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// Passed to ZeltFileName as the file kind.
constexpr int KKTParamsKind = 4;
// Indexed in step with the combo items in the constructor. Index 0 writes "1" even though the
// combo shows "1.0".
const char *const FNModels[] = {"1", "1.05", "1.1"};

} // namespace

TfmKKTParamsZelt::TfmKKTParamsZelt(QWidget *parent) : TParamPage(parent)
{
    setWindowTitle(QStringLiteral("Сохранить параметры ФР (Zelt)"));
    edtFactoryCode = new QLineEdit(this);
    edtFactoryCode->setObjectName(QStringLiteral("edtFactoryCode"));
    edtAutomatNumber = new QLineEdit(this);
    edtAutomatNumber->setObjectName(QStringLiteral("edtAutomatNumber"));
    cbbModelFN = new QComboBox(this);
    cbbModelFN->setObjectName(QStringLiteral("cbbModelFN"));
    cbbModelFN->addItems({QStringLiteral("1.0"), QStringLiteral("1.05"), QStringLiteral("1.1")});
    lblHint = new QLabel(QStringLiteral("Нажмите \"Далее\", чтобы сохранить параметры ФР"), this);
    lblHint->setObjectName(QStringLiteral("lblHint"));

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Код завода:"), edtFactoryCode);
    form->addRow(QStringLiteral("Номер автомата:"), edtAutomatNumber);
    form->addRow(QStringLiteral("Модель ФН:"), cbbModelFN);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 20);
    layout->addLayout(form);
    layout->addSpacing(16);
    layout->addWidget(lblHint);
    layout->addStretch();
}

void TfmKKTParamsZelt::Next()
{
    TTarvin &driver = GlobalDriver();
    TZeltKKTParamsRec rec;
    rec.FactoryCode = edtFactoryCode->text();
    rec.AutomatNumber = edtAutomatNumber->text();
    // The automat number is stored before any driver call, so it stays in RegParams even if a
    // later DriverCheck throws.
    Controller().RegParams.AutomatNumber = rec.AutomatNumber;
    // Each DriverCheck throws on failure, which ends Next with no file written and NextPageClass
    // unchanged.
    DriverCheck(driver.ReadSerialNumber());
    rec.KKTSerial = driver.SerialNumber();
    DriverCheck(driver.GetDeviceMetrics());
    rec.KKTModel = driver.UDescription();
    rec.KKTModelNumber = QString::number(driver.UModel());
    // SerialNumber() is read again after FNGetSerial, so it now gives the storage serial. The
    // register serial had to be copied out at 171 first.
    DriverCheck(driver.FNGetSerial());
    rec.FNSerial = driver.SerialNumber();
    Controller().RegParams.ZeltFactoryCode = edtFactoryCode->text();
    // qMax guards against currentIndex() being -1 when nothing is selected, falling back to the
    // first entry. For example, index 2 appends "1.1".
    rec.FNModel = QStringLiteral("ФН Шифровальное (криптографическое) средство защиты фискальных данных фискальный "
                                 "накопитель ФН-") + QString::fromUtf8(FNModels[qMax(0, cbbModelFN->currentIndex())]);
    // The default name is built from the register serial, the current date and the factory code.
    const QString fileName =
        ChooseTextFileToSave(this, ZeltFileName(KKTParamsKind, rec.KKTSerial, Now().date(), rec.FactoryCode));
    // Cancelled: the wizard stays here, the register already asked.
    if (fileName.isEmpty()) {
        // The page is set as its own next page so the switch keeps this page shown.
        Controller().NextPageClass = PageClass<TfmKKTParamsZelt>();
        return;
    }
    SaveKKTParamsFile(rec, fileName);
    Controller().NextPageClass = PageClass<TfmOpenRegParamsZelt>();
}
