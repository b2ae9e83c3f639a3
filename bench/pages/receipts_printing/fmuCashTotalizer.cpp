#include "fmuCashTotalizer.h"

#include "bench/core/untDriver.h"
#include "fmuTotalizers.h"

#include <QPushButton>
#include <algorithm>
#include <iterator>

namespace {

constexpr int LastCashRegister = 255;
constexpr int FirstExRegister = 4096;
constexpr int LastExRegister = 4490;
constexpr int CashNameWidth = 56;

// The extended registers that hold counts, not money, in ascending order.
constexpr int CountRegisters[] = {4228, 4229, 4230, 4243, 4256, 4269, 4282, 4283, 4285, 4287, 4289, 4291, 4292, 4293,
                                  4306, 4319, 4332, 4345, 4346, 4348, 4350, 4352, 4354, 4355, 4357, 4359, 4361};
static_assert(std::is_sorted(std::begin(CountRegisters), std::end(CountRegisters)));

// " %3d.%-56s : %s": a four-digit number overflows its width, as it comes.
QString RegisterLine(int number, const QString &name, const QString &content)
{
    return QStringLiteral(" %1.%2 : %3").arg(QString::number(number).rightJustified(3), name.leftJustified(CashNameWidth), content);
}

// A whole number, half away from zero.
qint64 Rounded(Currency value)
{
    const qint64 half = value.Value < 0 ? -Currency::Scale / 2 : Currency::Scale / 2;
    return (value.Value + half) / Currency::Scale;
}

// Whether an extended register holds a count, not money.
bool IsCountRegister(int number)
{
    return std::binary_search(std::begin(CountRegisters), std::end(CountRegisters), number);
}

} // namespace

QString CashRegisterContent(TDriver &driver, int number, Currency content)
{
    return IsCountRegister(number) ? QString::number(Rounded(content)) : driver.AmountToStr(content);
}

// A list of cash registers: its caption, its numbers and how each is read.
struct TfmCashTotalizer::TRegisterList
{
    TResText Caption;
    int First;
    int Last;
    int (TTarvin::*Method)();
    QString (*Name)(TDriver &);
};

TfmCashTotalizer::TfmCashTotalizer(QWidget *parent) : TReportPage({24, 24}, "Memo", parent)
{
    using P = TfmCashTotalizer;
    Panel().Buttons<P>(this, {
        {"btnReadAll", "Прочитать денежные регистры", "GetCashReg", &P::btnReadAllClick},
        {"btnReadExCashReg", "Прочитать расширенные регистры (К)", "GetCashRegEx", &P::btnReadExCashRegClick},
        {"btnReadFNCounters", "Синхронизировать регистры с счетчиками ФН", "FNCountersSync", &P::btnReadFNCountersClick},
        {"btnStop", "Прервать", "", nullptr},
    });
    btnStop = findChild<QPushButton *>(QStringLiteral("btnStop"));
}

void TfmCashTotalizer::btnReadAllClick()
{
    static const TRegisterList list{N_(" ДЕНЕЖНЫЕ РЕГИСТРЫ:"), 0, LastCashRegister, &TTarvin::GetCashReg,
                                    [](TDriver &d) { return d.NameCashReg(); }};
    ReadList(list);
}

void TfmCashTotalizer::btnReadExCashRegClick()
{
    static const TRegisterList list{N_(" ДЕНЕЖНЫЕ РЕГИСТРЫ (К):"), FirstExRegister, LastExRegister,
                                    &TTarvin::GetCashRegEx,
                                    [](TDriver &d) { return d.NameCashRegEx(); }};
    ReadList(list);
}

void TfmCashTotalizer::btnReadFNCountersClick()
{
    RunAction(this, [] { Check(Driver().FNCountersSync()); });
}

// Unlike the operation registers, no quiet end: every number listed is the model's, so any failure,
// 51 included, is written.
void TfmCashTotalizer::ReadList(const TRegisterList &list)
{
    LoopReport(btnStop, [&](TMemoLines &lines, const TReportStep &step) {
        AddRegisterCaption(lines, list.Caption);
        TDriver &d = Driver();
        for (int number = list.First; number <= list.Last; ++number) {
            StepOrStop(step);
            d.RegisterNumber = number;
            CheckWithMessage(d, (d.*list.Method)());
            const QString name = list.Name(d);
            lines.Add(RegisterLine(number, name, CashRegisterContent(d, number, d.ContentsOfCashRegister())));
        }
    });
}
