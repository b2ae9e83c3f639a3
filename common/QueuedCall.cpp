#include "QueuedCall.h"

#include <QObject>
#include <mutex>

namespace {

// Qt hands a queued call over under its own lock, built on futexes the thread sanitizer cannot see, and
// the receiving thread may take the call before the wake-up that would show the order. Passing through
// this lock on both sides shows it.
std::mutex Handover;

} // namespace

void QueueCall(QObject *receiver, std::function<void()> call)
{
    const std::lock_guard posting(Handover);
    QMetaObject::invokeMethod(
        receiver,
        [call = std::move(call)] {
            { const std::lock_guard taken(Handover); }
            call();
        },
        Qt::QueuedConnection);
}
