#include "StatusFlags.h"

#include "EmulatedRegister.h"

namespace StatusFlags {

int CurrentFlags(TEmulatedRegister &device)
{
    int flags = (DeviceFlags & ~PointPositionFlag) | (device.State().PointPosition ? PointPositionFlag : 0)
                | (device.OpenDrawers() != 0 ? DrawerOpen : 0);
    // A presenter's sensors follow the paper printed and handed out.
    if (device.Profile().HasPresenter()) {
        const TPresenter &presenter = device.Presenter();
        flags |= (presenter.PaperIn(device.Tape().AppendedCount()) ? PresenterInFlag : 0)
                 | (presenter.AtExit ? PresenterOutFlag : 0);
    }
    return flags;
}

} // namespace StatusFlags
