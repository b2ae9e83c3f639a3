#pragma once

#include "PageLayout.h"
#include "untPages.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class TTarvin;

// "Связь" of the group "Прочее": opens and closes the driver's link, reads and writes the register's
// exchange parameters of one interface, sets the link state and waits for the link, the printer or the
// receipt. No handler stops on a result: the info panel shows it, the check box the link state.
class TfmConnection : public TPage
{
    Q_OBJECT

public:
    explicit TfmConnection(QWidget *parent = nullptr);

    // The link state, read only from a driver object that exists already.
    void UpdatePage() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FillPortNumbers();
    void cbPortNumberChange();
    // Runs the driver work, then shows the link state, whatever the work answered.
    void Run(const std::function<void()> &work);
    void SetLinkFields();
    void Wait(int (TTarvin::*method)());

    void btnConnectClick();
    void btnGetExchangeParamClick();
    void btnSetExchangeParamClick();
    void chkConnectedClick();

    TPageLayout FLayout;
    QComboBox *cbPortNumber;
    QComboBox *cbCOMNumber;
    QComboBox *cbBaudRate;
    QSpinBox *seTimeout;
    QSpinBox *seTCPPortCode;
    QLineEdit *edtTCPPortReal;
    QLabel *lblTCPPort;
    QLabel *lblTcpPortReal;
    QCheckBox *chkConnected;
    QSpinBox *seConnectionTimeout;
};
