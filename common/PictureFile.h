#pragma once

#include <QImage>
#include <QString>

// The largest picture a file may hold: far past any printer's width and any receipt's length, yet small
// enough to keep in memory. A header claiming more is refused before anything is decoded; a picture
// decoded larger than its header claimed, after.
inline constexpr int MaxPictureSide = 16384;
inline constexpr qint64 MaxPicturePixels = qint64(4096) * 16384;

class QIODevice;

// The picture in the file. A file missing, empty, not a picture, truncated or claiming a size past the
// limits raises Exception naming the file and what is wrong with it.
QImage ReadPictureFile(const QString &fileName);
// The same from the bytes of an open device, from its start; its refusals name `fileName`.
QImage ReadPicture(QIODevice &device, const QString &fileName);
