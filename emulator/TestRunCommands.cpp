// The register's test run: its test lines printed as it starts, then the register in the run until
// its period has passed by the clock (GetTickCount) or it is interrupted. The emulated printer prints
// at once, so nothing is left to print meanwhile.
#include "Clock.h"
#include "CommandContext.h"
#include "ResultCodes.h"

namespace {

namespace D = TarvinDispId;
using M = TTarvinMethod;

constexpr int LongestRunMinutes = 99;
const QString Sample = QStringLiteral("АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ 0123456789");

// RunningPeriod minutes; 0 prints the lines and is over at once.
int Test(TCommandContext &c)
{
    const int minutes = c.Props.Int(D::RunningPeriod);
    if (minutes < 0 || minutes > LongestRunMinutes)
        return ResultCode::BadParameters;
    if (c.Register.TestRunning() || c.Register.DocumentOpen())
        return ResultCode::NotInThisMode;
    c.Request = QByteArray(1, char(minutes));
    PrintFitted(c, QStringLiteral("ТЕСТОВЫЙ ПРОГОН"), 2);
    PrintFitted(c, QStringLiteral("ПЕРИОД: %1 МИН").arg(minutes));
    for (int font = 1; font <= c.Register.Profile().Fonts.size(); ++font)
        PrintFitted(c, QStringLiteral("ШРИФТ %1: %2").arg(font).arg(Sample), font);
    if (minutes > 0)
        c.Register.StartTestRun(GetTickCount() + minutes * 60000LL);
    return 0;
}

int InterruptTest(TCommandContext &c)
{
    if (!c.Register.TestRunning())
        return ResultCode::NotInThisMode;
    c.Register.EndTestRun();
    PrintFitted(c, QStringLiteral("ТЕСТОВЫЙ ПРОГОН ПРЕРВАН"));
    return 0;
}

} // namespace

void AddTestRunCommands(TCommandTable &table)
{
    table[int(M::Test)] = Test;
    table[int(M::InterruptTest)] = InterruptTest;
}
