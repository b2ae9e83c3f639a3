#pragma once

#include "ParamPage.h"

// The status check before a registration, a re-registration and the closing of the archive: one form and
// caption, the descendants differ only in the page they lead to.
class TfmCheckStatus : public TParamPage
{
    Q_OBJECT

public:
    explicit TfmCheckStatus(QWidget *parent = nullptr);
};

class TFmCheckStatusBeforeCloseFN : public TfmCheckStatus
{
    Q_OBJECT

public:
    explicit TFmCheckStatusBeforeCloseFN(QWidget *parent = nullptr);
};

class TFmCheckStatusBeforeRegistration : public TfmCheckStatus
{
    Q_OBJECT

public:
    explicit TFmCheckStatusBeforeRegistration(QWidget *parent = nullptr);
};

class TFmCheckStatusBeforeReRegistration : public TfmCheckStatus
{
    Q_OBJECT

public:
    explicit TFmCheckStatusBeforeReRegistration(QWidget *parent = nullptr);
};
