#pragma once

#include "PageLayout.h"
#include "PrintoutConnections.h"
#include "untPages.h"

#include <QTcpServer>
#include <QUdpSocket>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

// "Tolvane" of the group "Прочее": listens on a TCP or UDP port of this computer for the copy of what
// a register prints, shows the text, counts its lines and saves it. Makes no driver call.
class TfmTolvane : public TPage
{
    Q_OBJECT

public:
    explicit TfmTolvane(QWidget *parent = nullptr);

    // The data event of both listeners: what one read brought, shown and counted.
    void ServerData(const QByteArray &data);
    // For the TCP connections accepted from now on; tests shorten it.
    void SetIdleLimit(std::chrono::milliseconds limit) { FConnections.SetIdleLimit(limit); }

private:
    void btnOpenPortClick();
    void btnClosePortClick();
    void btnClearClick();
    void btnSaveDataClick();
    void TCPServerConnection();
    void UDPServerRead();
    // Closes the listener, the connections it accepted too.
    void CloseTCPServer();

    TPageLayout FLayout;
    QTcpServer FTCPServer;
    TPrintoutConnections FConnections;
    QUdpSocket FUDPServer;
    qint64 FLineCount = 0;

    QPlainTextEdit *Memo;
    QRadioButton *rbTCP;
    QRadioButton *rbUDP;
    QLineEdit *edtPort;
    QPushButton *btnOpenPort;
    QPushButton *btnClosePort;
    QCheckBox *chbShowData;
    QCheckBox *chbCP866;
    QLabel *lblLineCount;
};
