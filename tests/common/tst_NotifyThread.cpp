/*
 * Checks TNotifyThread, which runs a callback on a worker thread once started and keeps any
 * exception it throws. Afterwards it calls OnTerminate on the main thread through the event loop.
 * Calls the worker passes to Queue also run on the main thread, in order and before that notice.
 * Destroying the thread asks a running callback to stop through Terminated and waits for it to
 * return. Notices and queued calls still undelivered when the owner is freed are dropped, and a
 * throwing queued call or notice ends in an error box, seen here through fake message boxes.
 */
#include "Exceptions.h"
#include "FakeMessageBoxes.h"
#include "NotifyThread.h"
#include "TestRegistry.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QThread>
#include <atomic>
#include <stdexcept>

namespace {

using TCallback = TNotifyThread::TExecute;

// What the owner saw of the notice.
struct TNotices
{
    // How many times OnTerminate ran. Each test expects at most one.
    int Count = 0;
    // Starts true and is ANDed with each notice's thread check, so a single notice off the main
    // thread leaves it false.
    bool OnMainThread = true;
};

void Watch(TNotifyThread &thread, TNotices &notices)
{
    // Captures notices by reference, so notices must outlive the thread and anything it posts.
    thread.OnTerminate = [&notices](TNotifyThread &) {
        ++notices.Count;
        notices.OnMainThread = notices.OnMainThread && QThread::currentThread() == qApp->thread();
    };
}

// Rethrows the stored exception to learn its type. The program's Exception gives its Message, a
// standard exception its what() text, and anything else "<unknown>". An empty pointer means no
// failure and gives empty text.
QString FailureText(const std::exception_ptr &failure)
{
    if (!failure)
        return {};
    try {
        std::rethrow_exception(failure);
    } catch (const Exception &e) {
        return e.Message;
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("<unknown>");
    }
}

} // namespace

// The worker thread: when its callback runs, how it ends, what its owner is told and where.
class TestNotifyThread : public QObject
{
    Q_OBJECT

private slots:
    void neverStartedThreadRunsNothing();
    void callbackEndsAndOwnerIsToldOnce_data();
    void callbackEndsAndOwnerIsToldOnce();
    void stopRequestEndsAPollingCallback();
    void queuedResultsReachTheMainThreadBeforeTheNotice();
    void callTakenFromTheQueueWithoutAWakeUpIsSeenWhole();
    void noticeOfAFreedThreadIsDropped();
    void failingNoticeReachesTheErrorBox();
};

void TestNotifyThread::neverStartedThreadRunsNothing()
{
    std::atomic<bool> ran{false};
    TNotices notices;
    {
        TNotifyThread thread([&ran](TNotifyThread &) { ran = true; });
        Watch(thread, notices);
        // Never started: the wait times out and the thread is not finished.
        QVERIFY(!thread.WaitFor(10));
        QVERIFY(!thread.Finished());
    }
    // Lets any posted notice run. None may run, since nothing started.
    QCoreApplication::processEvents();
    QVERIFY(!ran);
    QCOMPARE(notices.Count, 0);
}

void TestNotifyThread::callbackEndsAndOwnerIsToldOnce_data()
{
    QTest::addColumn<TCallback>("callback");
    QTest::addColumn<QString>("failure");

    QTest::newRow("returns") << TCallback([](TNotifyThread &) {}) << "";
    // An empty callback still finishes normally and notifies once.
    QTest::newRow("no callback") << TCallback() << "";
    QTest::newRow("throws our error") << TCallback([](TNotifyThread &) { throw Exception(QStringLiteral("Нет связи")); })
                                      << "Нет связи";
    QTest::newRow("throws a standard error") << TCallback([](TNotifyThread &) { throw std::runtime_error("bad"); })
                                             << "bad";
    // A thrown int is not an exception class, so it falls to the catch-all.
    QTest::newRow("throws something else") << TCallback([](TNotifyThread &) { throw 42; }) << "<unknown>";
}

void TestNotifyThread::callbackEndsAndOwnerIsToldOnce()
{
    QFETCH(TCallback, callback);
    QFETCH(QString, failure);
    TNotices notices;
    TNotifyThread thread(callback);
    Watch(thread, notices);
    thread.Start();
    thread.Start();  // a second start runs nothing more
    // The notice arrives through the event loop, so the test polls until it has run.
    QTRY_COMPARE_WITH_TIMEOUT(notices.Count, 1, 5000);
    QVERIFY(thread.Finished());
    QVERIFY(thread.WaitFor(5000));
    QVERIFY(notices.OnMainThread);
    QCOMPARE(FailureText(thread.Failure()), failure);
    // One more pass of the event loop must not deliver a second notice.
    QCoreApplication::processEvents();
    QCOMPARE(notices.Count, 1);
}

