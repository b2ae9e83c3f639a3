#include "ModalDialogs.h"
#include "PageHarness.h"
#include "PrintoutEvent.h"
#include "ServicePages.h"
#include "TestRegistry.h"
#include "fmuTolvane.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QNetworkDatagram>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QUdpSocket>
#include <memory>

namespace {

constexpr int Wait = 20000;

// A port nobody listens on now.
quint16 FreePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// "Tolvane" listening on a free port of its own, fed by the test's own sockets over loopback.
struct TTolvanePage : TPageHarness
{
    TTolvanePage() : TPageHarness(ServicePageGroups(), QStringLiteral("Tolvane")) {}

    void Check(const char *name, bool checked)
    {
        Page()->findChild<QAbstractButton *>(QLatin1String(name))->setChecked(checked);
    }
    [[nodiscard]] bool Open(const QString &protocol)
    {
        Check(protocol == QLatin1String("TCP") ? "rbTCP" : "rbUDP", true);
        SetText(QStringLiteral("edtPort"), QString::number(Port));
        return Press(QStringLiteral("Открыть порт"));
    }
    QString Count() const { return Page()->findChild<QLabel *>(QStringLiteral("lblLineCount"))->text(); }
    bool Opened() const
    {
        return !Button(QStringLiteral("Открыть порт"))->isEnabled() && Button(QStringLiteral("Закрыть порт"))->isEnabled();
    }
    // One event: a datagram, or a write the page reads alone, since the test waits for it to count.
    void Send(const QString &protocol, const QByteArray &data)
    {
        if (protocol == QLatin1String("UDP")) {
            Udp.writeDatagram(data, QHostAddress::LocalHost, Port);
            return;
        }
        if (Tcp.state() != QAbstractSocket::ConnectedState) {
            Tcp.connectToHost(QHostAddress::LocalHost, Port);
            Tcp.waitForConnected(Wait);
        }
        Tcp.write(data);
        Tcp.flush();
    }

    quint16 Port = FreePort();
    QUdpSocket Udp;
    QTcpSocket Tcp;
};

// Datagrams whose lines are known by construction: random bytes without breaks, NULs among them,
// joined by CR, LF or CR LF, a last line with or without its break; some empty.
QList<QPair<QByteArray, int>> RandomDatagrams(int count)
{
    QRandomGenerator random(20261215);
    QList<QPair<QByteArray, int>> datagrams;
    for (int i = 0; i < count; ++i) {
        QByteArray data;
        const int lines = random.bounded(4);
        for (int line = 0; line < lines; ++line) {
            const int length = random.bounded(1, 40);
            for (int c = 0; c < length; ++c) {
                char byte = char(random.bounded(256));
                data += byte == '\r' || byte == '\n' ? '\0' : byte;
            }
            static const char *const breaks[] = {"\r", "\n", "\r\n", ""};
            data += breaks[line + 1 < lines ? random.bounded(3) : random.bounded(4)];
        }
        datagrams.append({data, lines});
    }
    return datagrams;
}

} // namespace

// The printout listener "Tolvane": TCP and UDP over loopback, the count, the memo and its save.
class TestTolvanePage : public QObject
{
    Q_OBJECT

private slots:
    void eventsAreShownAndCounted_data();
    void eventsAreShownAndCounted();
    void countStartsAgainAtTheFirstEventAfterOpening();
    void closingDropsTheAcceptedConnections();
    void portThatCannotBeBoundKeepsOpenPort_data();
    void portThatCannotBeBoundKeepsOpenPort();
    void saveWritesTheCodePageWithCRLF();
    void floodKeepsTheMemoAtItsLimitAndTheCountExact();
    void connectionsPastTheLimitAreClosedAtOnce();
    void silentConnectionIsClosedAfterTheIdleLimit();
    void sendOfManySlicesIsShownWholeAndInOrder_data();
    void sendOfManySlicesIsShownWholeAndInOrder();
};

