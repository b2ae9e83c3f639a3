#pragma once

#include "LinkFields.h"
#include "ParamPage.h"

class QCheckBox;
class QLineEdit;

// The register's WiFi link: the network and its password, the address by DHCP or typed, and the TCP port.
class TfmWiFiParams : public TParamPage
{
    Q_OBJECT

public:
    explicit TfmWiFiParams(QWidget *parent = nullptr);

    void FormShow() override;
    void Next() override;

private:
    TLinkFields FFields;
    QLineEdit *edtWiFiSSID;
    QLineEdit *edtWiFiPass;
    QCheckBox *chkDHCP;
    // The address as the register gave it: its edit is not shown, so it goes back unchanged, an empty
    // text included, which the address edit itself would not keep.
    QString FStaticAddress;
};