void TestNotifyThread::stopRequestEndsAPollingCallback()
{
    std::atomic<bool> entered{false};
    std::atomic<bool> returned{false};
    QElapsedTimer timer;
    {
        TNotifyThread thread([&](TNotifyThread &self) {
            entered = true;
            // Polls Terminated every millisecond. Only a stop request ends the loop.
            while (!self.Terminated())
                QThread::msleep(1);
            returned = true;
        });
        QVERIFY(!thread.Terminated());
        thread.Start();
        QTRY_VERIFY_WITH_TIMEOUT(entered, 5000);
        QVERIFY(!thread.WaitFor(20));  // still polling
        // Timed from here, so the check below measures only how long destruction took to stop the
        // callback.
        timer.start();
    }
    // Destruction asked the callback to stop and waited for it to return.
    QVERIFY(returned);
    // On failure, the message shows the elapsed milliseconds.
    QVERIFY2(timer.elapsed() < 2000, qPrintable(QString::number(timer.elapsed())));
}

void TestNotifyThread::queuedResultsReachTheMainThreadBeforeTheNotice()
{
    QStringList received;
    bool onMainThread = true;
    TNotifyThread thread([&](TNotifyThread &self) {
        for (int i = 1; i <= 3; ++i)
            self.Queue([&received, &onMainThread, i] {
                onMainThread = onMainThread && QThread::currentThread() == qApp->thread();
                received << QString::number(i);
            });
    });
    // The notice appends "end", which must come after all three queued results.
    thread.OnTerminate = [&received](TNotifyThread &) { received << QStringLiteral("end"); };
    thread.Start();
    QTRY_COMPARE_WITH_TIMEOUT(received, QStringList({"1", "2", "3", "end"}), 5000);
    QVERIFY(onMainThread);
}

void TestNotifyThread::callTakenFromTheQueueWithoutAWakeUpIsSeenWhole()
{
    // The main thread may take a queued call from Qt's queue before the worker's wake-up reaches it: then
    // only Qt's own lock orders the two threads. Taking it straight from the queue shows that case.
    QString seen;
    TNotifyThread thread([&seen](TNotifyThread &self) {
        const QString text = QStringLiteral("вызов из потока");
        self.Queue([&seen, text] { seen = text; });
    });
    thread.Start();
    // Gives the worker time to queue its call before the call is taken from Qt's posted events.
    QThread::msleep(200);
    // Delivers only the thread object's queued meta-calls, without running the event loop.
    QCoreApplication::sendPostedEvents(&thread, QEvent::MetaCall);
    QCOMPARE(seen, QStringLiteral("вызов из потока"));
    QVERIFY(thread.WaitFor(5000));
}

void TestNotifyThread::noticeOfAFreedThreadIsDropped()
{
    TNotices notices;
    bool queuedRan = false;
    {
        TNotifyThread thread([&queuedRan](TNotifyThread &self) { self.Queue([&queuedRan] { queuedRan = true; }); });
        Watch(thread, notices);
        thread.Start();
        // The worker has finished, but nothing it posted has been delivered when the thread is
        // destroyed.
        QVERIFY(thread.WaitFor(5000));
    }
    // Freed before the event loop ran: neither the result nor the notice reaches a freed owner.
    QCoreApplication::processEvents();
    QCOMPARE(notices.Count, 0);
    QVERIFY(!queuedRan);
}

void TestNotifyThread::failingNoticeReachesTheErrorBox()
{
    TFakeMessageBoxes boxes;
    bool noticed = false;
    TNotifyThread thread([](TNotifyThread &self) { self.Queue([] { throw Exception(QStringLiteral("сбой в итоге")); }); });
    thread.OnTerminate = [&noticed](TNotifyThread &) {
        noticed = true;
        throw Exception(QStringLiteral("сбой в уведомлении"));
    };
    thread.Start();
    QTRY_VERIFY_WITH_TIMEOUT(noticed, 5000);
    // The queued call's error comes first and the notice's second, each as its own error box.
    QCOMPARE(boxes.Errors, QStringList({"сбой в итоге", "сбой в уведомлении"}));
}

REGISTER_TEST(TestNotifyThread)
#include "tst_NotifyThread.moc"
