// 100,000 datagrams of a register's printout copy through the data event of "Tolvane", the display on,
// beside QPlainTextEdit::appendPlainText of the same decoded texts into a memo of the same line limit:
// what decoding, counting and the label cost beside the memo's own work. Goal: within 2 times. The
// sockets are left out: their reads are the system's, the same with any page.
//
// A burst as found in use: the page shown off screen and listening on TCP, 100 connections from a
// helper thread, as another program would make them, each sending 100 KB of receipt lines, while a
// 10 ms timer on the main thread notes how late each of its ticks fires until the count stops moving.
// Goal: clicks answered within 100 ms during the burst, the worst tick no later than that.
#include "CodePage.h"
#include "PageBenchmarks.h"
#include "PrintoutEvent.h"
#include "ServicePages.h"
#include "fmuTolvane.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTcpServer>
#include <QTimer>
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <future>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr int Datagrams = 100000;
constexpr int BurstConnections = 100;
constexpr int BurstBytes = 100 * 1024;
constexpr int TickMs = 10;
// Past the last byte sent, a count that stands still this long means the page has shown all it took.
constexpr int SettleMs = 1000;

// A receipt line as a register sends it, in code page 866 with CR LF.
QByteArray ReceiptLine(int number)
{
    return Str1251To866(StringToAnsi(QStringLiteral("Строка %1 чека ............ =100.00").arg(number))) + "\r\n";
}

const QList<QByteArray> &PrintoutDatagrams()
{
    static const QList<QByteArray> datagrams = [] {
        QList<QByteArray> list;
        for (int i = 1; i <= Datagrams; ++i)
            list << ReceiptLine(i);
        return list;
    }();
    return datagrams;
}

std::unique_ptr<TfmTolvane> MakeTolvanePage()
{
    for (const TPageGroup &group : ServicePageGroups())
        for (const TPageEntry &row : group.Pages)
            if (qstrcmp(row.Caption, "Tolvane") == 0)
                return std::unique_ptr<TfmTolvane>(qobject_cast<TfmTolvane *>(CreatePage(row, nullptr)));
    return nullptr;
}

void BM_TolvaneDatagrams(benchmark::State &state)
{
    const QList<QByteArray> &datagrams = PrintoutDatagrams();
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<TfmTolvane> page = MakeTolvanePage();
        state.ResumeTiming();
        for (const QByteArray &datagram : datagrams)
            page->ServerData(datagram);
        state.PauseTiming();
        page.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TolvaneDatagrams)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_BareAppend(benchmark::State &state)
{
    QStringList texts;
    for (const QByteArray &datagram : PrintoutDatagrams())
        texts << PrintoutLines(datagram, true).join(u'\n');
    for (auto _ : state) {
        state.PauseTiming();
        auto memo = std::make_unique<QPlainTextEdit>();
        memo->setMaximumBlockCount(PrintoutLineLimit);
        state.ResumeTiming();
        for (const QString &text : texts)
            memo->appendPlainText(text);
        state.PauseTiming();
        memo.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BareAppend)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// What one connection of the burst sends: whole receipt lines up to BurstBytes.
QByteArray BurstBlock(int &lines)
{
    QByteArray block;
    for (lines = 0; block.size() < BurstBytes;)
        block += ReceiptLine(++lines);
    return block;
}

// The far end of the burst, with blocking system sockets: every connection opened first, then each
// sent its block and closed in turn. A connection the page refuses may still take the whole block
// into the system's buffers, so what was refused shows in the lines, not here.
void SendBurst(quint16 port, const QByteArray &block)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    std::vector<int> sockets;
    for (int i = 0; i < BurstConnections; ++i) {
        const int fd = socket(AF_INET, SOCK_STREAM, 0);
        if (connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0)
            sockets.push_back(fd);
        else
            close(fd);
    }
    for (const int fd : sockets) {
        for (qsizetype sent = 0; sent < block.size();) {
            // A refused connection answers with a reset, not a signal that ends the run.
            const ssize_t n = send(fd, block.constData() + sent, size_t(block.size() - sent), MSG_NOSIGNAL);
            if (n <= 0)
                break;
            sent += n;
        }
        close(fd);
    }
}

quint16 FreePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

double Percentile(std::vector<double> values, double fraction)
{
    if (values.empty())
        return 0;
    const auto at = values.begin() + qsizetype(fraction * double(values.size() - 1));
    std::nth_element(values.begin(), at, values.end());
    return *at;
}

void BM_TolvaneBurst(benchmark::State &state)
{
    int blockLines = 0;
    const QByteArray block = BurstBlock(blockLines);
    std::vector<double> late;
    double shown = 0;
    for (auto _ : state) {
        late.clear();
        std::unique_ptr<TfmTolvane> page = MakeTolvanePage();
        page->resize(800, 600);
        page->show();
        const quint16 port = FreePort();
        page->findChild<QLineEdit *>(QStringLiteral("edtPort"))->setText(QString::number(port));
        page->findChild<QPushButton *>(QStringLiteral("btnOpenPort"))->click();
        const QLabel *count = page->findChild<QLabel *>(QStringLiteral("lblLineCount"));
        // The first paint loads the fonts: a cost of showing the page, not of the burst.
        QCoreApplication::processEvents();

        QElapsedTimer clock;
        clock.start();
        std::future<void> sender = std::async(std::launch::async, SendBurst, port, std::cref(block));
        // Each tick is armed anew, so its lateness is its own, not carried over from the tick before.
        QTimer tick;
        tick.setTimerType(Qt::PreciseTimer);
        tick.setSingleShot(true);
        QEventLoop loop;
        double due = TickMs;
        double lastChange = 0;
        // Seen by a tick: a tick held back past the sender's end still waits for the page to settle.
        double sentAt = -1;
        QString lastCount = count->text();
        std::vector<std::pair<double, double>> ticks;
        QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
            const double now = double(clock.nsecsElapsed()) / 1e6;
            ticks.emplace_back(now, now - due);
            if (count->text() != lastCount) {
                lastCount = count->text();
                lastChange = now;
            }
            if (sentAt < 0 && sender.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
                sentAt = now;
            if (sentAt >= 0 && now - qMax(lastChange, sentAt) > SettleMs) {
                loop.quit();
                return;
            }
            due = now + TickMs;
            tick.start(TickMs);
        });
        tick.start(TickMs);
        loop.exec();
        sender.get();
        // The burst lasts until the last change of the count; the quiet ticks after it are left out.
        for (const auto &[at, lateness] : ticks)
            if (at <= lastChange)
                late.push_back(lateness);
        state.SetIterationTime(lastChange / 1000);
        shown = count->text().toDouble();
    }
    state.counters["worst_ms"] = late.empty() ? 0 : *std::max_element(late.begin(), late.end());
    state.counters["median_ms"] = Percentile(late, 0.5);
    state.counters["p99_ms"] = Percentile(late, 0.99);
    state.counters["ticks"] = double(late.size());
    state.counters["lines_sent"] = double(BurstConnections) * blockLines;
    state.counters["lines_shown"] = shown;
}
BENCHMARK(BM_TolvaneBurst)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

} // namespace

int main(int argc, char **argv)
{
    return RunPageBenchmarks(argc, argv);
}
