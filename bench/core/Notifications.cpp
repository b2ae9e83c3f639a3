/*
 * Holds a notification's number and raw bytes, and on each call derives from those bytes its
 * computed and stored check sums and its archive record.
 */
#include "Notifications.h"

#include "BinUtils.h"

namespace {

constexpr int RecordTag = 201;

} // namespace

TNotification::TNotification(qint32 number, QByteArray data) : FNumber(number), FData(std::move(data)) {}

quint16 TNotification::GetCRC() const
{
    return NotificationCRC(FData);
}

quint16 TNotification::StoredCRC() const
{
    return quint16(BinToInt(FData, 3, 2));
}

QByteArray TNotification::GetData() const
{
    return IntToBin(RecordTag, 2) + IntToBin(FData.size(), 2) + FData;
}
