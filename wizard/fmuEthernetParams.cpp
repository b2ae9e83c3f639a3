/*
 * Loads the register's Ethernet settings into TLinkFields and writes them back. FormShow fills the
 * DHCP box, static address, gateway, mask, DNS and TCP port from the register's tables. Next
 * collects the typed values before any write, then writes them in one DisconnectAfter session. It
 * also sets the Ethernet check as the next page and asks the user to restart the register.
 */
#include "fmuEthernetParams.h"

#include "IPAddressEdit.h"
#include "MessageBoxes.h"
#include "fmuCheckEthernet.h"
#include "untController.h"
#include "wizard/untDriver.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

TfmEthernetParams::TfmEthernetParams(QWidget *parent) : TParamPage(parent), FFields(this, TLinkFields::TDNS::Shown)
{
    setWindowTitle(QStringLiteral("Параметры Ethernet"));
    chkDHCP = FFields.MakeDHCPBox(this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 16, 24, 16);
    layout->addWidget(chkDHCP);
    layout->addLayout(FFields.Form());
    layout->addSpacing(12);
    layout->addWidget(new QLabel(QStringLiteral("Введите настройки сети и нажмите \"Далее\""), this));
    layout->addStretch();
}

void TfmEthernetParams::FormShow()
{
    DisconnectAfter([this] {
        // The box is ticked when field 1 of table 16 holds 0, the same value Next writes for DHCP.
        chkDHCP->setChecked(DriverReadTableInt(16, 1, 1) == 0);
        FFields.ipStatic->SetAddress(ReadOctets(16, 3));
        FFields.ipGateway->SetAddress(ReadOctets(16, 7));
        FFields.ipMask->SetAddress(ReadOctets(16, 11));
        FFields.ipDNS->SetAddress(ReadOctets(16, 15));
        FFields.edtTCPPort->setText(QString::number(DriverReadTableInt(21, 1, 4)));
    });
}

void TfmEthernetParams::Next()
{
    // Read before the first write: a half-typed address or a port the register would refuse leaves the
    // register's settings untouched.
    const bool dhcp = chkDHCP->isChecked();
    // With DHCP the typed address fields are not read at all, so they may be left incomplete.
    const TLinkFields::TStatic typed = dhcp ? TLinkFields::TStatic() : FFields.Static(false);
    const int port = FFields.Port();
    DisconnectAfter([&] {
        DriverWriteTableField(21, 1, 3, 1);
        DriverWriteTableField(21, 1, 6, 0);
        // In DHCP mode only the mode field changes. Otherwise address, gateway and mask are
        // written after the mode.
        if (dhcp) {
            DriverWriteTableField(16, 1, 1, 0);
        } else {
            DriverWriteTableField(16, 1, 1, 1);
            WriteOctets(16, 3, typed.Address);
            WriteOctets(16, 7, typed.Gateway);
            WriteOctets(16, 11, typed.Mask);
        }
        DriverWriteTableField(21, 1, 4, port);
        DriverWriteTableField(21, 1, 9, 0);
    });
    // The next page is chosen before the message box, which asks for the restart that precedes the
    // link check.
    Controller().NextPageClass = PageClass<TfmCheckEthernet>();
    MessageBoxes().ShowInformation(this, QStringLiteral("Настройки Ethernet успешно записаны.\r\nПерезагрузите устройство и нажмите \"ОК\""),
                                   ApplicationTitle());
}
