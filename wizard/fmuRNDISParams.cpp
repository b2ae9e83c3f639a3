/*
 * RNDIS settings page. It shows the register's stored address, gateway, mask, DNS and TCP port. On
 * Next it writes the typed address, gateway, mask and port into the register's tables, then sends
 * the wizard to the RNDIS link check with that address and port. Each batch of reads or writes
 * runs through DisconnectAfter.
 */
#include "fmuRNDISParams.h"

#include "IPAddressEdit.h"
#include "MessageBoxes.h"
#include "fmuCheckRNDIS.h"
#include "untController.h"
#include "wizard/untDriver.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

TfmRNDISParams::TfmRNDISParams(QWidget *parent) : TParamPage(parent), FFields(this, TLinkFields::TDNS::Shown)
{
    setWindowTitle(QStringLiteral("Настройки подключения RNDIS"));

    auto *hint = new QLabel(
        QStringLiteral("Введите настройки сети, подключите ККТ к ПК при помощи USB кабеля и нажмите \"Далее\""), this);
    hint->setWordWrap(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 16, 24, 16);
    layout->addLayout(FFields.Form());
    layout->addSpacing(12);
    layout->addWidget(hint);
    layout->addStretch();
}

void TfmRNDISParams::FormShow()
{
    // The fields are filled from the register's tables 16 and 21; the DNS field is read here
    // although Next does not write it back.
    DisconnectAfter([this] {
        FFields.ipStatic->SetAddress(ReadOctets(16, 3));
        FFields.ipGateway->SetAddress(ReadOctets(16, 7));
        FFields.ipMask->SetAddress(ReadOctets(16, 11));
        FFields.ipDNS->SetAddress(ReadOctets(16, 15));
        FFields.edtTCPPort->setText(QString::number(DriverReadTableInt(21, 1, 4)));
    });
    FFields.ipStatic->setFocus();
}

void TfmRNDISParams::Next()
{
    // Read before the first write: a half-typed address or a port the register would refuse leaves the
    // register's settings untouched.
    const TLinkFields::TStatic typed = FFields.Static(false);
    const int port = FFields.Port();
    DisconnectAfter([&] {
        DriverWriteTableField(21, 1, 3, 1);
        DriverWriteTableField(21, 1, 6, 0);
        DriverWriteTableField(16, 1, 1, 1);
        WriteOctets(16, 3, typed.Address);
        WriteOctets(16, 7, typed.Gateway);
        WriteOctets(16, 11, typed.Mask);
        DriverWriteTableField(21, 1, 4, port);
        DriverWriteTableField(21, 1, 9, 1);
    });
    // The computer reaches the register over the cable at the address typed here, not through table 16.
    Controller().IP = typed.Address;
    Controller().TCPPort = port;
    Controller().NextPageClass = PageClass<TfmCheckRNDIS>();
    // The text asks the user to restart the register before pressing OK; the next page, the link
    // check, then connects to the address and port just stored.
    MessageBoxes().ShowInformation(this, QStringLiteral("Настройки RNDIS успешно записаны.\r\nПерезагрузите устройство и нажмите \"ОК\""),
                                   ApplicationTitle());
}
