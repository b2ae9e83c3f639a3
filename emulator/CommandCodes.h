#pragma once

#include "TarvinTable.h"

#include <QByteArray>

// The bytes the emulated register knows a method's command by, at the head of the request and of
// its answer: one byte, or 0xFF and a second byte once the single bytes have run out. No two
// methods share them, so ECRInput tells which command went out.
QByteArray CommandCode(TTarvinMethod method);
