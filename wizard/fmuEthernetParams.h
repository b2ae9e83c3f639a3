#pragma once

#include "LinkFields.h"
#include "ParamPage.h"

class QCheckBox;

// The register's Ethernet link: its address by DHCP or typed, and its TCP port.
class TfmEthernetParams : public TParamPage
{
    Q_OBJECT

public:
    explicit TfmEthernetParams(QWidget *parent = nullptr);

    void FormShow() override;
    void Next() override;

private:
    TLinkFields FFields;
    QCheckBox *chkDHCP;
};
