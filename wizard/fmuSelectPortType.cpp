#include "fmuSelectPortType.h"

#include "ChoiceList.h"
#include "SysUtils.h"
#include "fmuSearchDevice.h"
#include "fmuTCPParams.h"
#include "untController.h"
#include "wizard/untDriver.h"

#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace {

constexpr int PortListTop = 30;
constexpr int RowGap = 20;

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
    edtSysAdminPassword->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), edtSysAdminPassword));
    lbl1->setBuddy(edtSysAdminPassword);

    lbl1->resize(lbl1->sizeHint());
    edtSysAdminPassword->resize(edtSysAdminPassword->sizeHint().expandedTo(QSize(100, 0)));
    setMinimumHeight(PortListTop + listBox->height() + 2 * RowGap + edtSysAdminPassword->height());

}

void TfmSelectPortType::FormShow()
{
    listBox->setCurrentRow(0);
    listBox->setFocus();
    edtSysAdminPassword->setText(QString::number(GlobalDriver().SysAdminPassword()));
}

void TfmSelectPortType::Next()
{
    TTarvin &driver = GlobalDriver();
    driver.SysAdminPassword = StrToInt(edtSysAdminPassword->text());
    // Every later command of the wizard goes with the system administrator's password.
    driver.Password = driver.SysAdminPassword();
    if (listBox->currentRow() == 1)
        Controller().NextPageClass = PageClass<TfmTCPParams>();
    else
        Controller().NextPageClass = PageClass<TfmSearchDevice>();
}

void TfmSelectPortType::resizeEvent(QResizeEvent *event)
{
    TParamPage::resizeEvent(event);
    // The list stands centred; the password row starts at its left edge, the edit 10 pixels past the label.
    listBox->CenterIn(width(), PortListTop);
    const int left = listBox->x();
    const int rowTop = listBox->geometry().bottom() + RowGap;
    const int rowHeight = qMax(lbl1->height(), edtSysAdminPassword->height());
    lbl1->move(left, rowTop + (rowHeight - lbl1->height()) / 2);
    edtSysAdminPassword->move(lbl1->geometry().right() + 1 + 10, rowTop + (rowHeight - edtSysAdminPassword->height()) / 2);
}

void TfmSelectPortType::mouseDoubleClickEvent(QMouseEvent *event)
{
    TParamPage::mouseDoubleClickEvent(event);
    Controller().Next();
}
