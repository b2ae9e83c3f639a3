#include "Exceptions.h"
#include "FuzzSupport.h"
#include "PictureFile.h"

#include <QBuffer>

// A picture file's bytes, any format Qt reads. Refused with the error that names the file and nothing
// else, or read as a picture within the limits, whatever size its header claims.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    EnsureFuzzApplication();
    QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    QBuffer buffer(&bytes);
    FUZZ_CHECK(buffer.open(QIODevice::ReadOnly));
    QImage picture;
    try {
        picture = ReadPicture(buffer, QStringLiteral("logo.bmp"));
    } catch (const Exception &error) {
        FUZZ_CHECK(error.Message.startsWith(QStringLiteral("Ошибка чтения файла \"logo.bmp\": ")));
        return 0;
    }
    FUZZ_CHECK(!picture.isNull());
    FUZZ_CHECK(picture.width() <= MaxPictureSide && picture.height() <= MaxPictureSide);
    FUZZ_CHECK(qint64(picture.width()) * picture.height() <= MaxPicturePixels);
    return 0;
}
