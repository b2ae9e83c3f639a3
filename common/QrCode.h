#pragma once

#include <QByteArray>
#include <QImage>
#include <optional>

// A QR code of the bytes as both programs draw it: the encoder's automatic choice of modes, error
// correction level L and a quiet zone of two modules on each side, one pixel a module, black on white.
// Nothing when the data is empty or more than the largest symbol holds.
std::optional<QImage> QrCodeImage(const QByteArray &data);
