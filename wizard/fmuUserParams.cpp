/*
 * Collects the organisation, operator, settlement address and place, sender e-mail and cashier INN
 * for the registration parameters held in the Controller. FormShow fills most edits from
 * Controller().RegParams. For the first four it passes each stored value to Either together with a
 * read of the register's table, all inside one DisconnectAfter. Next runs CheckFields, which
 * throws at the first field it rejects. Only after that does Next copy all six edits back into
 * RegParams and point the wizard to the INN page.
 */
#include "fmuUserParams.h"

#include "Exceptions.h"
#include "MessageBoxes.h"
#include "NamedControls.h"
#include "fmuINN.h"
#include "untController.h"
#include "untUtils.h"
#include "wizard/untDriver.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

TfmUserParams::TfmUserParams(QWidget *parent) : TParamPage(parent)
{
    setWindowTitle(QStringLiteral("Настройки места установки ККТ"));
    edtUser = NamedEdit("edtUser", 0, this);
    edtOperator = NamedEdit("edtOperator", 0, this);
    edtAddress = NamedEdit("edtAddress", 0, this);
    edtPaymentPlace = NamedEdit("edtPaymentPlace", 256, this);
    edtSenderEmail = NamedEdit("edtSenderEmail", 64, this);
    edtCashierINN = NamedEdit("edtCashierINN", 64, this);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Наименование организации:"), edtUser);
    form->addRow(QStringLiteral("Имя оператора:"), edtOperator);
    form->addRow(QStringLiteral("Адрес расчетов:"), edtAddress);
    form->addRow(QStringLiteral("Место расчетов:"), edtPaymentPlace);
    form->addRow(QStringLiteral("E-mail отправителя:"), edtSenderEmail);
    form->addRow(QStringLiteral("ИНН кассира*:"), edtCashierINN);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 20);
    layout->addLayout(form);
    layout->addSpacing(12);
    layout->addWidget(new QLabel(QStringLiteral("Укажите нужные настройки и нажмите  \"Далее\""), this));
    layout->addWidget(new QLabel(QStringLiteral("* Если нет необходимости передавать ИНН кассира, поле можно оставить пустым"), this));
    layout->addStretch();
}

void TfmUserParams::FormShow()
{
    const TRegParams &p = Controller().RegParams;
    // The lambda holds p by reference, which stays valid because RegParams belongs to the static
    // Controller. DisconnectAfter closes the link the table reads open.
    DisconnectAfter([&] {
        edtUser->setText(Either(p.User, [] { return DriverReadTableStr(18, 1, 7); }));
        edtOperator->setText(Either(p.Cashier, [] { return DriverReadTableStr(18, 1, 8); }));
        edtAddress->setText(Either(p.Address, [] { return DriverReadTableStr(18, 1, 9); }));
        edtPaymentPlace->setText(Either(p.PayPlace, [] { return DriverReadTableStrDef(18, 1, 14); }));
        // SenderEmail has no table read. The cashier INN is not filled here at all, so its edit
        // keeps the text from an earlier visit to this page.
        edtSenderEmail->setText(p.SenderEmail);
    });
}

void TfmUserParams::CheckFields()
{
    // The organisation and operator are checked first and always, whatever the format.
    CheckRequiredField(edtUser->text(), QStringLiteral("Наименование организации"));
    CheckRequiredField(edtOperator->text(), QStringLiteral("Имя оператора"));
    // A register without a fixed place (a courier's) may leave both empty.
    const bool noPlace = edtAddress->text().isEmpty() && edtPaymentPlace->text().isEmpty();
    if (!noPlace)
        CheckRequiredField(edtAddress->text(), QStringLiteral("Адрес организации"), edtAddress);
    if (Controller().RegParams.FFD >= FFD105) {
        // If the user declines, CheckRequiredField is called on an empty string under the place's
        // caption, so the place is reported as missing. If the user agrees, an empty place is let
        // through.
        if (!noPlace && edtPaymentPlace->text().isEmpty()
            && !MessageBoxes().ConfirmWarningDefaultOk(this, QStringLiteral("Не введено место расчета\nПродолжить?\n"),
                                                       QStringLiteral("Внимание")))
            CheckRequiredField(QString(), QStringLiteral("Место расчетов"));
        // From FFD 1.05 on, the e-mail is required first and then its format is checked.
        CheckRequiredField(edtSenderEmail->text(), QStringLiteral("E-mail отправителя"));
        if (!IsValidEmail(edtSenderEmail->text()))
            throw Exception(QStringLiteral("Введен некорректный E-mail отправителя"));
    }
    // The INN is optional: an empty text skips validation entirely.
    if (!edtCashierINN->text().isEmpty() && !IsValidINN(edtCashierINN->text()))
        throw Exception(QStringLiteral("Введен невалидный \"ИНН кассира\" !"));
}

void TfmUserParams::Next()
{
    // Validation comes before any assignment, so a rejected page leaves RegParams as it was.
    CheckFields();
    TRegParams &p = Controller().RegParams;
    p.User = edtUser->text();
    p.Cashier = edtOperator->text();
    p.Address = edtAddress->text();
    p.PayPlace = edtPaymentPlace->text();
    p.SenderEmail = edtSenderEmail->text();
    p.CashierINN = edtCashierINN->text();
    GlobalDriver().Disconnect();
    Controller().NextPageClass = PageClass<TfmINN>();
}
