#pragma once

// The driver's BaudRate codes and the bit rates they stand for.
class TTarvinBaudrate
{
public:
    // 6 (115200) for a rate the driver has no code for.
    static int BaudrateToCode(int baudrate);
    // 115200 for a code outside 0..9.
    static int CodeToBaudrate(int code);
};
