#include "FuzzSupport.h"
#include "gs1_parser.h"

#include <algorithm>
#include <string>

// Marking codes as scanned or pasted: any bytes parse to one of the parser's results with every offset inside
// the code, and every value too when the parse succeeds; and the GTIN taken out of them is whole or none.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const auto length = std::uint16_t(std::min<std::size_t>(size, 65535));
    TMarkingDesc desc;
    const int result = parse_gs1(data, length, desc);
    FUZZ_CHECK(result == 0 || result == 1 || result == 3 || result == 5);

    // An offset of 0 is also what a cleared record holds.
    for (const std::uint16_t offset : {desc.kpkiz_id_offset, desc.kpkiz_sign_offset, desc.kiz_id_offset,
                                       desc.expdate_offset, desc.serial_offset, desc.up_offset})
        FUZZ_CHECK(offset == 0 || offset < length);
    // A failed parse may leave an element's offset beside an earlier value's size; only success is read.
    if (result == 0) {
        FUZZ_CHECK(!desc.is_serial_present || desc.serial_offset + 2 + desc.serial_size <= length);
        FUZZ_CHECK(desc.up_size == 0 || desc.up_offset + 2 + desc.up_size <= length);
    }

    const std::u16string text(data, data + size);
    const std::u16string gtin = GetGTIN(text);
    FUZZ_CHECK(gtin.empty() || gtin.size() == 14);
    return 0;
}
