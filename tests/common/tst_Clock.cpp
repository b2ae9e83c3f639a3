/*
 * Tests the seams that stand in for the clocks. GetTickCount and Now answer from installed
 * functions until empty ones give the real clock back. KeepTimeZone fixes TZ, and a zone set with
 * SetTimeZone afterwards must still show in local offsets. init records TZ before each test and
 * cleanup clears both functions and restores TZ, so every slot starts from the real clock and the
 * environment's own zone.
 */
#include "Clock.h"
#include "TestRegistry.h"
#include "TimeZoneScope.h"

#include <QElapsedTimer>
#include <QTest>
#include <QThread>
#include <QTimeZone>

#include <ctime>

// The tick and time-of-day seams: an installed function answers, an empty one gives the real clock back.
class TestClock : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void installedTickAndTimeAnswerUntilCleared();
    void realTickCountsMilliseconds();
    void keptZoneIsTheComputers();
    void zoneSetAfterKeepingIsFollowed_data();
    void zoneSetAfterKeepingIsFollowed();

private:
    // Two fields are kept because an unset TZ and a TZ set to empty are different zones: the data
    // rows treat empty as UTC.
    QByteArray FZone;
    bool FZoneSet = false;
};

namespace {

// Local times of a winter and a summer day: a zone that moves its clocks differs in one of them.
QList<int> LocalOffsets()
{
    QList<int> offsets;
    for (const QDate date : {QDate(2026, 1, 15), QDate(2026, 7, 15)})
        offsets << QDateTime(date, QTime(12, 0), QTimeZone::utc()).toLocalTime().offsetFromUtc();
    return offsets;
}

} // namespace

void TestClock::init()
{
    // qgetenv returns an empty array both when TZ is unset and when it is empty, so only this
    // check tells the two apart.
    FZoneSet = qEnvironmentVariableIsSet("TZ");
    FZone = qgetenv("TZ");
}

void TestClock::cleanup()
{
    SetTickFunction({});
    SetNowFunction({});
    // A null array restores the unset state, which is what the data column's null stands for.
    SetTimeZone(FZoneSet ? FZone : QByteArray());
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
    // Two seconds of slack lets the two calls fall on either side of a second boundary.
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
    // The sleep lasts at least 30 ms. The timer was started before the first tick, so the ticks
    // cannot exceed it except by one millisecond of rounding.
    QVERIFY2(passed >= 30 && passed <= elapsed.elapsed() + 1, qPrintable(QString::number(passed)));
}

void TestClock::keptZoneIsTheComputers()
{
    // With TZ cleared, the expected offsets and zone id come from the computer's own
    // configuration.
    SetTimeZone(QByteArray());
    const QList<int> offsets = LocalOffsets();
    const QByteArray zone = QTimeZone::systemTimeZoneId();

    KeepTimeZone();
    QCOMPARE(qgetenv("TZ"), ":/etc/localtime");
    QCOMPARE(LocalOffsets(), offsets);
    QCOMPARE(QTimeZone::systemTimeZoneId(), zone);
}

void TestClock::zoneSetAfterKeepingIsFollowed_data()
{
    QTest::addColumn<QByteArray>("given");   // null: TZ unset
    QTest::addColumn<QByteArray>("kept");
    QTest::addColumn<QByteArray>("later");
    QTest::addColumn<QList<int>>("offsets");

    // Zones written out in full, so no zone file of the computer is needed.
    QTest::newRow("unset, then Moscow's") << QByteArray() << QByteArray(":/etc/localtime") << QByteArray("MSK-3")
                                          << QList<int>{10800, 10800};
    QTest::newRow("unset, then one moving its clocks")
        << QByteArray() << QByteArray(":/etc/localtime") << QByteArray("EST5EDT,M3.2.0,M11.1.0")
        << QList<int>{-18000, -14400};
    // When TZ was already given, KeepTimeZone leaves it as given instead of writing the path.
    QTest::newRow("given, kept as given, then Kamchatka's")
        << QByteArray("MSK-3") << QByteArray("MSK-3") << QByteArray("<+12>-12") << QList<int>{43200, 43200};
    // POSIX zone strings invert the sign, so "<+04>-4" is four hours east: 4 × 3600 = 14400.
    QTest::newRow("given empty (UTC), kept, then Samara's")
        << QByteArray("") << QByteArray("") << QByteArray("<+04>-4") << QList<int>{14400, 14400};
}

void TestClock::zoneSetAfterKeepingIsFollowed()
{
    QFETCH(QByteArray, given);
    QFETCH(QByteArray, kept);
    QFETCH(QByteArray, later);
    QFETCH(QList<int>, offsets);

    SetTimeZone(given);
    KeepTimeZone();
    QCOMPARE(qgetenv("TZ"), kept);
    // The zone set after KeepTimeZone must win over the kept value.
    SetTimeZone(later);
    QCOMPARE(LocalOffsets(), offsets);
}

REGISTER_TEST(TestClock)
#include "tst_Clock.moc"
