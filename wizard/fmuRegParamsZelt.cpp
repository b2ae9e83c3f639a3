/*
 * Client-firm mode's second page. It asks for the cashier, the cashier's INN, the tax service
 * site, the sender's address, the format version and, for a re-registration on the same storage,
 * its reason. FormShow decides whether the reason is shown. Next checks the typed fields, writes
 * them into the controller's registration parameters and moves on to the page before
 * fiscalization.
 */
#include "fmuRegParamsZelt.h"

#include "Exceptions.h"
#include "NamedControls.h"
#include "RegParams.h"
#include "ZeltFile.h"
#include "fmuFiscalizationBefore.h"
#include "untController.h"
#include "untUtils.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// A combo box named for lookup by object name, filled with the given items in their order.
QComboBox *NamedList(const char *name, const QStringList &items, QWidget *parent)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(QLatin1String(name));
    combo->addItems(items);
    return combo;
}

} // namespace

TfmRegParamsZelt::TfmRegParamsZelt(QWidget *parent) : TParamPage(parent)
{
    setWindowTitle(QStringLiteral("Параметры регистрации (Zelt)"));
    edtCashierName = NamedEdit("edtCashierName", this);
    edtCashierPosition = NamedEdit("edtCashierPosition", this);
    edtCashierINN = NamedEdit("edtCashierINN", this);
    // Input is capped at 12 characters; its validity is checked only on Next.
    edtCashierINN->setMaxLength(12);
    edtFNSSite = NamedEdit("edtFNSSite", this);
    edtFNSSite->setText(TaxServiceSite);
    edtSenderEmail = NamedEdit("edtSenderEmail", this);
    edtSenderEmail->setText(ZeltSenderEmail);
    cbbFFD = NamedList("cbbFFD", {}, this);
    // Each version carries its own code: the list's order is not the codes' ("1.0" is the later 1.0).
    for (const auto &[name, code] : {std::pair{"1.0", FFD10New}, {"1.0 beta", FFD10Beta}, {"1.05", FFD105}, {"1.1", FFD11}})
        cbbFFD->addItem(QString::fromUtf8(name), code);
    // Item order sets the reason code: Next stores the index plus two, so the first item gives 2
    // and the third gives 4.
    cbbReasonCode = NamedList("cbbReasonCode", {QStringLiteral("Замена ОФД"), QStringLiteral("Изменение реквизитов"),
                                                QStringLiteral("Изменение настроек ККТ")}, this);
    lblReasonCode = new QLabel(QStringLiteral("Причина перерегистрации:"), this);
    lblReasonCode->setObjectName(QStringLiteral("lblReasonCode"));
    lblHint = new QLabel(QStringLiteral("Нажмите \"Далее\""), this);
    lblHint->setObjectName(QStringLiteral("lblHint"));

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("ФИО кассира:"), edtCashierName);
    form->addRow(QStringLiteral("Должность кассира:"), edtCashierPosition);
    form->addRow(QStringLiteral("ИНН кассира:"), edtCashierINN);
    form->addRow(QStringLiteral("Сайт ФНС:"), edtFNSSite);
    form->addRow(QStringLiteral("Адрес отправителя:"), edtSenderEmail);
    form->addRow(QStringLiteral("Версия ФФД:"), cbbFFD);
    form->addRow(lblReasonCode, cbbReasonCode);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 20);
    layout->addLayout(form);
    layout->addSpacing(16);
    layout->addWidget(lblHint);
    layout->addStretch();
}

void TfmRegParamsZelt::FormShow()
{
    const TRegParams &params = Controller().RegParams;
    // A reason is asked only for a re-registration that keeps its storage.
    const bool reason = !params.FirstTime && !params.NewFN;
    lblReasonCode->setVisible(reason);
    cbbReasonCode->setVisible(reason);
}

void TfmRegParamsZelt::Next()
{
    const QString name = edtCashierName->text();
    const QString position = edtCashierPosition->text();
    const QString cashierINN = edtCashierINN->text();
    if (name.isEmpty())
        throw Exception(QStringLiteral("Введите ФИО кассира!"));
    if (position.isEmpty())
        throw Exception(QStringLiteral("Введите должность кассира!"));
    // An empty INN is allowed and stored empty; only a typed one must pass IsValidINN.
    if (!cashierINN.isEmpty() && !IsValidINN(cashierINN))
        throw Exception(QStringLiteral("Некорректный ИНН кассира!"));
    TRegParams &params = Controller().RegParams;
    // Position first, then one space, then the name, all in a single field.
    params.Cashier = position + u' ' + name;
    params.CashierINN = cashierINN;
    params.TaxOfficeURL = edtFNSSite->text();
    params.SenderEmail = edtSenderEmail->text();
    // The code stored on the item, not its index: picking "1.05", the third item, stores FFD105.
    params.FFD = cbbFFD->currentData().toInt();
    // A re-registration with a new storage gets 1 whatever the hidden list shows. Every other
    // case, first registration included, takes the list's index plus two; for example "Изменение
    // реквизитов" at index 1 gives 3.
    params.ReasonCode = !params.FirstTime && params.NewFN ? 1 : cbbReasonCode->currentIndex() + 2;
    Controller().NextPageClass = PageClass<TfmFiscalizationBefore>();
}
