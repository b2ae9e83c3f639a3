#include "Exceptions.h"
#include "TestRegistry.h"
#include "WorkThread.h"

#include <QSemaphore>
#include <QTest>
#include <QThread>

// A task of three steps, each let through by the test; it stops where the work may stop.
class TFixtureTask : public TWorkThread
{
public:
    TFixtureTask()
    {
        State().SetSuccessText("Готово");
        OnCompleted = [this](TWorkThread &) {
            ++Completions;
            CompletedOnMainThread = QThread::currentThread() == qApp->thread();
        };
    }
    ~TFixtureTask() override { Stop(); }

    QSemaphore Steps;
    bool Throw = false;
    int Completions = 0;
    bool CompletedOnMainThread = false;

protected:
    void DoExecute() override
    {
        State().Start(3);
        if (Throw)
            throw Exception("Сбой задачи");
        try {
            // Bounded, so that a stop that never arrives fails the test instead of hanging it.
            for (int tries = 0; State().ItemNumber() < State().ItemCount(); ++tries) {
                State().CheckStopFlag();
                if (tries == 1000) {
                    State().Fail("Остановка не пришла");
                    return;
                }
                if (Steps.tryAcquire(1, 5))
                    State().StepProgress(1);
            }
            State().Success();
        } catch (const EAbort &e) {
            State().SetText(e.Message);
        }
    }
};

// The background task: its run, its stop and its completion.
class TestWorkThread : public QObject
{
    Q_OBJECT

private slots:
    void stoppedAtOnce();
    void stoppedMidRun();
    void stoppedAfterItsEnd();
    void executeAgainWaitsForTheEarlierRun();
    void errorEscapingTheWorkFailsTheState();
};

void TestWorkThread::stoppedAtOnce()
{
    TFixtureTask task;
    task.Execute();
    task.Stop();
    QCOMPARE(task.Completions, 1);
    QVERIFY(task.CompletedOnMainThread);
    QVERIFY(!task.Started());
    QCOMPARE(task.State().ItemNumber(), 0);
    QCOMPARE(task.State().Text(), "Операция отменена");
    QVERIFY(!task.State().Succeeded());
    // The notice the worker's end left behind does not tell the completion again.
    QCoreApplication::processEvents();
    QCOMPARE(task.Completions, 1);
}

void TestWorkThread::stoppedMidRun()
{
    TFixtureTask task;
    task.Execute();
    task.Steps.release(1);
    QTRY_COMPARE(task.State().ItemNumber(), 1);
    QVERIFY(task.Started());
    task.Stop();
    QCOMPARE(task.Completions, 1);
    QCOMPARE(task.State().Percents(), 33);
    QCOMPARE(task.State().Text(), "Операция отменена");
    QVERIFY(task.State().Completed());
    QCoreApplication::processEvents();
    QCOMPARE(task.Completions, 1);
}

void TestWorkThread::stoppedAfterItsEnd()
{
    TFixtureTask task;
    task.Execute();
    task.Steps.release(3);
    QTRY_COMPARE(task.Completions, 1);
    QVERIFY(task.CompletedOnMainThread);
    QVERIFY(!task.Started());
    task.Stop();
    QCOMPARE(task.Completions, 1);
    QVERIFY(task.State().Succeeded());
    QCOMPARE(task.State().Text(), "Готово");
}

void TestWorkThread::executeAgainWaitsForTheEarlierRun()
{
    TFixtureTask task;
    task.Execute();
    task.Steps.release(3);
    task.Execute();
    // The first run ended and was told before the second began.
    QCOMPARE(task.Completions, 1);
    task.Steps.release(3);
    QTRY_COMPARE(task.Completions, 2);
    QVERIFY(task.State().Succeeded());
    QCOMPARE(task.State().ItemNumber(), 3);
}

void TestWorkThread::errorEscapingTheWorkFailsTheState()
{
    TFixtureTask task;
    task.Throw = true;
    task.Execute();
    QTRY_COMPARE(task.Completions, 1);
    QVERIFY(!task.State().IsRunning());
    QCOMPARE(task.State().Text(), "Ошибка");
    QCOMPARE(task.State().FailedInfo(), "Сбой задачи");
}

REGISTER_TEST(TestWorkThread)
#include "tst_WorkThread.moc"
