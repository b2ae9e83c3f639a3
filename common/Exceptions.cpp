/*
 * Gives what() the message as UTF-8, valid until the next call.
 */
#include "Exceptions.h"

const char *Exception::what() const noexcept
{
    FWhat = Message.toUtf8();
    return FWhat.constData();
}
