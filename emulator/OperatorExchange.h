#pragma once

#include "RegisterState.h"

#include <QDateTime>
#include <optional>

// The register's own link to the fiscal data operator. While it works, the register sends its waiting
// documents oldest first, then its notifications of marked goods sold, and the operator confirms each a
// few seconds after its sending began. No
// timer runs: the register catches the exchange up to its clock whenever a command reaches it, so a
// test moves it with the injectable clock.
class TOperatorExchange
{
public:
    // From the start of a document's sending to the operator's ticket for it.
    static constexpr int SecondsPerDocument = 5;

    // Confirms every document or notification whose ticket is due by `now` and starts sending the next
    // one waiting; true when one was confirmed (the state is then to be saved).
    bool CatchUp(TRegisterState &state, const QDateTime &now);
    // A document is on its way: the connection is up and the register waits for the operator's answer.
    bool Sending() const { return FSendingSince.has_value(); }

private:
    // When the oldest waiting document began to go; none while nothing goes.
    std::optional<QDateTime> FSendingSince;
};
