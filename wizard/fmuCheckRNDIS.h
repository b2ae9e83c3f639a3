#pragma once

#include "CheckLANPage.h"

// The link check after the RNDIS settings.
class TfmCheckRNDIS : public TCheckLANPage
{
    Q_OBJECT

public:
    explicit TfmCheckRNDIS(QWidget *parent = nullptr);
};
