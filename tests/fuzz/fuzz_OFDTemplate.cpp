#include "Exceptions.h"
#include "FuzzSupport.h"
#include "OFDTemplates.h"

// An operator template file, any bytes: read whole with the nine texts, or found without its root, or
// refused with the fields as they were; and what is read is written and read back the same.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const TOFDTemplate before{"s", "1", "n", "u", "i", "t", "k", "2", "e"};
    TOFDTemplate tpl = before;
    bool found = false;
    try {
        found = ReadOFDTemplate(bytes, tpl);
    } catch (const Exception &) {
        FUZZ_CHECK(tpl == before);
        return 0;
    }
    if (!found) {
        FUZZ_CHECK(tpl == before);
        return 0;
    }
    TOFDTemplate again;
    FUZZ_CHECK(ReadOFDTemplate(OFDTemplateXml(tpl), again));
    FUZZ_CHECK(again == tpl);
    return 0;
}
