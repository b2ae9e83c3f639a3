/*
 * Chooses how the wizard reaches the register: a serial port search or typed TCP settings. It also
 * takes the system administrator's password, which the driver then uses for every command.
 */
#include "fmuSelectPortType.h"

#include "ChoiceList.h"
#include "SysUtils.h"
#include "fmuSearchDevice.h"
#include "fmuTCPParams.h"
#include "untController.h"
#include "wizard/untDriver.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace {

constexpr int PortListTop = 30;
constexpr int RowGap = 20;
constexpr int LabelGap = 10;

} // namespace

TfmSelectPortType::TfmSelectPortType(QWidget *parent) : TParamPage(parent)
{
    setWindowTitle(QStringLiteral("Выберите тип подключения к ККТ"));

    listBox = new TChoiceList(this);
    listBox->SetItems({QStringLiteral("COM-порт"), QStringLiteral("TCP (Ethernet, WiFi, RNDIS)")});

    lbl1 = new QLabel(QStringLiteral("Пароль системного администратора:"), this);
    lbl1->setObjectName(QStringLiteral("lbl1"));
    edtSysAdminPassword = new QLineEdit(this);
    edtSysAdminPassword->setObjectName(QStringLiteral("edtSysAdminPassword"));
    // Only digits can be typed, and empty text is accepted too.
    edtSysAdminPassword->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), edtSysAdminPassword));
    lbl1->setBuddy(edtSysAdminPassword);

    // The password row starts at the list's left edge, the edit 10 pixels past the label.
    edtSysAdminPassword->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto *password = new QHBoxLayout;
    password->setSpacing(LabelGap);
    password->addWidget(lbl1);
    password->addWidget(edtSysAdminPassword);
    password->addStretch();
    LayOutChoicePage(this, listBox, PortListTop, RowGap, nullptr, password);
}

void TfmSelectPortType::FormShow()
{
    listBox->setCurrentRow(0);
    listBox->setFocus();
    // Shows the password the driver holds now, so leaving the page unchanged keeps it.
    edtSysAdminPassword->setText(QString::number(GlobalDriver().SysAdminPassword()));
}

void TfmSelectPortType::Next()
{
    TTarvin &driver = GlobalDriver();
    // Stored first, then read back into Password, so both driver values hold the same number.
    driver.SysAdminPassword = StrToInt(edtSysAdminPassword->text());
    // Every later command of the wizard goes with the system administrator's password.
    driver.Password = driver.SysAdminPassword();
    // The second row goes to the TCP page; the first row, or no row, goes to the serial search.
    if (listBox->currentRow() == 1)
        Controller().NextPageClass = PageClass<TfmTCPParams>();
    else
        Controller().NextPageClass = PageClass<TfmSearchDevice>();
}

void TfmSelectPortType::mouseDoubleClickEvent(QMouseEvent *event)
{
    TParamPage::mouseDoubleClickEvent(event);
    // A double click on the page itself moves on as Next would, after the base handling.
    Controller().Next();
}
