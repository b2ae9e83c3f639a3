#include "Exceptions.h"
#include "FileUtils.h"
#include "FuzzSupport.h"
#include "RegParams.h"
#include "ZeltFile.h"

#include <QString>

// A client firm's parameter file, any bytes: it loads, or it is refused with one of the three messages
// the file format has: a missing attribute, a bad integer, a tax system outside 0 to 5.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    TRegParams params;
    try {
        LoadFromZeltLines(params, DecodeTextLines(bytes));
    } catch (const Exception &e) {
        FUZZ_CHECK(e.Message.startsWith(QStringLiteral("Не найден атрибут файла: ")) ||
                   e.Message.startsWith(QStringLiteral("Некорректное значение атрибута файла\"")) ||
                   e.Message.startsWith(QStringLiteral("Некорректная система налогообложения: ")));
        return 0;
    }
    FUZZ_CHECK(params.TaxSystem != 0 && (params.TaxSystem & (params.TaxSystem - 1)) == 0 && params.TaxSystem <= 0x20);
    FUZZ_CHECK(params.OFDPort >= 0);
    FUZZ_CHECK(params.WorkModeEx <= 0x0F);
    return 0;
}
