#pragma once

#include "LinkFields.h"
#include "ParamPage.h"

// The register's RNDIS link, its USB cable a network to the computer: a fixed address and its TCP port,
// which the link check then connects to.
class TfmRNDISParams : public TParamPage
{
    Q_OBJECT

public:
    explicit TfmRNDISParams(QWidget *parent = nullptr);

    void FormShow() override;
    void Next() override;

private:
    TLinkFields FFields;
};
