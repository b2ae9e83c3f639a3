/*
 * Runs a program as a child process and reports how it ended, or hands the run to a runner a test
 * installed instead. The runner lives in a global guarded by a mutex; RunPing copies it out under
 * the lock and calls it outside, so a slow run never blocks SetPingRunner.
 */
#include "PingRunner.h"

#include <QMutex>
#include <QProcess>

namespace {

QMutex GRunnerLock;
TPingRunner GRunner;

TProcessOutcome RunProcess(const QString &program, const QStringList &arguments, int timeoutMs)
{
    QProcess process;
    // Its output is read for its numbers: in the C locale they are written the same everywhere.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    TProcessOutcome outcome;
    if (!process.waitForStarted(timeoutMs)) {
        outcome.Error = process.errorString();
        return outcome;
    }
    // A process still running at the timeout is killed and waited for, so it has ended before the
    // QProcess goes away.
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        outcome.Error = QStringLiteral("%1 не завершилась за %2 мс").arg(program).arg(timeoutMs);
        return outcome;
    }
    if (process.exitStatus() != QProcess::NormalExit) {
        outcome.Error = QStringLiteral("%1 завершилась аварийно").arg(program);
        return outcome;
    }
    outcome.Finished = true;
    outcome.ExitCode = process.exitCode();
    outcome.Output = process.readAll();
    return outcome;
}

} // namespace

TProcessOutcome RunPing(const QString &program, const QStringList &arguments, int timeoutMs)
{
    TPingRunner runner;
    {
        QMutexLocker lock(&GRunnerLock);
        runner = GRunner;
    }
    // An empty runner tests false, so the real process runs.
    return runner ? runner(program, arguments, timeoutMs) : RunProcess(program, arguments, timeoutMs);
}

void SetPingRunner(TPingRunner runner)
{
    QMutexLocker lock(&GRunnerLock);
    GRunner = std::move(runner);
}
