#include "ModalDialogs.h"
#include "PageHarness.h"
#include "PrintoutEvent.h"
#include "ServicePages.h"
#include "TestRegistry.h"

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
};

void TestTolvanePage::eventsAreShownAndCounted_data()
{
    QTest::addColumn<QString>("protocol");
    QTest::addColumn<bool>("showData");
    QTest::addColumn<bool>("cp866");
    QTest::addColumn<QList<QByteArray>>("events");
    QTest::addColumn<QStringList>("memo");
    QTest::addColumn<int>("count");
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

REGISTER_TEST(TestTolvanePage)

#include "tst_fmuTolvane.moc"
