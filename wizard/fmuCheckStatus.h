#pragma once

#include "ParamPage.h"

class QLabel;
class QPushButton;

// The status check before a registration, a re-registration and the closing of the archive: the shift
// must be closed and no document may wait for the operator; the register's clock can be set to the
// computer's. One form and caption; the descendants differ only in the page they lead to.
class TfmCheckStatus : public TParamPage
{
    Q_OBJECT

public:
    explicit TfmCheckStatus(QWidget *parent = nullptr);

    void FormShow() override;

    // What the check shows and allows, read from the register.
    void UpdateStatus();
    void btnCloseSessionClick();
    void btnSyncDateTimeClick();
    void btnSkipClick();

protected:
    // Frees the driver's port for what follows and names the following page.
    void LeaveFor(TParamPageClass next);

private:
    // The step, then the control disconnected (also after an error), then a fresh check.
    void RunThenRecheck(const std::function<void()> &step);

    QLabel *lblOFDStatus;
    QLabel *lblTimeKKT;
    QLabel *lblTimePC;
    QLabel *lblTimeDiff;
    QPushButton *btnUpdataState;
    QPushButton *btnCloseSession;
    QPushButton *btnSyncDateTime;
    QPushButton *btnSkip;
};

class TFmCheckStatusBeforeCloseFN : public TfmCheckStatus
{
    Q_OBJECT

public:
    explicit TFmCheckStatusBeforeCloseFN(QWidget *parent = nullptr);
    void Next() override;
};

class TFmCheckStatusBeforeRegistration : public TfmCheckStatus
{
    Q_OBJECT

public:
    explicit TFmCheckStatusBeforeRegistration(QWidget *parent = nullptr);
    void Next() override;
};

class TFmCheckStatusBeforeReRegistration : public TfmCheckStatus
{
    Q_OBJECT

public:
    explicit TFmCheckStatusBeforeReRegistration(QWidget *parent = nullptr);
    void Next() override;
};
