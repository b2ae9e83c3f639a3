#include "BinUtils.h"
#include "FuzzSupport.h"
#include "untUtil.h"

// The hex texts the bench shows and the user types. Any bytes, written as hex in each of the bench's
// forms, read back as the same bytes; and any text reads without harm, its bytes ending where an
// invalid token stands, so junk after a blank changes nothing.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    FUZZ_CHECK(HexToBytes(BytesToHex(bytes)) == bytes);
    FUZZ_CHECK(HexToBytes(StrToHex(bytes, true)) == bytes);
    FUZZ_CHECK(HexToBytes(StrToHex(bytes, false)) == bytes);

    for (const QString &text : {QString::fromUtf8(bytes), QString::fromLatin1(bytes)}) {
        const QByteArray read = HexToBytes(text);
        FUZZ_CHECK(read.size() <= text.size());
        FUZZ_CHECK(HexToBytes(text + QStringLiteral(" G")) == read);
        FUZZ_CHECK(HexToBytes(BytesToHex(read)) == read);
    }
    return 0;
}
