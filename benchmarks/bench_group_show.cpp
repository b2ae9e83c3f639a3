// Each group of the bench shown for the first time, as a user clicks it in the list of a bench just
// started on a fresh home: the page on its first tab made, given its settings, refreshed, laid out and
// painted. Goal: the slowest group's first show within 50 ms.
#include "BenchPages.h"
#include "PageBenchmarks.h"
#include "bench/core/fmuMain.h"
#include "untUtil.h"

#include <QListWidget>
#include <QTemporaryDir>

namespace {

void BM_FirstShowOfGroup(benchmark::State &state)
{
    const int group = int(state.range(0));
    const QList<TPageGroup> groups = BenchPageGroups();
    state.SetLabel(groups.at(group).Original());
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir home;
        SetBenchSettingsFile(home.filePath(QStringLiteral("settings.ini")));
        {
            TfmMain window(groups);
            window.show();
            QCoreApplication::processEvents();
            auto *list = window.findChild<QListWidget *>(QStringLiteral("ListBox"));
            state.ResumeTiming();
            list->setCurrentRow(group);
            QCoreApplication::processEvents();
            state.PauseTiming();
        }
        SetBenchSettingsFile(QString());
        state.ResumeTiming();
    }
}
// The first group is shown at start: its first show is the start-up's.
BENCHMARK(BM_FirstShowOfGroup)->DenseRange(1, 11)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return RunPageBenchmarks(argc, argv);
}
