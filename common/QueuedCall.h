#pragma once

#include <functional>

class QObject;

// Runs `call` later on the receiver's thread, from its event loop; a freed receiver drops it. Whatever the
// calling thread did before is seen by the call, as the thread sanitizer checks it too.
void QueueCall(QObject *receiver, std::function<void()> call);
