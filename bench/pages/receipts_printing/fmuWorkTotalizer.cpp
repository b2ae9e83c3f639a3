#include "fmuWorkTotalizer.h"

#include "bench/core/untDriver.h"
#include "fmuTotalizers.h"

#include <QPushButton>
#include <array>
#include <utility>

namespace {

constexpr int LastWorkRegister = 255;
constexpr int WorkNameWidth = 50;
// The answer for a register number past the model's last.
constexpr int NoSuchRegister = 51;

using TPairs = std::array<std::pair<int, int>, 3>;

// The counters kept in two registers, the low half first. A model with a fiscal storage keeps the
// last two one register further on.
constexpr TPairs StoragePairs{{{185, 186}, {196, 197}, {198, 199}}};
constexpr TPairs MemoryPairs{{{185, 186}, {195, 196}, {197, 198}}};

QString RegisterLine(int number, const QString &name, qint32 content)
{
    return QStringLiteral(" %1.%2 : %3").arg(QString::number(number).rightJustified(3), name.leftJustified(WorkNameWidth),
                                             QString::number(content));
}

// The operation registers 0 to 255 in ascending order, until a model with fewer answers 51.
void AddOperationRegisters(TMemoLines &lines, TDriver &d, const TReportStep &step)
{
    quint32 low = 0;  // of the pair being read; a first half not read counts as 0
    for (int number = 0; number <= LastWorkRegister; ++number) {
        StepOrStop(step);
        d.RegisterNumber = number;
        const int code = d.GetOperationReg();
        if (code == NoSuchRegister)
            return;
        CheckWithMessage(d, code);
        const QString name = d.NameOperationReg();
        const qint32 content = d.ContentsOfOperationRegister();
        const TPairs &pairs = d.CapFN() ? StoragePairs : MemoryPairs;
        QString line = RegisterLine(number, name, content);
        for (const auto &[first, second] : pairs) {
            if (number == first)
                low = quint32(content) & 0xFFFF;
            if (number == second) {
                const qint32 total = qint32((quint32(content) & 0xFFFF) << 16 | low);
                line += QStringLiteral(" (Total: %1)").arg(total);
                low = 0;
            }
        }
        lines.Add(line);
    }
}

} // namespace

TfmWorkTotalizer::TfmWorkTotalizer(QWidget *parent) : TReportPage({24, 24}, "Memo", parent)
{
    using P = TfmWorkTotalizer;
    Panel().Buttons<P>(this, {
        {"btnReadAll", "Прочитать все", "GetOperationReg", &P::btnReadAllClick},
        {"btnStop", "Прервать", "", nullptr},
    });
    btnStop = findChild<QPushButton *>(QStringLiteral("btnStop"));
}

void TfmWorkTotalizer::btnReadAllClick()
{
    LoopReport(btnStop, [](TMemoLines &lines, const TReportStep &step) {
        AddRegisterCaption(lines, N_(" ОПЕРАЦИОННЫЕ РЕГИСТРЫ:"));
        AddOperationRegisters(lines, Driver(), step);
    });
}
