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
};
