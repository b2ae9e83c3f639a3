#pragma once

// The register's status of its verification-key update: bit 0 an update is due, bit 1 it is urgent,
// the bits above count the keys updated.
inline int GetKeysCount(int status)
{
    return status >> 2;
}
