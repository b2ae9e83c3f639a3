// Times the start-up of the bench and of the wizard, each as a whole process on a fresh home, beside two
// baselines: a minimal Qt program that shows one empty window, and one that shows a window of the same
// size with a label and a button (what any window that shows text pays: the font configuration, the
// first text laid out). Goal: each within 1.5 times the text window.
#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Each run gets a home of its own: settings and driver folders start empty every time.
void RunProgram(benchmark::State &state, const char *name)
{
    const QString program = QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(name);
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir home;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), home.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path() + QStringLiteral("/.config"));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home.path() + QStringLiteral("/.local/share"));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        QProcess process;
        process.setProcessEnvironment(environment);
        state.ResumeTiming();
        process.start(program, {});
        if (!process.waitForFinished(60000) || process.exitCode() != 0) {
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
