#pragma once

#include "ParamPage.h"

#include <QHostAddress>

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class TIPAddressEdit;
class TProgressImage;
class TTCPDeviceSearch;

// The register on the network: its address typed, or picked from the registers that announce
// themselves while the page is open, and checked before the wizard goes on.
class TfmTCPParams : public TParamPage
{
    Q_OBJECT

public:
    // The announcements are heard at `listenAddress`:`listenPort`.
    explicit TfmTCPParams(QWidget *parent = nullptr, const QHostAddress &listenAddress = QHostAddress(QHostAddress::AnyIPv4),
                          quint16 listenPort = 16327);

    void FormShow() override;
    void Next() override;
    void Prev() override;

    TTCPDeviceSearch &Search() { return *FSearch; }

private:
    void btnCheckConnectionClick();
    void CheckConnection();

    TIPAddressEdit *edtIP;
    QLineEdit *edtTCPPort;
    QPushButton *btnCheckConnection;
    QLabel *lblInfo;
    QLabel *lbl2;
    QTreeWidget *ListView;
    TProgressImage *gifProgress;
    TTCPDeviceSearch *FSearch;
};
