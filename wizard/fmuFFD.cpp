/*
 * Picks the fiscal data format the registration will use. FormShow preselects the version the
 * register reports, falling back to the first entry. Next warns when 1.2 is chosen on firmware
 * that may not know it, unless the model or the table layout parameter skips the check. It then
 * stores the chosen code in the registration parameters and leads to the OFD parameters page.
 */
#include "fmuFFD.h"

#include "Exceptions.h"
#include "MessageBoxes.h"
#include "fmuOFDParams.h"
#include "untController.h"
#include "wizard/untDriver.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// A model that works in format 1.2 whatever its firmware.
constexpr int Model152 = 152;

// Firmware that knows format 1.2: every "D" version, and three older ones.
bool FirmwareKnowsFFD12(const QString &version)
{
    // For example "D.1" passes by its first letter and "C.4" by exact match, while "C.5" does not.
    return version.startsWith(u'D') || version == QLatin1String("C.4") || version == QLatin1String("C.3")
           || version == QLatin1String("E.3");
}

} // namespace

TfmFFD::TfmFFD(QWidget *parent) : TParamPage(parent)
{
    setWindowTitle(QStringLiteral("Версия ФФД"));
    cbbFFD = new QComboBox(this);
    cbbFFD->setObjectName(QStringLiteral("cbbFFD"));
    // Each item's data is the code Next stores unchanged: 2 for 1.05, FFD12 for 1.2.
    cbbFFD->addItem(QStringLiteral("ФФД 1.05"), 2);
    cbbFFD->addItem(QStringLiteral("ФФД 1.2"), FFD12);
    lblHint = new QLabel(QStringLiteral("Укажите нужные параметры и нажмите \"Далее\""), this);
    lblHint->setObjectName(QStringLiteral("lblHint"));
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Версия ФФД:"), cbbFFD);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 20);
    layout->addLayout(form);
    layout->addSpacing(16);
    layout->addWidget(lblHint);
    layout->addStretch();
}

void TfmFFD::FormShow()
{
    const int index = cbbFFD->findData(ReadFFDVersion());
    // findData gives -1 for a version not in the list, and qMax turns that into the first entry.
    cbbFFD->setCurrentIndex(qMax(0, index));
}

void TfmFFD::Next()
{
    const int code = cbbFFD->currentData().toInt();
    TTarvin &driver = GlobalDriver();
    DriverCheck(driver.GetDeviceMetrics());
    // Model 152, or a true ReadTableLayoutParam, skips the firmware check entirely.
    if (driver.UModel() != Model152 && !ReadTableLayoutParam()) {
        DriverCheck(driver.GetECRStatus());
        if (code == FFD12 && !FirmwareKnowsFFD12(driver.ECRSoftVersion())
            && !MessageBoxes().ConfirmWarning(this, QStringLiteral("Установленная в ККТ версия прошивки\nскорее всего "
                                                                   "несовместима ФФД 1.2\nВы уверены, что хотите продолжить?"),
                                              QStringLiteral("Внимание!")))
            throw EAbort();
    }
    Controller().RegParams.FFD = code;
    Controller().NextPageClass = PageClass<TfmOFDParams>();
}