void TestTolvanePage::eventsAreShownAndCounted_data()
{
    QTest::addColumn<QString>("protocol");
    QTest::addColumn<bool>("showData");
    QTest::addColumn<bool>("cp866");
    QTest::addColumn<QList<QByteArray>>("events");
    QTest::addColumn<QStringList>("memo");
    QTest::addColumn<int>("count");
    // Six slices' worth, which the system hands over whole: a slice ends at a line's end, not in it.
    QByteArray slices;
    QStringList sliceLines;
    for (int i = 0; slices.size() < 6 * PrintoutReadSlice; ++i) {
        sliceLines << QStringLiteral("line %1 ....................").arg(i, 5);
        slices += sliceLines.constLast().toLatin1() + "\r\n";
    }
    // A long line whose CR is a slice's last byte and its LF the next one's first: no empty line between.
    const QByteArray longLine(PrintoutReadSlice - 4, 'y');
    for (const QString &protocol : {QStringLiteral("TCP"), QStringLiteral("UDP")}) {
        const auto row = [&](const char *name) -> QTestData & {
            return QTest::newRow(qPrintable(protocol + QStringLiteral(": ") + QLatin1String(name))) << protocol;
        };
        row("each event on a new line") << true << true << QList<QByteArray>{"\x8F\xE0\xA8\xA2\xA5\xE2 \xC9\xCD\xBB", "a\r\nb\r\n", "c"}
                                         << QStringList({"Привет ???", "a", "b", "c"}) << 4;
        row("three lines without a final break") << true << true << QList<QByteArray>{"a\rb\nc"}
                                                  << QStringList({"a", "b", "c"}) << 3;
        row("display off still counts") << false << true << QList<QByteArray>{"a\r\nb"} << QStringList() << 2;
        row("code page as it is") << true << false << QList<QByteArray>{"\xCF\xF0\xE8\xE2\xE5\xF2"}
                                   << QStringList({"Привет"}) << 1;
        row("six slices at once, no line cut") << true << true << QList<QByteArray>{slices} << sliceLines
                                               << int(sliceLines.size());
        row("a CR LF across a slice's end") << true << true << QList<QByteArray>{"x\r\n" + longLine + "\r\nz\r\n"}
                                            << QStringList({"x", QString::fromLatin1(longLine), "z"}) << 3;
    }
    QTest::newRow("UDP: an empty datagram adds nothing") << QStringLiteral("UDP") << true << true
                                                         << QList<QByteArray>{"a", "", "b"} << QStringList({"a", "b"}) << 2;
}

void TestTolvanePage::eventsAreShownAndCounted()
{
    QFETCH(QString, protocol);
    QFETCH(bool, showData);
    QFETCH(bool, cp866);
    QFETCH(QList<QByteArray>, events);
    QFETCH(QStringList, memo);
    QFETCH(int, count);
    TTolvanePage h;
    h.Check("chbShowData", showData);
    h.Check("chbCP866", cp866);
    QVERIFY(h.Open(protocol));
    QVERIFY(h.Opened());
    int expected = 0;
    for (const QByteArray &event : events) {
        h.Send(protocol, event);
        expected += PrintoutLines(event, cp866).size();
        if (!event.isEmpty())
            QTRY_COMPARE_WITH_TIMEOUT(h.Count(), QString::number(expected), Wait);
    }
    QCOMPARE(h.Count(), QString::number(count));
    QCOMPARE(h.Memo(), memo);
    QVERIFY(h.Boxes().Errors.isEmpty());
}

// "Очистить" leaves the count; opening again shows the old total until the next event.
void TestTolvanePage::countStartsAgainAtTheFirstEventAfterOpening()
{
    TTolvanePage h;
    QVERIFY(h.Open(QStringLiteral("UDP")));
    h.Send(QStringLiteral("UDP"), "a\r\nb");
    QTRY_COMPARE_WITH_TIMEOUT(h.Count(), QStringLiteral("2"), Wait);
    QVERIFY(h.Press(QStringLiteral("Очистить")));
    QCOMPARE(h.Memo(), QStringList());
    QCOMPARE(h.Count(), QStringLiteral("2"));
    QVERIFY(h.Press(QStringLiteral("Закрыть порт")));
    QVERIFY(!h.Opened());
    QVERIFY(h.Open(QStringLiteral("TCP")));
    QCOMPARE(h.Count(), QStringLiteral("2"));
    h.Send(QStringLiteral("TCP"), "c");
    QTRY_COMPARE_WITH_TIMEOUT(h.Count(), QStringLiteral("1"), Wait);
    QCOMPARE(h.Memo(), QStringList({"c"}));
}

