// The receipt presenter: what printed collects at its entrance until it is handed out or held.
#include "CommandContext.h"

namespace {

namespace D = TarvinDispId;
using M = TTarvinMethod;

enum TOutput { HandOut = 0, Hold = 1, HandOutAndHold = 2 };

template <int (*Handler)(TCommandContext &, TPresenter &)> int PresenterOnly(TCommandContext &c)
{
    return c.Register.Profile().HasPresenter() ? Handler(c, c.Register.Presenter()) : ResultCode::NotSupported;
}

int OutputReceipt(TCommandContext &c, TPresenter &presenter)
{
    const int type = c.Props.Int(D::ReceiptOutputType);
    if (type < HandOut || type > HandOutAndHold)
        return ResultCode::BadParameters;
    const qint64 printed = c.Register.Tape().AppendedCount();
    // A receipt held in the exit goes out at the next plain hand-out.
    if (!presenter.PaperIn(printed) && !(type == HandOut && presenter.AtExit))
        return ResultCode::NoData;
    if (type == Hold)
        return 0;  // the paper stays at the entrance, out of the customer's reach
    if (!presenter.ScreenOpen)
        return ResultCode::NotInThisMode;  // the shutter blocks the exit
    presenter.HandedOutAt = printed;
    presenter.AtExit = type == HandOutAndHold;
    return 0;
}

int OpenScreen(TCommandContext &, TPresenter &presenter)
{
    presenter.ScreenOpen = true;
    return 0;
}

int CloseScreen(TCommandContext &, TPresenter &presenter)
{
    presenter.ScreenOpen = false;
    return 0;
}

} // namespace

void AddPresenterCommands(TCommandTable &table)
{
    table[int(M::OutputReceipt)] = PresenterOnly<OutputReceipt>;
    table[int(M::OpenScreen)] = PresenterOnly<OpenScreen>;
    table[int(M::CloseScreen)] = PresenterOnly<CloseScreen>;
}
