#pragma once

#include <QByteArray>
#include <QList>
#include <optional>

// A marking code the storage checked, and what it found.
struct TCheckedCode
{
    QByteArray Code;        // the code's bytes, the group separator as byte 29
    int ItemStatus = 0;     // the planned status, 1..6
    int MarkingType2 = 0;   // the storage's kind of code: 0 unknown, 1 short, 2..5 with a check code
    int LocalResult = 0;    // bit 0 checked with the storage's key, bit 1 the check passed
    int LocalError = 0;     // 0 checked, 1 a kind not checked, 3 tags 91 and 92 missing
    int ServerError = -1;   // the marking server's answer: -1 not asked, 0, 32 refused, 255 none in time
    int ServerStatus = 0;   // what the server found (answer 0) or why its answer was refused (32)
};

// Where a reading of the notifications stands: the notification it is in and the next byte.
struct TNotificationRead
{
    int Number = 0;
    int Offset = 0;
};

// What the storage holds of marking codes while it works: the code checked last, waiting to be
// accepted or declined, the results accepted for the receipt, and a reading of its notifications.
// Gone with a restart, as an unfinished receipt is.
struct TMarkingSession
{
    std::optional<TCheckedCode> Pending;
    QList<TCheckedCode> Accepted;
    std::optional<TNotificationRead> Reading;
};
