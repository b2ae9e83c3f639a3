#pragma once

#include "Exceptions.h"

// An error of a serial port.
class ESerialPortException : public Exception
{
public:
    using Exception::Exception;
};

// The port is held by another program: unlike a silent port, this is worth telling the user.
class ESerialPortDenied : public ESerialPortException
{
public:
    using ESerialPortException::ESerialPortException;
};
