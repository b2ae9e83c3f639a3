#pragma once

#include "Notifications.h"

#include <optional>

class TTarvin;

// One whole notification on marked goods, read from the storage block by block
// (FNReadNotificationBlock) once FNBeginReadNotifications has begun the reading; the next call reads
// the next notification. Nothing when the storage has none left (8), when the first block does not
// start the notification, or when a block comes without data. A block that carries the notification
// past its size raises Exception and keeps nothing; any other failing result ends the action through
// Check. Each call ends within size / block + 2 reads.
std::optional<TNotification> ReadNotification(TTarvin &driver);
