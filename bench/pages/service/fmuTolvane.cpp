#include "fmuTolvane.h"

#include "Exceptions.h"
#include "FocusInView.h"
#include "MemoFile.h"
#include "PrintoutEvent.h"
#include "gnugettext.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkDatagram>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

constexpr int PortTextLength = 100;

// The port as the user typed it; anything but a port number fails as a port that cannot be bound.
quint16 PortNumber(const QString &text)
{
    bool ok = false;
    const uint port = text.toUInt(&ok);
    if (!ok || port < 1 || port > 65535)
        throw Exception(GetRes("Неверный номер порта: \"%1\"").arg(text));
    return quint16(port);
}

} // namespace

TfmTolvane::TfmTolvane(QWidget *parent) : TPage(parent), FLayout(this)
{
    Memo = FLayout.AddMemo();
    Memo->setMaximumBlockCount(PrintoutLineLimit);
    TControlColumn &panel = FLayout.Panel();
    TControlColumn protocol = panel.Group("gbProtocol", "Протокол:");
    rbTCP = protocol.RadioButton({"rbTCP", "TCP", true});
    rbUDP = protocol.RadioButton({"rbUDP", "UDP"});
    edtPort = panel.Edit({"edtPort", "Порт:", "4000", PortTextLength});
    using P = TfmTolvane;
    panel.Buttons<P>(this, {
        {"btnOpenPort", "Открыть порт", "", &P::btnOpenPortClick},
        {"btnClosePort", "Закрыть порт", "", &P::btnClosePortClick},
        {"btnClear", "Очистить", "", &P::btnClearClick},
        {"btnSaveData", "Сохранить", "", &P::btnSaveDataClick},
    });
    chbShowData = panel.Check({"chbShowData", "Отображать данные", true});
    chbCP866 = panel.Check({"chbCP866", "Кодировка CP866", true});
    lblLineCount = panel.ValueLabel("lblLineCount", "Количество пакетов: ");
    btnOpenPort = findChild<QPushButton *>(QStringLiteral("btnOpenPort"));
    btnClosePort = findChild<QPushButton *>(QStringLiteral("btnClosePort"));
    btnClosePort->setEnabled(false);
    connect(&FTCPServer, &QTcpServer::newConnection, this, &TfmTolvane::TCPServerConnection);
    connect(&FConnections, &TPrintoutConnections::Data, this, &TfmTolvane::ServerData);
    connect(&FUDPServer, &QUdpSocket::readyRead, this, &TfmTolvane::UDPServerRead);
}

void TfmTolvane::ServerData(const QByteArray &data)
{
    const QStringList lines = PrintoutLines(data, chbCP866->isChecked());
    if (chbShowData->isChecked())
        AppendPrintoutLines(Memo, lines);
    FLineCount += lines.size();
    lblLineCount->setText(QString::number(FLineCount));
}

void TfmTolvane::TCPServerConnection()
{
    while (QTcpSocket *socket = FTCPServer.nextPendingConnection())
        FConnections.Accept(socket);
}

// A slice's worth of datagrams a turn, as for TCP; the socket tells again of those left.
void TfmTolvane::UDPServerRead()
{
    // An empty datagram is one too: it is read and takes a byte of the slice, but adds nothing.
    for (qint64 room = PrintoutReadSlice; room > 0 && FUDPServer.hasPendingDatagrams();) {
        const QByteArray data = FUDPServer.receiveDatagram().data();
        room -= qMax<qint64>(data.size(), 1);
        ServerData(data);
    }
}

void TfmTolvane::CloseTCPServer()
{
    FTCPServer.close();
    FConnections.CloseAll();
}

// The count starts again with the next data; the label keeps the old total until then.
void TfmTolvane::btnOpenPortClick()
{
    RunHandler(this, [&] {
        FLineCount = 0;
        const quint16 port = PortNumber(edtPort->text());
        if (rbTCP->isChecked()) {
            CloseTCPServer();
            if (!FTCPServer.listen(QHostAddress::Any, port))
                throw Exception(FTCPServer.errorString());
        } else {
            FUDPServer.close();
            // Not shared: a port another program reads is busy, as it is for TCP.
            if (!FUDPServer.bind(QHostAddress::Any, port, QAbstractSocket::DontShareAddress))
                throw Exception(FUDPServer.errorString());
        }
        btnOpenPort->setEnabled(false);
        btnClosePort->setEnabled(true);
        FocusInView(btnClosePort);
    });
}

void TfmTolvane::btnClosePortClick()
{
    CloseTCPServer();
    FUDPServer.close();
    btnClosePort->setEnabled(false);
    btnOpenPort->setEnabled(true);
    FocusInView(btnOpenPort);
}

void TfmTolvane::btnClearClick()
{
    Memo->clear();
}

void TfmTolvane::btnSaveDataClick()
{
    RunHandler(this, [&] {
        SaveMemoAs(this, Memo, {}, {QStringLiteral("Tolvane"), QStringLiteral("txt"),
                                    {QStringLiteral("Текстовый файл (*.txt)")}});
    });
}
