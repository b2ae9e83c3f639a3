#pragma once

#include "CheckLANPage.h"

// The link check after the Ethernet settings.
class TfmCheckEthernet : public TCheckLANPage
{
    Q_OBJECT

public:
    explicit TfmCheckEthernet(QWidget *parent = nullptr);
};
