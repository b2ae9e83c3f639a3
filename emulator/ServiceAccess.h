#pragma once

#include <QtGlobal>

// The firmware's fixed codes for the service engineer's commands: no user sets them, and the
// service tools know them.
namespace ServiceAccess {

// The driver's Password a write of a service field of table 10 must carry.
inline constexpr int TablePassword = 73951;
// The four bytes after FE E2h that let the date of the last fiscal document be set.
inline constexpr quint32 LastDocumentDateCode = 0x3CC3A55A;

} // namespace ServiceAccess