void TestTolvanePage::closingDropsTheAcceptedConnections()
{
    TTolvanePage h;
    QVERIFY(h.Open(QStringLiteral("TCP")));
    h.Send(QStringLiteral("TCP"), "a");
    QTRY_COMPARE_WITH_TIMEOUT(h.Count(), QStringLiteral("1"), Wait);
    QVERIFY(h.Press(QStringLiteral("Закрыть порт")));
    QTRY_COMPARE_WITH_TIMEOUT(h.Tcp.state(), QAbstractSocket::UnconnectedState, Wait);
    QTcpSocket late;
    late.connectToHost(QHostAddress::LocalHost, h.Port);
    QVERIFY(!late.waitForConnected(Wait));
}

void TestTolvanePage::portThatCannotBeBoundKeepsOpenPort_data()
{
    QTest::addColumn<QString>("protocol");
    QTest::addColumn<QString>("port");
    QTest::addColumn<QString>("error");
    const QString busy = QStringLiteral("The bound address is already in use");
    QTest::newRow("TCP port in use") << "TCP" << "busy" << busy;
    QTest::newRow("UDP port in use") << "UDP" << "busy" << busy;
    for (const char *port : {"", "abc", "0", "65536", "-1", "40 00"})
        QTest::newRow(qPrintable(QStringLiteral("port \"%1\"").arg(port))) << "TCP" << port << QStringLiteral("Неверный номер порта: \"%1\"").arg(port);
}

void TestTolvanePage::portThatCannotBeBoundKeepsOpenPort()
{
    QFETCH(QString, protocol);
    QFETCH(QString, port);
    QFETCH(QString, error);
    TTolvanePage h;
    QTcpServer tcp;
    QUdpSocket udp;
    if (port == QLatin1String("busy")) {
        QVERIFY(tcp.listen(QHostAddress::Any, h.Port));
        QVERIFY(udp.bind(QHostAddress::Any, h.Port));
        port = QString::number(h.Port);
    }
    h.Check(protocol == QLatin1String("TCP") ? "rbTCP" : "rbUDP", true);
    h.SetText(QStringLiteral("edtPort"), port);
    QVERIFY(h.Press(QStringLiteral("Открыть порт")));
    QCOMPARE(h.Boxes().Errors, QStringList({error}));
    QVERIFY(h.Button(QStringLiteral("Открыть порт"))->isEnabled());
    QVERIFY(!h.Button(QStringLiteral("Закрыть порт"))->isEnabled());
}

void TestTolvanePage::saveWritesTheCodePageWithCRLF()
{
    TTolvanePage h;
    QVERIFY(h.Open(QStringLiteral("UDP")));
    h.Send(QStringLiteral("UDP"), "\x8F\xE0\xA8\xA2\xA5\xE2\r\n\xC9x");
    QTRY_COMPARE_WITH_TIMEOUT(h.Count(), QStringLiteral("2"), Wait);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("copy.txt"));
    QString proposed;
    QStringList filters;
    SetModalRunner([&](QDialog *dialog) {
        auto *save = qobject_cast<QFileDialog *>(dialog);
        proposed = QFileInfo(save->selectedFiles().value(0)).fileName();
        filters = save->nameFilters();
        save->selectFile(path);
        return int(QDialog::Accepted);
    });
    QVERIFY(h.Press(QStringLiteral("Сохранить")));
    SetModalRunner({});
    QCOMPARE(proposed, QStringLiteral("Tolvane.txt"));
    QCOMPARE(filters, QStringList({"Текстовый файл (*.txt)"}));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("\xCF\xF0\xE8\xE2\xE5\xF2\r\n?x\r\n"));
    QVERIFY(h.Boxes().Errors.isEmpty());
}

