#include "PrintoutConnections.h"

#include <QTcpSocket>

namespace {

// How much of what the socket holds the next slice takes, within `room` bytes: all of it when it fits,
// else up to the last line break within room, so a slice cuts no line a whole slice can hold (a CR at
// the very end may be the first half of CR LF, and is no break there). A line longer than a whole
// slice is cut; a shorter one with less room left gets 0 and waits for a turn of its own.
qint64 SliceLength(QTcpSocket &socket, qint64 room)
{
    const qint64 available = socket.bytesAvailable();
    if (available <= room)
        return available;
    const QByteArray head = socket.peek(room);
    for (qsizetype i = head.size() - 1; i >= 0; --i)
        if (head.at(i) == '\n' || (head.at(i) == '\r' && i + 1 < head.size()))
            return i + 1;
    return room == PrintoutReadSlice ? room : 0;
}

} // namespace

TPrintoutConnections::TPrintoutConnections(QObject *parent) : QObject(parent)
{
    FTurn.setSingleShot(true);
    FTurn.setInterval(0);
    connect(&FTurn, &QTimer::timeout, this, &TPrintoutConnections::ReadTurn);
}

void TPrintoutConnections::Accept(QTcpSocket *socket)
{
    socket->setParent(this);
    if (FConnections.size() >= PrintoutConnectionLimit) {
        socket->abort();
        socket->deleteLater();
        return;
    }
    socket->setReadBufferSize(PrintoutConnectionBuffer);
    auto *idle = new QTimer(socket);
    idle->setSingleShot(true);
    idle->setInterval(FIdleLimit);
    connect(idle, &QTimer::timeout, this, [this, socket] { Drop(socket); });
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] { Ready(socket); });
    // What it sent before it ended is still shown: the turns drop it once they have read it all.
    connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
        if (!FReady.contains(socket))
            Drop(socket);
    });
    FConnections.insert(socket, idle);
    idle->start();
}

void TPrintoutConnections::CloseAll()
{
    FTurn.stop();
    for (QTcpSocket *socket : FConnections.keys())
        Drop(socket);
}

void TPrintoutConnections::Ready(QTcpSocket *socket)
{
    if (!FReady.contains(socket))
        FReady.append(socket);
    if (!FTurn.isActive())
        FTurn.start();
}

// Round the connections with bytes unread, a slice of each, until the turn's slice is spent.
void TPrintoutConnections::ReadTurn()
{
    qint64 room = PrintoutReadSlice;
    while (room > 0 && !FReady.isEmpty()) {
        QTcpSocket *socket = FReady.first();
        const qint64 length = SliceLength(*socket, room);
        // A turn's first slice goes ahead even when empty, so every turn moves the round on.
        if (length == 0 && room < PrintoutReadSlice)
            break;
        FReady.removeFirst();
        room -= length;
        const QByteArray data = socket->read(length);
        FConnections.value(socket)->start();
        if (socket->bytesAvailable() > 0)
            FReady.append(socket);
        else if (socket->state() == QAbstractSocket::UnconnectedState)
            Drop(socket);
        emit Data(data);
    }
    if (!FReady.isEmpty())
        FTurn.start();
}

void TPrintoutConnections::Drop(QTcpSocket *socket)
{
    FConnections.remove(socket);
    FReady.removeOne(socket);
    socket->disconnect(this);
    socket->abort();
    socket->deleteLater();
}
