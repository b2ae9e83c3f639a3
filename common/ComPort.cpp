/*
 * Maps a bit-rate index to bits per second: index 2 gives 9600.
 */
#include "ComPort.h"

int IntToBaudRate(int index)
{
    static constexpr int rates[BaudRateCount] = {2400, 4800, 9600, 19200, 38400, 57600, 115200, 230400, 460800, 921600};
    return index >= 0 && index < BaudRateCount ? rates[index] : 4800;
}
