#include "PictureFile.h"

#include "Exceptions.h"
#include "RegularFile.h"
#include "gnugettext.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QtEndian>
#include <limits>

namespace {

[[noreturn]] void Refuse(const QString &fileName, const QString &reason)
{
    throw Exception(GetRes("Ошибка чтения файла") + QStringLiteral(" \"") + fileName + QStringLiteral("\": ") + reason);
}

// Qt's bitmap reader fills the rows a truncated file lacks and reports success: an uncompressed
// bitmap's header tells how many bytes its rows take, which the file must hold.
bool TruncatedBitmap(const QByteArray &start, qint64 fileSize)
{
    // The header's fields are taken at fixed offsets.
    const auto header = reinterpret_cast<const uchar *>(start.constData());
    if (start.size() < 34 || header[0] != 'B' || header[1] != 'M' || qFromLittleEndian<quint32>(header + 14) < 40
        || qFromLittleEndian<quint32>(header + 30) != 0)
        return false;
    const qint64 offset = qFromLittleEndian<quint32>(header + 10);
    const qint64 width = qFromLittleEndian<qint32>(header + 18);
    const qint64 height = qAbs(qint64(qFromLittleEndian<qint32>(header + 22)));
    const qint64 bits = qFromLittleEndian<quint16>(header + 28);
    return offset + (bits * width + 31) / 32 * 4 * height > fileSize;
}

void RefusePastLimits(const QString &fileName, QSize size)
{
    if (size.width() > MaxPictureSide || size.height() > MaxPictureSide
        || qint64(size.width()) * size.height() > MaxPicturePixels)
        Refuse(fileName, GetRes("изображение слишком велико") + QStringLiteral(" (%1x%2)").arg(size.width()).arg(size.height()));
}

} // namespace

QImage ReadPictureFile(const QString &fileName)
{
    if (!QFileInfo::exists(fileName))
        Refuse(fileName, GetRes("файл не найден"));
    QFile file(fileName);
    QString reason;
    // Its size is what the header is checked against; a FIFO or a device is never waited on.
    if (!OpenRegularFile(file, std::numeric_limits<qint64>::max(), reason))
        Refuse(fileName, reason);
    if (file.size() == 0)
        Refuse(fileName, GetRes("файл пуст"));
    return ReadPicture(file, fileName);
}

QImage ReadPicture(QIODevice &device, const QString &fileName)
{
    // Before the reader moves on in the device.
    const QByteArray start = device.peek(34);
    QImageReader reader(&device);
    reader.setDecideFormatFromContent(true);
    // The size from the header first: a picture too large is never allocated.
    const QSize size = reader.size();
    if (!size.isValid())
        Refuse(fileName, GetRes("это не изображение"));
    RefusePastLimits(fileName, size);
    if (TruncatedBitmap(start, device.size()))
        Refuse(fileName, GetRes("файл обрезан"));
    QImage picture;
    if (!reader.read(&picture) || picture.isNull())
        Refuse(fileName, reader.errorString());
    // A GIF's header gives its first frame's size, and the picture is its screen's, which may be larger.
    RefusePastLimits(fileName, picture.size());
    return picture;
}
