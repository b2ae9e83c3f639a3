#include "OperatorExchange.h"

bool TOperatorExchange::CatchUp(TRegisterState &state, const QDateTime &now)
{
    if (state.OperatorLinkCut || state.UnsentCount() == 0) {
        FSendingSince.reset();
        return false;
    }
    // A clock set back does not leave the document waiting until its old time comes again.
    if (!FSendingSince || *FSendingSince > now) {
        FSendingSince = now;
        return false;
    }
    bool confirmed = false;
    while (state.UnsentCount() > 0 && FSendingSince->secsTo(now) >= SecondsPerDocument) {
        state.ConfirmFirstUnsent();
        *FSendingSince = FSendingSince->addSecs(SecondsPerDocument);
        confirmed = true;
    }
    if (state.UnsentCount() == 0)
        FSendingSince.reset();
    return confirmed;
}
