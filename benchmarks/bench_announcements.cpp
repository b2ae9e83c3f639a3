// Garbage datagrams, as anyone on the network may send to the wizard's search, read and dropped by the
// search through its readyRead path, beside a bare readDatagram loop over the same datagrams. Goal: the
// search within 3 times the bare loop.
#include "TCPDeviceSearch.h"

#include <QCoreApplication>
#include <QFile>
#include <QUdpSocket>
#include <benchmark/benchmark.h>
#include <chrono>
#include <random>

namespace {

constexpr int DatagramCount = 50000;
// Nothing is read while a batch is sent: the receiving socket's buffer holds a whole batch with room
// to spare, so both sides handle every datagram (the counters show it).
constexpr int BatchSize = 2500;
constexpr int ReceiveBufferSize = 4 * 1024 * 1024;

using TClock = std::chrono::steady_clock;

// Random bytes of 1 to 100; a quarter also carry the names an announcement has, at random places, and
// end in a letter where the port would be, so none is an announcement.
QList<QByteArray> MakeDatagrams()
{
    std::mt19937 random(20261214);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> size(1, 100);
    std::uniform_int_distribution<int> kind(0, 3);
    QList<QByteArray> datagrams;
    datagrams.reserve(DatagramCount);
    for (int i = 0; i < DatagramCount; ++i) {
        QByteArray datagram;
        for (int n = size(random); n > 0; --n)
            datagram.append(char(byte(random)));
        if (kind(random) == 0) {
            for (const char *name : {"SN", "IP", "port"})
                datagram.insert(std::uniform_int_distribution<qsizetype>(0, datagram.size())(random), name);
            datagram.append('x');
        }
        datagrams.append(datagram);
    }
    return datagrams;
}

const QList<QByteArray> &Datagrams()
{
    static const QList<QByteArray> datagrams = MakeDatagrams();
    return datagrams;
}

// What the kernel dropped at the socket on 127.0.0.1:port since it was bound; -1 when it cannot be told.
double Dropped(quint16 port)
{
    QFile table(QStringLiteral("/proc/net/udp"));
    if (!table.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray local = QStringLiteral("0100007F:%1").arg(port, 4, 16, QLatin1Char('0')).toUpper().toLatin1();
    for (const QByteArray &line : table.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() > 2 && fields.at(1) == local)
            return fields.last().toDouble();
    }
    return -1;
}

// Sends one batch to the port and returns how long `drain` takes to handle it.
template <typename TDrain>
double SendBatch(QUdpSocket &sender, quint16 port, int first, TDrain drain)
{
    const QList<QByteArray> &datagrams = Datagrams();
    for (int i = first; i < first + BatchSize; ++i)
        sender.writeDatagram(datagrams.at(i), QHostAddress::LocalHost, port);
    const TClock::time_point begin = TClock::now();
    drain();
    return std::chrono::duration<double>(TClock::now() - begin).count();
}

void Report(benchmark::State &state, QUdpSocket &receiver, double handled)
{
    state.counters["datagrams"] = handled / double(state.iterations());
    state.counters["dropped"] = Dropped(receiver.localPort());
    state.counters["receive_buffer"] = receiver.socketOption(QAbstractSocket::ReceiveBufferSizeSocketOption).toDouble();
}

void BM_SearchReadyRead(benchmark::State &state)
{
    TTCPDeviceSearch search(QHostAddress::LocalHost, 0);
    search.Start();
    QUdpSocket *receiver = search.findChild<QUdpSocket *>();
    receiver->setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, ReceiveBufferSize);
    QUdpSocket sender;
    double handled = 0;
    for (auto _ : state) {
        double seconds = 0;
        for (int first = 0; first < DatagramCount; first += BatchSize)
            seconds += SendBatch(sender, search.LocalPort(), first, [&] {
                do
                    QCoreApplication::processEvents();
                while (receiver->hasPendingDatagrams());
            });
        state.SetIterationTime(seconds);
        handled += DatagramCount;
    }
    // Every datagram sent and not dropped by the kernel has been read: the socket has none left.
    const double dropped = Dropped(receiver->localPort());
    Report(state, *receiver, handled - qMax(dropped, 0.0));
    state.counters["listed"] = search.Items().Count();
}

void BM_BareReadDatagram(benchmark::State &state)
{
    QUdpSocket receiver;
    if (!receiver.bind(QHostAddress::LocalHost, 0))
        state.SkipWithError("no port on loopback");
    receiver.setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, ReceiveBufferSize);
    QUdpSocket sender;
    static char buffer[65536];
    double handled = 0;
    for (auto _ : state) {
        double seconds = 0;
        for (int first = 0; first < DatagramCount; first += BatchSize)
            seconds += SendBatch(sender, receiver.localPort(), first, [&] {
                while (receiver.hasPendingDatagrams())
                    if (receiver.readDatagram(buffer, sizeof buffer) >= 0)
                        ++handled;
            });
        state.SetIterationTime(seconds);
    }
    Report(state, receiver, handled);
}

BENCHMARK(BM_SearchReadyRead)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareReadDatagram)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
