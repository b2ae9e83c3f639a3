/*
 * Reads and writes the register's WiFi settings: network name, password, DHCP or a static address,
 * and the TCP port. FFields (a TLinkFields) supplies the DHCP box, the address editors and the
 * port edit, and its form is placed below the network fields. FormShow loads every field from
 * tables 21 and 22 in one DisconnectAfter block. Next takes the typed address and port first, then
 * writes both tables, sets the next page to the OFD exchange state and asks for a reboot.
 */
#include "fmuWiFiParams.h"

#include "IPAddressEdit.h"
#include "MessageBoxes.h"
#include "NamedControls.h"
#include "fmuOFDExchangeState.h"
#include "untController.h"
#include "wizard/untDriver.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

TfmWiFiParams::TfmWiFiParams(QWidget *parent) : TParamPage(parent), FFields(this, TLinkFields::TDNS::Typed)
{
    setWindowTitle(QStringLiteral("Настройки подключения WiFi"));
    edtWiFiSSID = NamedEdit("edtWiFiSSID", this);
    edtWiFiPass = NamedEdit("edtWiFiPass", this);
    // A network's password is not left on the screen for anyone passing by.
    edtWiFiPass->setEchoMode(QLineEdit::Password);
    chkDHCP = FFields.MakeDHCPBox(this);

    auto *network = new QFormLayout;
    network->addRow(QStringLiteral("Точка доступа WiFI:"), edtWiFiSSID);
    network->addRow(QStringLiteral("Пароль WiFi:"), edtWiFiPass);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 16, 24, 16);
    layout->addLayout(network);
    layout->addWidget(chkDHCP);
    layout->addLayout(FFields.Form());
    layout->addSpacing(12);
    layout->addWidget(new QLabel(QStringLiteral("Введите настройки сети и нажмите \"Далее\""), this));
    layout->addStretch();
}

void TfmWiFiParams::FormShow()
{
    DisconnectAfter([this] {
        edtWiFiSSID->setText(DriverReadTableStr(21, 1, 7));
        edtWiFiPass->setText(DriverReadTableStr(21, 1, 8));
        // The box is checked when the field reads 0. Next writes 0 for DHCP and 1 for a static
        // address, so reading and writing agree.
        chkDHCP->setChecked(DriverReadTableInt(22, 1, 1) == 0);
        FFields.ipStatic->SetAddress(DriverReadTableStr(22, 1, 2));
        FFields.ipMask->SetAddress(DriverReadTableStr(22, 1, 3));
        FFields.ipGateway->SetAddress(DriverReadTableStr(22, 1, 4));
        FFields.ipDNS->SetAddress(DriverReadTableStr(22, 1, 5));
        // The same field that Next writes last.
        FFields.edtTCPPort->setText(QString::number(DriverReadTableInt(21, 1, 4)));
    });
}

void TfmWiFiParams::Next()
{
    // Read before the first write: a half-typed address or a port the register would refuse leaves the
    // register's settings untouched.
    const bool dhcp = chkDHCP->isChecked();
    // With DHCP on, the static fields are neither checked nor written, and typed stays
    // default-built.
    const TLinkFields::TStatic typed = dhcp ? TLinkFields::TStatic() : FFields.Static(true);
    const int port = FFields.Port();
    DisconnectAfter([&] {
        // Both texts pass through DriverFittingText with their field and caption before the first
        // write in this block.
        const QString network = DriverFittingText(edtWiFiSSID->text(), 21, 1, 7, QStringLiteral("Точка доступа WiFI"));
        const QString password = DriverFittingText(edtWiFiPass->text(), 21, 1, 8, QStringLiteral("Пароль WiFi"));
        DriverWriteTableField(21, 1, 3, 1);
        DriverWriteTableField(21, 1, 6, 1);
        // The texts written here are the ones DriverFittingText returned, not the raw edit
        // contents.
        DriverWriteTableStr(21, 1, 7, network);
        DriverWriteTableStr(21, 1, 8, password);
        // Only the static branch touches the address, mask, gateway and DNS fields, so with DHCP
        // the register keeps its previous static values.
        if (dhcp) {
            DriverWriteTableField(22, 1, 1, 0);
        } else {
            DriverWriteTableField(22, 1, 1, 1);
            DriverWriteTableStr(22, 1, 2, typed.Address);
            DriverWriteTableStr(22, 1, 3, typed.Mask);
            DriverWriteTableStr(22, 1, 4, typed.Gateway);
            DriverWriteTableStr(22, 1, 5, typed.DNS);
        }
        DriverWriteTableField(21, 1, 9, 0);
        // The port comes from FFields.Port(), which was taken before the block began.
        DriverWriteTableField(21, 1, 4, port);
    });
    // The link check reads the Ethernet table, which says nothing of a WiFi address: the wizard goes on
    // to what the register has sent to the operator.
    Controller().NextPageClass = PageClass<TfmOFDExchangeState>();
    // The reboot request comes after the tables are written and the next page is set.
    MessageBoxes().ShowInformation(this, QStringLiteral("Настройки WiFi успешно записаны.\r\nПерезагрузите устройство и нажмите \"ОК\""),
                                   ApplicationTitle());
}
