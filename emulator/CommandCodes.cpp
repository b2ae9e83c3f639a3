#include "CommandCodes.h"

#include <array>
#include <bitset>

namespace {

using M = TTarvinMethod;

constexpr quint16 LongPrefix = 0xFF;
// The raw exchange (RawCommands.cpp) answers these codes as well: the methods keep them, and its
// key update (FF 70) belongs to no method.
constexpr std::pair<M, quint16> RawExchangeCodes[] = {
    {M::GetShortECRStatus, 0x10},
    {M::Beep, 0x13},
    {M::GetDeviceMetrics, 0xFC},
};
constexpr quint16 KeyUpdateCode = 0xFF70;

// 254 single bytes and 256 after the prefix, less the key update.
static_assert(TarvinTable::MethodCount <= 254 + 256 - 1, "the command codes have run out");

using TCodes = std::array<quint16, TarvinTable::MethodCount>;

// The rest are numbered in the driver's slot order, so a method keeps its code whether the
// register or the driver itself answers it.
TCodes NumberCommands()
{
    TCodes codes{};
    std::bitset<0x10000> taken;
    taken.set(KeyUpdateCode);
    for (const auto &[method, code] : RawExchangeCodes) {
        codes[int(method)] = code;
        taken.set(code);
    }
    quint16 next = 0x01;
    const auto advance = [&next] { next = quint16(next + 1 == LongPrefix ? LongPrefix << 8 : next + 1); };
    for (quint16 &code : codes) {
        if (code != 0)
            continue;
        while (taken.test(next))
            advance();
        code = next;
        advance();
    }
    return codes;
}

} // namespace

QByteArray CommandCode(TTarvinMethod method)
{
    static const TCodes codes = NumberCommands();
    const quint16 code = codes[int(method)];
    if (code < LongPrefix)
        return QByteArray(1, char(code));
    return QByteArray(1, char(code >> 8)) + char(code & 0xFF);
}
