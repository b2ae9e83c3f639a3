#pragma once

#include <QString>

// The register's status of its verification-key update: bit 0 an update is due, bit 1 it is urgent,
// the bits above count the keys updated.
inline int GetKeysCount(int status)
{
    return status >> 2;
}

// The key-update state the register reports after a shift is opened: the result of the code, then on
// a line of its own what the status bits still ask for.
QString GetUpdateKeysResult(int resultCode, int status);