// 10,000 random datagrams, then 50 TCP connections: some closing at once, some idle, one sending 1 MiB.
// The memo stops at its limit; after the port is opened again, known lines are counted exactly.
void TestTolvanePage::floodKeepsTheMemoAtItsLimitAndTheCountExact()
{
    TTolvanePage h;
    QVERIFY(h.Open(QStringLiteral("UDP")));
    qint64 lines = 0;
    const QList<QPair<QByteArray, int>> datagrams = RandomDatagrams(10000);
    // In batches the socket's buffer holds: loopback drops what a full buffer cannot take.
    constexpr int Batch = 100;
    for (int first = 0; first < datagrams.size(); first += Batch) {
        for (int i = first; i < qMin(first + Batch, int(datagrams.size())); ++i) {
            h.Udp.writeDatagram(datagrams[i].first, QHostAddress::LocalHost, h.Port);
            lines += datagrams[i].second;
        }
        QTRY_COMPARE_WITH_TIMEOUT(h.Count(), QString::number(lines), Wait);
    }
    QVERIFY(h.Press(QStringLiteral("Закрыть порт")));

    QVERIFY(h.Open(QStringLiteral("TCP")));
    std::vector<std::unique_ptr<QTcpSocket>> clients;
    for (int i = 0; i < 50; ++i) {
        auto client = std::make_unique<QTcpSocket>();
        client->connectToHost(QHostAddress::LocalHost, h.Port);
        QVERIFY(client->waitForConnected(Wait));
        if (i % 5 == 0)
            client->abort();
        clients.push_back(std::move(client));
    }
    QByteArray mib;
    for (int i = 0; mib.size() < 1024 * 1024; ++i)
        mib += QByteArray::number(i).rightJustified(62, '.') + "\r\n";
    const int mibLines = int(mib.size() / 64);
    QTcpSocket &sender = *clients.back();
    sender.write(mib);
    // A line split between two reads counts twice: at least every line, then.
    QTRY_VERIFY_WITH_TIMEOUT(h.Count().toLongLong() >= mibLines, Wait);
    auto *memo = h.Page()->findChild<QPlainTextEdit *>(QStringLiteral("Memo"));
    QCOMPARE(memo->blockCount(), PrintoutLineLimit);

    QVERIFY(h.Press(QStringLiteral("Закрыть порт")));
    QTRY_VERIFY_WITH_TIMEOUT(std::all_of(clients.begin(), clients.end(),
                                         [](const auto &c) { return c->state() == QAbstractSocket::UnconnectedState; }),
                             Wait);
    QVERIFY(h.Open(QStringLiteral("UDP")));
    for (const QByteArray &known : {QByteArray("known 1\r\nknown 2"), QByteArray("known 3\r\n")})
        h.Udp.writeDatagram(known, QHostAddress::LocalHost, h.Port);
    QTRY_COMPARE_WITH_TIMEOUT(h.Count(), QStringLiteral("3"), Wait);
    QCOMPARE(memo->blockCount(), PrintoutLineLimit);
    QCOMPARE(h.Memo().mid(PrintoutLineLimit - 3), QStringList({"known 1", "known 2", "known 3"}));
    QVERIFY(h.Boxes().Errors.isEmpty());
}

// Those before the limit keep sending, the one past it is closed unread, and a place freed by a
// connection that ended takes the next one.
void TestTolvanePage::connectionsPastTheLimitAreClosedAtOnce()
{
    TTolvanePage h;
    QVERIFY(h.Open(QStringLiteral("TCP")));
    // Not connected one by one: the system queues fewer unaccepted connections than the limit.
    std::vector<std::unique_ptr<QTcpSocket>> clients;
    for (int i = 0; i < PrintoutConnectionLimit; ++i) {
        clients.push_back(std::make_unique<QTcpSocket>());
        clients.back()->connectToHost(QHostAddress::LocalHost, h.Port);
        clients.back()->write("a\r\n");
    }
    QTRY_COMPARE_WITH_TIMEOUT(h.Count(), QString::number(PrintoutConnectionLimit), Wait);

    QTcpSocket past;
    past.connectToHost(QHostAddress::LocalHost, h.Port);
    past.write("past\r\n");
    QTRY_COMPARE_WITH_TIMEOUT(past.state(), QAbstractSocket::UnconnectedState, Wait);
    clients.front()->write("b\r\n");
    QTRY_COMPARE_WITH_TIMEOUT(h.Count(), QString::number(PrintoutConnectionLimit + 1), Wait);
    QCOMPARE(h.Memo().constLast(), QStringLiteral("b"));

    // The page sees the end of one no later than the line another sends after it.
    clients.back()->disconnectFromHost();
    clients.front()->write("c\r\n");
    QTRY_COMPARE_WITH_TIMEOUT(h.Count(), QString::number(PrintoutConnectionLimit + 2), Wait);
    QTcpSocket next;
    next.connectToHost(QHostAddress::LocalHost, h.Port);
    next.write("d\r\n");
    QTRY_COMPARE_WITH_TIMEOUT(h.Count(), QString::number(PrintoutConnectionLimit + 3), Wait);
    QCOMPARE(h.Memo().mid(PrintoutConnectionLimit), QStringList({"b", "c", "d"}));
    QCOMPARE(next.state(), QAbstractSocket::ConnectedState);
    QVERIFY(h.Boxes().Errors.isEmpty());
}

