#pragma once

#include "Exceptions.h"

#include <functional>

// The message of the error a call raises; empty when it raises none.
inline QString ErrorOf(const std::function<void()> &call)
{
    try {
        call();
    } catch (const Exception &e) {
        return e.Message;
    }
    return QString();
}
