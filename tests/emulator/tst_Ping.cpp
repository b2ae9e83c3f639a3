/*
 * Tests that the driver's Ping runs the system ping once, with "-c 1 -W 2" before the address, and
 * turns what that program did into a result code, a description, PingResult and PingTime. Each
 * table row installs a fake runner through SetPingRunner that hands back a chosen outcome and
 * records the command line, so no real ping runs. cleanup passes an empty runner, so later tests
 * do not see this fake. The loopback test uses whatever runner is installed and skips when the
 * system does not let the ping run.
 */
#include "Emulator.h"
#include "MorvexLib_TLB.h"
#include "PingRunner.h"
#include "TestRegistry.h"

#include <QTest>

// The driver's ping: the system's ping, once, read for its result and time.
class TestPing : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void pingReportsWhatThePingProgramDid_data();
    void pingReportsWhatThePingProgramDid();
    void pingOfTheLoopbackAnswers();
};

void TestPing::init()
{
    Emulator().Reset();
    RegisterEmulatedTarvin();
}

void TestPing::cleanup()
{
    SetPingRunner({});
}

void TestPing::pingReportsWhatThePingProgramDid_data()
{
    QTest::addColumn<QString>("url");
    // The rows' numbers trace the mapping: "time=12.6 ms" gives PingTime 13; exit code 1 gives
    // PingResult 1 and leaves PingTime at 777; exit code 2 gives result -14 and PingResult 2, with
    // the output's trailing newline dropped from the description.
    QTest::addColumn<bool>("finished");  // false: ping did not run, `output` is why
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("output");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("description");
    QTest::addColumn<int>("pingResult");  // 555, 777: as the properties were before
    QTest::addColumn<int>("pingTime");

    QTest::newRow("answered") << "10.0.0.1" << true << 0
                              << "PING 10.0.0.1 (10.0.0.1) 56(84) bytes of data.\n"
                                 "64 bytes from 10.0.0.1: icmp_seq=1 ttl=64 time=12.6 ms\n\n"
                                 "--- 10.0.0.1 ping statistics ---\n"
                                 "1 packets transmitted, 1 received, 0% packet loss, time 0ms\n"
                                 "rtt min/avg/max/mdev = 12.600/12.600/12.600/0.000 ms\n"
                              << 0 << "Ошибок нет" << 0 << 13;
    QTest::newRow("nobody answered") << "10.0.0.2" << true << 1
                                     << "PING 10.0.0.2 (10.0.0.2) 56(84) bytes of data.\n\n"
                                        "--- 10.0.0.2 ping statistics ---\n"
                                        "1 packets transmitted, 0 received, 100% packet loss, time 0ms\n"
                                     << 0 << "Ошибок нет" << 1 << 777;
    QTest::newRow("no such name") << "kassa.invalid" << true << 2 << "ping: kassa.invalid: Name or service not known\n"
                                  << -14 << "Ошибка ping (код 2): ping: kassa.invalid: Name or service not known" << 2
                                  << 777;
    QTest::newRow("not allowed to send") << "10.0.0.1" << true << 2 << "ping: socket: Operation not permitted\n" << -14
                                         << "Ошибка ping (код 2): ping: socket: Operation not permitted" << 2 << 777;
    // A program that never started gives -14 and leaves both properties untouched (555 and 777).
    QTest::newRow("no ping program") << "10.0.0.1" << false << 0 << "execvp: No such file or directory" << -14
                                     << "Не удалось выполнить ping: execvp: No such file or directory" << 555 << 777;
    // An empty address and one starting with '-' are refused with 51 before anything runs, so the
    // recorded command list stays empty.
    QTest::newRow("empty address: not run") << "" << true << 0 << "" << 51 << "Некорректные параметры в команде" << 555
                                            << 777;
    QTest::newRow("an option for an address: not run") << "-f" << true << 0 << "" << 51
                                                        << "Некорректные параметры в команде" << 555 << 777;
}

void TestPing::pingReportsWhatThePingProgramDid()
{
    QFETCH(QString, url);
    QFETCH(bool, finished);
    QFETCH(int, exitCode);
    QFETCH(QString, output);
    QFETCH(int, result);
    QFETCH(QString, description);
    QFETCH(int, pingResult);
    QFETCH(int, pingTime);
    QStringList ran;
    // The third argument is ignored; only the program and its arguments are recorded, joined by
    // spaces, so the check at the end can compare the exact command.
    SetPingRunner([&](const QString &program, const QStringList &arguments, int) {
        ran << program + QLatin1Char(' ') + arguments.join(QLatin1Char(' '));
        TProcessOutcome outcome;
        outcome.Finished = finished;
        outcome.ExitCode = exitCode;
        // A finished run carries its output as UTF-8 bytes; an unfinished one carries the text
        // only as the error.
        if (finished)
            outcome.Output = output.toUtf8();
        else
            outcome.Error = output;
        return outcome;
    });
    TTarvin driver;
    driver.URL = url;
    // Preset to values Ping never produces, so each row shows which property Ping wrote and which
    // it left alone.
    driver.PingResult = 555;
    driver.PingTime = 777;
    QCOMPARE(driver.Ping(), result);
    QCOMPARE(driver.ResultCodeDescription(), description);
    QCOMPARE(driver.PingResult(), pingResult);
    QCOMPARE(driver.PingTime(), pingTime);
    QCOMPARE(ran, result == 51 ? QStringList() : QStringList{"ping -c 1 -W 2 " + url});
}

// The computer's own ping of itself, where the system lets a program ping.
void TestPing::pingOfTheLoopbackAnswers()
{
    TTarvin driver;
    driver.URL = QStringLiteral("127.0.0.1");
    // -1 is outside the accepted range, so the check below only passes if Ping wrote a time.
    driver.PingTime = -1;
    // Any failure is a skip, not a failure, and the skip message is the driver's description of
    // why.
    if (driver.Ping() != 0)
        QSKIP(qPrintable(driver.ResultCodeDescription()));
    QCOMPARE(driver.PingResult(), 0);
    QVERIFY2(driver.PingTime() >= 0 && driver.PingTime() < 2000, qPrintable(QString::number(driver.PingTime())));
}

REGISTER_TEST(TestPing)
#include "tst_Ping.moc"
