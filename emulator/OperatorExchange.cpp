#include "OperatorExchange.h"

namespace {

// What waits for the operator: the storage's documents, then its notifications of marked goods sold,
// which the operator passes on to the marking server. A storage not yet registered has no operator.
qsizetype Waiting(const TRegisterState &state)
{
    const bool registered = state.FNLifeState != TRegisterState::LifeSetUp;
    return state.UnsentCount() + (registered ? state.Notifications.size() : 0);
}

void ConfirmOldest(TRegisterState &state)
{
    if (state.UnsentCount() > 0)
        state.ConfirmFirstUnsent();
    else
        state.Notifications.removeFirst();
}

} // namespace

bool TOperatorExchange::CatchUp(TRegisterState &state, const QDateTime &now)
{
    if (state.OperatorLinkCut || Waiting(state) == 0) {
        FSendingSince.reset();
        return false;
    }
    // A clock set back does not leave the document waiting until its old time comes again.
    if (!FSendingSince || *FSendingSince > now) {
        FSendingSince = now;
        return false;
    }
    bool confirmed = false;
    while (Waiting(state) > 0 && FSendingSince->secsTo(now) >= SecondsPerDocument) {
        ConfirmOldest(state);
        *FSendingSince = FSendingSince->addSecs(SecondsPerDocument);
        confirmed = true;
    }
    if (Waiting(state) == 0)
        FSendingSince.reset();
    return confirmed;
}
