#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QTimer>
#include <chrono>

class QTcpSocket;

// The TCP connections the printout listener ("Tolvane") has accepted, read so that no burst of
// senders holds the window: a bounded number at once, a bounded slice of their bytes a turn of the
// event loop over all of them, each dropped when it stays silent too long.

// A bench hears a few registers; the rest is room for senders that reconnect before the end of their
// old connection is seen. Past it a connection is closed at once.
constexpr int PrintoutConnectionLimit = 64;
// Bytes read a turn, over all connections: about two hundred receipt lines, a few milliseconds of the
// memo's work, so a click waits no longer; smaller slices cost more in the memo's work per line.
constexpr qint64 PrintoutReadSlice = 8192;
// What a connection holds unread; past it the sender is held back by TCP itself, so a flood costs no
// more memory than this for each connection.
constexpr qint64 PrintoutConnectionBuffer = 64 * 1024;
// A register sends its copy as it prints, over one stream it opens again when it finds it closed; half
// a minute without a byte is a sender gone without closing, whose place may be needed.
constexpr std::chrono::milliseconds PrintoutIdleLimit = std::chrono::seconds(30);

class TPrintoutConnections : public QObject
{
    Q_OBJECT

public:
    explicit TPrintoutConnections(QObject *parent = nullptr);

    // Takes the socket: it is read from now on, or closed at once when the limit is reached.
    void Accept(QTcpSocket *socket);
    // Drops every connection with what it holds unread.
    void CloseAll();
    // For the connections accepted from now on; tests shorten it.
    void SetIdleLimit(std::chrono::milliseconds limit) { FIdleLimit = limit; }

signals:
    // One slice of one connection's bytes, in the order they came. A slice that stops short of all the
    // connection holds ends after a line break, unless one line is longer than a whole slice.
    void Data(const QByteArray &data);

private:
    void Ready(QTcpSocket *socket);
    void ReadTurn();
    // The connection leaves at once: unread bytes are lost, the sender sees it closed.
    void Drop(QTcpSocket *socket);

    // Each connection with its idle timer.
    QHash<QTcpSocket *, QTimer *> FConnections;
    // The connections with bytes unread, in the order they are served.
    QList<QTcpSocket *> FReady;
    // The next turn's read; a zero timer lets the window's own events run between slices.
    QTimer FTurn;
    std::chrono::milliseconds FIdleLimit = PrintoutIdleLimit;
};
