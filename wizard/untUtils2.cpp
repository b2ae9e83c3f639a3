/*
 * Maps the driver's baud-rate codes 0..9 to bit rates by their index in one table, with code 6
 * (115200) used for anything that does not match, in either direction.
 */
#include "untUtils2.h"

#include <array>

namespace {

// Indexed by the driver's code.
constexpr std::array<int, 10> Baudrates = {2400, 4800, 9600, 19200, 38400, 57600, 115200, 230400, 460800, 921600};
constexpr int DefaultCode = 6;

} // namespace

int TTarvinBaudrate::BaudrateToCode(int baudrate)
{
    // A linear search; the first match is returned.
    for (int code = 0; code < int(Baudrates.size()); ++code)
        if (Baudrates[code] == baudrate)
            return code;
    return DefaultCode;
}

int TTarvinBaudrate::CodeToBaudrate(int code)
{
    return code >= 0 && code < int(Baudrates.size()) ? Baudrates[code] : Baudrates[DefaultCode];
}
