#include "Clock.h"
#include "TestRegistry.h"

#include <QElapsedTimer>
#include <QTest>
#include <QThread>

// The tick and time-of-day seams: an installed function answers, an empty one gives the real clock back.
class TestClock : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void installedTickAndTimeAnswerUntilCleared();
    void realTickCountsMilliseconds();
};

void TestClock::cleanup()
{
    SetTickFunction({});
    SetNowFunction({});
}

void TestClock::installedTickAndTimeAnswerUntilCleared()
{
    const QDateTime fixed(QDate(2026, 3, 15), QTime(10, 20, 30));
    SetTickFunction([] { return qint64(42); });
    SetNowFunction([fixed] { return fixed; });
    QCOMPARE(GetTickCount(), 42);
    QCOMPARE(Now(), fixed);

    SetTickFunction({});
    SetNowFunction({});
    QVERIFY(GetTickCount() != 42);
    QVERIFY(qAbs(Now().secsTo(QDateTime::currentDateTime())) <= 2);
    QCOMPARE(Now().timeSpec(), Qt::LocalTime);
}

void TestClock::realTickCountsMilliseconds()
{
    QElapsedTimer elapsed;
    elapsed.start();
    const qint64 first = GetTickCount();
    QThread::msleep(30);
    const qint64 passed = GetTickCount() - first;
    QVERIFY2(passed >= 30 && passed <= elapsed.elapsed() + 1, qPrintable(QString::number(passed)));
}

REGISTER_TEST(TestClock)
#include "tst_Clock.moc"
