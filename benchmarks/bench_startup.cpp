// Times the start-up of the bench and of the wizard, each as a whole process on a home of its own, beside
// two baselines: a minimal Qt program that shows one empty window, and one that shows a window of the same
// size with a label and a button (what any window that shows text pays: the font configuration, the
// first text laid out). The bench is timed twice: its first start, and its usual start on a home an
// earlier run has used. Goal: each within 1.5 times the text window.
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <memory>

namespace {

QProcessEnvironment HomeEnvironment(const QString &home)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return environment;
}

bool RunOnce(const QString &program, const QProcessEnvironment &environment)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, {});
    return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

bool CopyTree(const QString &from, const QString &to)
{
    QDirIterator files(from, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = files.next();
        const QString target = to + file.mid(from.size());
        if (!QDir().mkpath(QFileInfo(target).absolutePath()) || !QFile::copy(file, target))
            return false;
    }
    return true;
}

// Each run gets a home of its own. A first start's home is empty; a returning start's holds what one
// earlier run of the program left there (its settings, the register's folder).
void RunProgram(benchmark::State &state, const char *name, bool returning = false)
{
    const QString program = QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(name);
    QTemporaryDir used;
    if (returning && !RunOnce(program, HomeEnvironment(used.path()))) {
        state.SkipWithError("the program did not start and end cleanly");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        auto home = std::make_unique<QTemporaryDir>();
        if (returning && !CopyTree(used.path(), home->path())) {
            state.SkipWithError("the earlier run's home could not be copied");
            return;
        }
        const QProcessEnvironment environment = HomeEnvironment(home->path());
        state.ResumeTiming();
        const bool clean = RunOnce(program, environment);
        // The home a run leaves, the more files the larger the program, is removed outside the time.
        state.PauseTiming();
        home.reset();
        state.ResumeTiming();
        if (!clean) {
            state.SkipWithError("the program did not start and end cleanly");
            return;
        }
    }
}

void BM_MinimalWindow(benchmark::State &state)
{
    RunProgram(state, "startup_minimal");
}
BENCHMARK(BM_MinimalWindow)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TextWindow(benchmark::State &state)
{
    RunProgram(state, "startup_text");
}
BENCHMARK(BM_TextWindow)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BenchStartup(benchmark::State &state)
{
    RunProgram(state, "startup_bench");
}
BENCHMARK(BM_BenchStartup)->Unit(benchmark::kMillisecond)->UseRealTime();

// The usual start: the settings of the run before are there, and nothing changes them.
void BM_BenchRestart(benchmark::State &state)
{
    RunProgram(state, "startup_bench", true);
}
BENCHMARK(BM_BenchRestart)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_WizardStartup(benchmark::State &state)
{
    RunProgram(state, "startup_wizard");
}
BENCHMARK(BM_WizardStartup)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
