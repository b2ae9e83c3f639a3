#include "FuzzSupport.h"
#include "TCPDeviceSearch.h"

// A datagram anyone on the network can send to the wizard's search. It is dropped, or it names a
// register: a serial and an address cut from its own text, and a port a TCP socket can have, written
// in the text too.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray datagram(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::optional<TAnnouncement> announcement = ParseAnnouncement(datagram);
    if (!announcement)
        return 0;
    const QString text = QString::fromLatin1(datagram);
    FUZZ_CHECK(announcement->Port >= 1 && announcement->Port <= 65535);
    FUZZ_CHECK(text.contains(announcement->Serial));
    FUZZ_CHECK(text.contains(announcement->IP));
    FUZZ_CHECK(text.contains(QString::number(announcement->Port)));
    return 0;
}
