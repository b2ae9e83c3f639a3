#include "Emulator.h"
#include "EmulatorFixtures.h"
#include "ModalDialogs.h"
#include "MorvexLib_TLB.h"
#include "TestRegistry.h"
#include "fmEmulatorProperties.h"

#include <QCheckBox>
#include <QComboBox>
#include <QNetworkDatagram>
#include <QSpinBox>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QUdpSocket>

namespace {

constexpr int Wait = 10000;
// "Сдача 10" in code page 866, as the register sends it.
const QByteArray Change866("\x91\xA4\xA0\xE7\xA0 10\r\n");

void PrintChange(TTarvin &driver)
{
    driver.StringForPrinting = QStringLiteral("Сдача 10");
    QCOMPARE(driver.PrintString(), 0);
}

} // namespace

// The programs' register copies what it prints to a listener on this computer, over TCP or UDP.
class TestPrintoutCopy : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanupTestCase();

    void dialogSwitchesTheCopyOnOverUDP();
    void tcpCopyReachesAListenerThatStartsLate();
};

void TestPrintoutCopy::init()
{
    Emulator().Reset();
    RegisterEmulatedTarvin();
}

void TestPrintoutCopy::cleanupTestCase()
{
    Emulator().Reset();
}

// Off until the engineer ticks it; then each printed line is a datagram.
void TestPrintoutCopy::dialogSwitchesTheCopyOnOverUDP()
{
    QUdpSocket listener;
    QVERIFY(listener.bind(QHostAddress::LocalHost, 0));
    SetModalRunner([&](QDialog *dialog) {
        auto *copy = dialog->findChild<QCheckBox *>(QStringLiteral("chkPrintoutCopy"));
        auto *protocol = dialog->findChild<QComboBox *>(QStringLiteral("cbPrintoutProtocol"));
        auto *port = dialog->findChild<QSpinBox *>(QStringLiteral("sePrintoutPort"));
        if (copy->isChecked() || protocol->currentText() != QLatin1String("TCP") || port->value() != 4000)
            return int(QDialog::Rejected);
        copy->setChecked(true);
        protocol->setCurrentText(QStringLiteral("UDP"));
        port->setValue(listener.localPort());
        return int(QDialog::Accepted);
    });
    TEmulatorConnectionSettings settings;
    const bool accepted = ShowEmulatorProperties(settings);
    SetModalRunner({});
    QVERIFY(accepted);
    QCOMPARE(Emulator().PrintoutCopy(), (TPrintoutCopySettings{true, false, listener.localPort()}));

    TTarvin driver;
    PrintChange(driver);
    PrintChange(driver);
    QList<QByteArray> datagrams;
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            while (listener.hasPendingDatagrams())
                datagrams << listener.receiveDatagram().data();
            return datagrams.size() == 2;
        }(),
        Wait);
    QCOMPARE(datagrams, QList<QByteArray>({Change866, Change866}));
}

// A copy sent while nobody listens is lost, as a register's is; the next print connects again.
void TestPrintoutCopy::tcpCopyReachesAListenerThatStartsLate()
{
    QTcpServer listener;
    QVERIFY(listener.listen(QHostAddress::LocalHost, 0));
    const quint16 port = listener.serverPort();
    listener.close();
    Emulator().SetPrintoutCopy({true, true, port});
    TTarvin driver;
    PrintChange(driver);
    QTest::qWait(200);

    QVERIFY(listener.listen(QHostAddress::LocalHost, port));
    PrintChange(driver);
    // The copy goes out from the event loop: waiting blocked would hold it back.
    QTRY_VERIFY_WITH_TIMEOUT(listener.hasPendingConnections(), Wait);
    QTcpSocket *peer = listener.nextPendingConnection();
    QByteArray received;
    QTRY_VERIFY_WITH_TIMEOUT((received += peer->readAll()) == Change866, Wait);
}

REGISTER_TEST(TestPrintoutCopy)

#include "tst_PrintoutCopy.moc"
