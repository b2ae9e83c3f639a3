#include "BarcodeDataFile.h"
#include "BinUtils.h"
#include "Exceptions.h"
#include "FuzzSupport.h"
#include "untUtil.h"

#include <QLineEdit>
#include <QTemporaryDir>

namespace {

QString OpenedText(qsizetype size)
{
    return QStringLiteral("Файл открыт, длина %1 байт").arg(size);
}

// The data the pages send: the 2D barcode page in blocks of 64 bytes, the PDF417 page whole, each as
// hex with blanks, which the driver reads back to the very bytes.
void CheckSentAsHex(const QByteArray &data)
{
    FUZZ_CHECK(HexToBytes(StrToHex(data, true)) == data);
    QByteArray blocks;
    for (qsizetype offset = 0; offset < data.size(); offset += 64)
        blocks += HexToBytes(StrToHex(data.mid(offset, 64), true));
    FUZZ_CHECK(blocks == data);
}

} // namespace

// A 2D barcode's data file, any bytes. It is taken whole, a byte a character, with its length told, and
// sent as hex that reads back the same; made as long as the limit allows from the same bytes it is
// taken too, and one byte longer refused with the documented error, the data and the status as they were.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    EnsureFuzzApplication();
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("barcode.bin"));
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    QLineEdit status;
    TBarcodeDataFile file(&status);

    WriteInputFile(path, data, size);
    file.Load(path);
    FUZZ_CHECK(file.Data() == bytes && status.text() == OpenedText(bytes.size()));
    CheckSentAsHex(file.Data());
    if (bytes.isEmpty())
        return 0;

    const QByteArray longest = bytes.repeated(TBarcodeDataFile::MaxSize / bytes.size() + 1).left(TBarcodeDataFile::MaxSize);
    WriteInputFile(path, reinterpret_cast<const std::uint8_t *>(longest.constData()), std::size_t(longest.size()));
    file.Load(path);
    FUZZ_CHECK(file.Data() == longest && status.text() == OpenedText(longest.size()));

    const QByteArray tooLong = longest + bytes.left(1);
    WriteInputFile(path, reinterpret_cast<const std::uint8_t *>(tooLong.constData()), std::size_t(tooLong.size()));
    bool refused = false;
    try {
        file.Load(path);
    } catch (const Exception &error) {
        FUZZ_CHECK(error.Message == QStringLiteral("Ошибка чтения файла \"") + path + QStringLiteral("\": файл длиннее 65535 байт"));
        refused = true;
    }
    FUZZ_CHECK(refused && file.Data() == longest && status.text() == OpenedText(longest.size()));
    return 0;
}