// The limit shortened to a second: a connection that sends nothing is closed after it, one that
// sends a line every tenth of it stays.
void TestTolvanePage::silentConnectionIsClosedAfterTheIdleLimit()
{
    constexpr int IdleMs = 1000;
    TTolvanePage h;
    qobject_cast<TfmTolvane *>(h.Page())->SetIdleLimit(std::chrono::milliseconds(IdleMs));
    QVERIFY(h.Open(QStringLiteral("TCP")));
    QTcpSocket silent;
    QTcpSocket busy;
    QElapsedTimer elapsed;
    elapsed.start();
    silent.connectToHost(QHostAddress::LocalHost, h.Port);
    busy.connectToHost(QHostAddress::LocalHost, h.Port);
    QVERIFY(busy.waitForConnected(Wait));
    int sent = 0;
    while (silent.state() != QAbstractSocket::UnconnectedState && elapsed.elapsed() < Wait) {
        busy.write("line\r\n");
        ++sent;
        QTest::qWait(IdleMs / 10);
    }
    QCOMPARE(silent.state(), QAbstractSocket::UnconnectedState);
    // Not before the limit: a coarse timer may fire up to a twentieth of it early.
    QVERIFY2(elapsed.elapsed() >= IdleMs * 9 / 10, qPrintable(QString::number(elapsed.elapsed())));
    QTRY_COMPARE_WITH_TIMEOUT(h.Count(), QString::number(sent), Wait);
    QCOMPARE(busy.state(), QAbstractSocket::ConnectedState);
}

void TestTolvanePage::sendOfManySlicesIsShownWholeAndInOrder_data()
{
    QTest::addColumn<QString>("protocol");
    QTest::addColumn<QList<QByteArray>>("events");
    QByteArray stream;
    for (int i = 0; i < 15000; ++i)
        stream += "line " + QByteArray::number(i) + " ....................\r\n";
    QList<QByteArray> datagrams;
    // As many as the system's buffer holds unread, each of three lines.
    for (int i = 0; i < 100; ++i)
        datagrams << QByteArray::number(i) + QByteArray(60, 'a') + "\r\n" + QByteArray(60, 'b') + "\r\n" + QByteArray(60, 'c');
    QTest::newRow("TCP, one send of 15,000 lines, the sender gone after it") << "TCP" << QList<QByteArray>{stream};
    QTest::newRow("UDP, 100 datagrams at once") << "UDP" << datagrams;
}

// The text, read across the memo's lines, is what was sent: a line the system hands over in two
// pieces shows as two lines, as it does without slices.
void TestTolvanePage::sendOfManySlicesIsShownWholeAndInOrder()
{
    QFETCH(QString, protocol);
    QFETCH(QList<QByteArray>, events);
    TTolvanePage h;
    QVERIFY(h.Open(protocol));
    QString text;
    qsizetype lines = 0;
    for (const QByteArray &event : events) {
        h.Send(protocol, event);
        text += QString::fromLatin1(event).remove(QStringLiteral("\r\n"));
        lines += PrintoutLines(event, true).size();
    }
    h.Tcp.disconnectFromHost();
    QTRY_COMPARE_WITH_TIMEOUT(h.Memo().join(QString()), text, Wait);
    QVERIFY(h.Count().toLongLong() >= lines);
    QVERIFY(h.Boxes().Errors.isEmpty());
}

REGISTER_TEST(TestTolvanePage)

#include "tst_fmuTolvane.moc"
