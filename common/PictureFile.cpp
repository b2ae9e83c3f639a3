#include "PictureFile.h"

#include "Exceptions.h"
#include "gnugettext.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QtEndian>

namespace {

[[noreturn]] void Refuse(const QString &fileName, const QString &reason)
{
    throw Exception(GetRes("Ошибка чтения файла") + QStringLiteral(" \"") + fileName + QStringLiteral("\": ") + reason);
}

// Qt's bitmap reader fills the rows a truncated file lacks and reports success: an uncompressed
// bitmap's header tells how many bytes its rows take, which the file must hold.
bool TruncatedBitmap(const QString &fileName, qint64 fileSize)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray header = file.read(34);
    if (header.size() < 34 || !header.startsWith("BM") || qFromLittleEndian<quint32>(header.constData() + 14) < 40
        || qFromLittleEndian<quint32>(header.constData() + 30) != 0)
        return false;
    const qint64 offset = qFromLittleEndian<quint32>(header.constData() + 10);
    const qint64 width = qFromLittleEndian<qint32>(header.constData() + 18);
    const qint64 height = qAbs(qint64(qFromLittleEndian<qint32>(header.constData() + 22)));
    const qint64 bits = qFromLittleEndian<quint16>(header.constData() + 28);
    return offset + (bits * width + 31) / 32 * 4 * height > fileSize;
}

} // namespace

QImage ReadPictureFile(const QString &fileName)
{
    const QFileInfo info(fileName);
    if (!info.isFile())
        Refuse(fileName, GetRes("файл не найден"));
    if (info.size() == 0)
        Refuse(fileName, GetRes("файл пуст"));
    QImageReader reader(fileName);
    reader.setDecideFormatFromContent(true);
    // The size from the header first: a picture too large is never allocated.
    const QSize size = reader.size();
    if (!size.isValid())
        Refuse(fileName, GetRes("это не изображение"));
    if (size.width() > MaxPictureSide || size.height() > MaxPictureSide
        || qint64(size.width()) * size.height() > MaxPicturePixels)
        Refuse(fileName, GetRes("изображение слишком велико") + QStringLiteral(" (%1x%2)").arg(size.width()).arg(size.height()));
    if (TruncatedBitmap(fileName, info.size()))
        Refuse(fileName, GetRes("файл обрезан"));
    QImage picture;
    if (!reader.read(&picture) || picture.isNull())
        Refuse(fileName, reader.errorString());
    return picture;
}
