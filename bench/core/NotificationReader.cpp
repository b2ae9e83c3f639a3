#include "NotificationReader.h"

#include "CodePage.h"
#include "Exceptions.h"
#include "bench/core/untDriver.h"
#include "gnugettext.h"

namespace {

constexpr int NoMoreData = 8;

} // namespace

std::optional<TNotification> ReadNotification(TTarvin &driver)
{
    QByteArray data;
    for (;;) {
        const int result = driver.FNReadNotificationBlock();
        if (result == NoMoreData)
            return std::nullopt;
        TDriver::Check(result);
        // A block that does not start the notification: what came before it is lost to this reading.
        if (data.isEmpty() && driver.DataOffset() != 0)
            return std::nullopt;
        // A storage that hands out nothing would be asked for ever.
        const QByteArray block = StringToAnsi(driver.DataBlock());
        if (block.isEmpty())
            return std::nullopt;
        const int size = driver.NotificationSize();
        const int number = driver.NotificationNumber();
        if (data.size() + block.size() > size)
            throw Exception(GetRes("Уведомление %1: блок данных выходит за размер уведомления (%2 байт)")
                                .arg(number)
                                .arg(size));
        data += block;
        if (data.size() == size)
            return TNotification(number, data);
    }
}
