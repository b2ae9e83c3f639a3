// The bench's usual start (its settings there from a run before) on a register whose storage holds
// 100,000 documents, beside the same start on one holding 10, each as a whole process on a home of its
// own. Goals: the large one within 1.2 times the small one's time, and its peak resident memory within
// 10 MB of the small one's.
#include "EmulatedRegister.h"
#include "Emulator.h"
#include "tests/EmulatorFixtures.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <memory>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

extern char **environ;

namespace {

// A registered register whose storage holds `count` one-item receipts of about the size the register
// makes, saved where the programs keep theirs in `home`.
bool MakeRegister(const QString &home, int count)
{
    const QString folder = home + QStringLiteral("/.local/share/Kovrant/Tarvin/Emulator");
    if (!QDir().mkpath(folder))
        return false;
    TEmulatedRegister device(QStringLiteral("0000000000012345"), {}, ProgramsModel());
    MakeRegisterFiscal(device);
    TRegisterState &state = device.State();
    for (int number = 1; number <= count; ++number) {
        TArchivedDocument document;
        document.Number = number;
        document.Type = number == 1 ? 2 : 3;
        document.CheckType = 1;
        document.DateTime = QDateTime(QDate(2026, 12, 1), QTime(9, 0)).addSecs(number);
        document.Summ = Currency::FromInt(179);
        document.FiscalSign = quint32(number) * 2654435761u;
        document.Tlv = QByteArray(180, '\x5A');
        state.Archive.append(document);
    }
    state.SessionOpen = true;
    state.ReceiptNumber = count - 1;
    state.NonClearable[0] = Currency::FromInt(179 * qint64(count - 1));
    device.SetStatePath(folder + QStringLiteral("/register.json"));
    return device.Save();
}

struct TRun
{
    bool Clean = false;
    double PeakMB = 0;
};

// `program` with `arguments`, HOME and the data folders in `home`: whether it ended cleanly, and its peak
// resident memory. The system counts the memory of the process it was started from in a child's peak:
// this process stays small (the registers are made by a child of their own).
TRun Run(const QString &program, const QStringList &arguments, const QString &home)
{
    QList<QByteArray> settings{"HOME=" + home.toLocal8Bit(), "XDG_CONFIG_HOME=" + home.toLocal8Bit() + "/.config",
                               "XDG_DATA_HOME=" + home.toLocal8Bit() + "/.local/share", "QT_QPA_PLATFORM=offscreen"};
    std::vector<char *> environment;
    for (QByteArray &setting : settings)
        environment.push_back(setting.data());
    for (char **variable = environ; *variable; ++variable)
        if (!QByteArray(*variable).startsWith("HOME=") && !QByteArray(*variable).startsWith("XDG_")
            && !QByteArray(*variable).startsWith("QT_QPA_PLATFORM="))
            environment.push_back(*variable);
    environment.push_back(nullptr);
    QList<QByteArray> words{program.toLocal8Bit()};
    for (const QString &argument : arguments)
        words << argument.toLocal8Bit();
    std::vector<char *> argv;
    for (QByteArray &word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environment.data()) != 0)
        return {};
    int status = 0;
    rusage usage {};
    if (wait4(child, &status, 0, &usage) != child)
        return {};
    return {WIFEXITED(status) && WEXITSTATUS(status) == 0, double(usage.ru_maxrss) / 1024};
}

TRun RunBench(const QString &home)
{
    return Run(QCoreApplication::applicationDirPath() + QStringLiteral("/startup_bench"), {}, home);
}

// state.range(0): the documents the storage holds.
void BM_BenchStartOnArchive(benchmark::State &state)
{
    QTemporaryDir home;
    const TRun made = Run(QCoreApplication::applicationFilePath(),
                          {QStringLiteral("--make-register"), QString::number(state.range(0))}, home.path());
    if (!made.Clean || !RunBench(home.path()).Clean) {
        state.SkipWithError("the register could not be made, or the bench did not start on it");
        return;
    }
    double peak = 0;
    for (auto _ : state) {
        const TRun run = RunBench(home.path());
        if (!run.Clean) {
            state.SkipWithError("the bench did not start and end cleanly");
            return;
        }
        peak = std::max(peak, run.PeakMB);
    }
    state.counters["peak_rss_MB"] = peak;
}
BENCHMARK(BM_BenchStartOnArchive)->ArgName("documents")->Arg(10)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    if (argc == 3 && qstrcmp(argv[1], "--make-register") == 0)
        return MakeRegister(qEnvironmentVariable("HOME"), QByteArray(argv[2]).toInt()) ? 0 : 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
