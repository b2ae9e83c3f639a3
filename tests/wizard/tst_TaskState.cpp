/*
 * Checks TTaskState's progress, endings, stop flag, data speed and remaining time. Each test
 * builds a fresh state, calls Start before anything else and then drives it through progress
 * steps, one of the four endings, or back-dated tick counts and data sizes. It compares the values
 * the state reports. Data-driven slots pair a *_data method that adds rows with a method of the
 * same name that fetches them column by column, so the column names and types in the two must
 * match.
 */
#include "Exceptions.h"
#include "TaskState.h"
#include "TestRegistry.h"

#include <QTest>

// Progress, stop and result of a background task.
class TestTaskState : public QObject
{
    Q_OBJECT

private slots:
    void percents_data();
    void percents();
    void endings_data();
    void endings();
    void stopFlagRaisesTheSilentAbort();
    void startKeepsAStopAlreadyRequested();
    void dataSpeedOnlyAfterAWholeSecond_data();
    void dataSpeedOnlyAfterAWholeSecond();
    void timeRemainAtThePaceSoFar();
};

void TestTaskState::percents_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("done");
    QTest::addColumn<int>("percents");
    // No steps and a negative count both give 0 percent. One of three truncates 33.3 to 33. In the
    // last row, 1000000000 * 100 is far beyond a 32-bit int, so the state must compute without
    // overflowing: 50 is right only if it does.
    QTest::newRow("no steps") << 0 << 5 << 0;
    QTest::newRow("negative count") << -1 << 5 << 0;
    QTest::newRow("one of three, truncated") << 3 << 1 << 33;
    QTest::newRow("all") << 4 << 4 << 100;
    QTest::newRow("large counts do not overflow") << 2000000000 << 1000000000 << 50;
}

void TestTaskState::percents()
{
    QFETCH(int, count);
    QFETCH(int, done);
    QFETCH(int, percents);
    TTaskState state;
    state.Start(count);
    state.StepProgress(done);
    QCOMPARE(state.Percents(), percents);
}

void TestTaskState::endings_data()
{
    QTest::addColumn<int>("ending");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("succeeded");
    QTest::addColumn<QString>("failedInfo");
    QTest::addColumn<bool>("cancelled");
    // The ending column picks the call in the switch below: 0 is Success, 1 is Fail, 2 is
    // UserCancel and 3 is Stop. Only a user cancel sets UserCancelled, and a success leaves
    // FailedInfo empty.
    QTest::newRow("success") << 0 << "Готово" << true << "" << false;
    QTest::newRow("fail") << 1 << "Ошибка" << false << "Нет связи" << false;
    QTest::newRow("user cancel") << 2 << "Операция отменена" << false << "Операция отменена пользователем" << true;
    QTest::newRow("stop") << 3 << "Операция прервана" << false << "Операция прервана" << false;
}

void TestTaskState::endings()
{
    QFETCH(int, ending);
    QFETCH(QString, text);
    QFETCH(bool, succeeded);
    QFETCH(QString, failedInfo);
    QFETCH(bool, cancelled);
    TTaskState state;
    state.SetSuccessText("Готово");
    // SetSuccessText comes before Start, so the text shown on success is set before the run
    // begins.
    state.Start(1);
    QVERIFY(state.IsRunning() && !state.Completed());
    switch (ending) {
    case 0: state.Success(); break;
    case 1: state.Fail("Нет связи"); break;
    case 2: state.UserCancel(); break;
    case 3: state.Stop("Операция прервана", false); break;
    }
    QCOMPARE(state.Text(), text);
    QCOMPARE(state.Succeeded(), succeeded);
    QCOMPARE(state.FailedInfo(), failedInfo);
    QCOMPARE(state.UserCancelled(), cancelled);
    // Every ending, success included, is expected to leave the stop flag raised and the state
    // completed and no longer running.
    QVERIFY(state.Completed() && !state.IsRunning() && state.StopFlag());
    // A new run forgets the last one's result but keeps the texts.
    state.Reset();
    state.Start(1);
    QVERIFY(!state.Completed() && !state.Succeeded() && !state.UserCancelled());
    QVERIFY(state.FailedInfo().isEmpty());
    QCOMPARE(state.SuccessText(), "Готово");
}

void TestTaskState::stopFlagRaisesTheSilentAbort()
{
    TTaskState state;
    state.Start(1);
    // With no stop requested, CheckStopFlag must return quietly. After Stop it throws EAbort
    // carrying "Операция отменена", not the text passed to Stop.
    state.CheckStopFlag();
    state.Stop("Операция прервана", false);
    try {
        state.CheckStopFlag();
        QFAIL("no abort");
    } catch (const EAbort &e) {
        QCOMPARE(e.Message, "Операция отменена");
    }
}

void TestTaskState::startKeepsAStopAlreadyRequested()
{
    TTaskState state;
    // The stop comes before Start, and Start must not clear it, so the first check of the run
    // aborts.
    state.Stop("Операция прервана", false);
    state.Start(3);
    QVERIFY_THROWS_EXCEPTION(EAbort, state.CheckStopFlag());
}

void TestTaskState::dataSpeedOnlyAfterAWholeSecond_data()
{
    QTest::addColumn<int>("elapsed");
    QTest::addColumn<int>("speed");
    // The two sizes add up to 3000 bytes, and that total is divided by whole elapsed seconds. At
    // 999 ms that is 0 s, so the speed is 0. At 1500 ms it is 1 s, giving 3000. At 2000 ms it is 2
    // s, giving 1500.
    QTest::newRow("first second") << 999 << 0;
    QTest::newRow("one second") << 1500 << 3000;
    QTest::newRow("two seconds") << 2000 << 1500;
}

void TestTaskState::dataSpeedOnlyAfterAWholeSecond()
{
    QFETCH(int, elapsed);
    QFETCH(int, speed);
    TTaskState state;
    state.Start(0);
    // Back-dates the run's start by `elapsed` ms. The subtraction is unsigned and wraps like the
    // tick counter itself.
    state.UpdateTickCount(TTaskState::CurrentTickCount() - quint32(elapsed));
    state.UpdateDataSize(1000);
    state.UpdateDataSize(2000);
    QCOMPARE(state.DataSpeed(), speed);
}

void TestTaskState::timeRemainAtThePaceSoFar()
{
    TTaskState state;
    QCOMPARE(state.TimeRemain(), 0u);  // not running
    state.Start(4);
    QCOMPARE(state.TimeRemain(), 0u);  // nothing done yet
    // Ten seconds back with one of four items done: 10000 ms * (4 - 1) / 1 = 30000 ms. The range
    // allows for the few ms that pass between the calls.
    state.UpdateTickCount(TTaskState::CurrentTickCount() - 10000);
    state.UpdateItemNumber(1);
    // A quarter in 10 s: about 30 s to go.
    QVERIFY2(state.TimeRemain() >= 29900 && state.TimeRemain() <= 30500, qPrintable(QString::number(state.TimeRemain())));
}

REGISTER_TEST(TestTaskState)
#include "tst_TaskState.moc"
