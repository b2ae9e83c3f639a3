/*
 * A wizard page that collects the INN and the RNM as digit-only text. FormShow resets both edits
 * and sets the INN length limit from Controller().Yur. When this is not the first registration, it
 * loads the values the register already holds. It locks both edits and shows the warning label
 * when neither FirstTime nor NewFN is set. Next validates the INN, requires an RNM, and reads the
 * register's serial number so the RNM can be checked against the INN and serial. It stores both
 * texts in RegParams and sends the wizard to TfmWorkMode.
 */
#include "fmuINN.h"

#include "Exceptions.h"
#include "MessageBoxes.h"
#include "RNMUtil.h"
#include "fmuWorkMode.h"
#include "untController.h"
#include "untUtils.h"
#include "wizard/untDriver.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

QLineEdit *DigitsEdit(const char *name, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    // The pattern accepts only digits but also accepts an empty text, so an empty field is refused
    // in Next, not here. The validator is parented to the edit and is freed with it.
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), edit));
    return edit;
}

} // namespace

TfmINN::TfmINN(QWidget *parent) : TParamPage(parent)
{
    setWindowTitle(QStringLiteral("Введите ИНН и РНМ ККТ"));
    edtINN = DigitsEdit("edtINN", this);
    edtRNM = DigitsEdit("edtRNM", this);
    // The INN limit is not set here because it depends on Controller().Yur, which FormShow reads
    // on every show.
    edtRNM->setMaxLength(20);
    lblInfo = new QLabel(QStringLiteral("Внимание! Менять ИНН и РНМ при перерегистрации без замены ФН нельзя!"), this);
    lblInfo->setObjectName(QStringLiteral("lblInfo"));
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("ИНН:"), edtINN);
    form->addRow(QStringLiteral("РНМ:"), edtRNM);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 20);
    layout->addLayout(form);
    layout->addSpacing(12);
    layout->addWidget(lblInfo);
    layout->addWidget(new QLabel(QStringLiteral("Нажмите \"Далее\" для продолжения"), this));
    layout->addStretch();
}

void TfmINN::FormShow()
{
    const TRegParams &p = Controller().RegParams;
    // Without a new storage the registration's INN and number stay as registered.
    const bool keep = !p.FirstTime && !p.NewFN;
    lblInfo->setVisible(keep);
    edtINN->setEnabled(!keep);
    edtRNM->setEnabled(!keep);
    // Clearing first means a value left from an earlier visit does not survive on a first
    // registration, where nothing is read back.
    edtINN->clear();
    edtRNM->clear();
    // With Yur set, the limit is 10 characters, so a 12-digit paste stops after 10. Without Yur,
    // the limit is 12.
    edtINN->setMaxLength(Controller().Yur ? 10 : 12);
    if (!p.FirstTime)
        DisconnectAfter([this] {
            // Surrounding whitespace is trimmed so the stored values fit the digit-only validator
            // and the length limit.
            edtINN->setText(DriverReadTableStr(18, 1, 2).trimmed());
            edtRNM->setText(DriverReadTableStr(18, 1, 3).trimmed());
        });
    if (edtINN->isEnabled()) {
        edtINN->setFocus();
        // setText leaves the cursor at the end, so it is moved back to the start.
        edtINN->setCursorPosition(0);
    }
}

void TfmINN::Next()
{
    // Any throw here leaves RegParams and NextPageClass untouched, so the wizard stays on this
    // page.
    if (!IsValidINN(edtINN->text()))
        throw Exception(QStringLiteral("Введен некорректный ИНН!"));
    if (edtRNM->text().isEmpty())
        throw Exception(QStringLiteral("Введите РНМ!"));
    QString serial;
    // DriverCheck throws on a driver error, which ends Next before anything is stored.
    DisconnectAfter([&] {
        DriverCheck(GlobalDriver().ReadSerialNumber());
        serial = GlobalDriver().SerialNumber();
    });
    // A failed RNM check only asks the user. Declining throws EAbort, and accepting keeps the RNM
    // as typed.
    if (!CheckRNM(edtRNM->text().trimmed(), edtINN->text().trimmed(), serial.trimmed())
        && !MessageBoxes().ConfirmWarning(this, QStringLiteral("Введен некорректный РНМ для данной ККТ\nВсе равно продолжить?"),
                                          QStringLiteral("Внимание!")))
        throw EAbort();
    // The texts are stored as typed, not trimmed.
    Controller().RegParams.INN = edtINN->text();
    Controller().RegParams.RNM = edtRNM->text();
    Controller().NextPageClass = PageClass<TfmWorkMode>();
}
