#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// GS1 element strings of marking codes: which elements a code holds, where they stand, and its marking type.
// Plain C++ without state beyond constant tables, so any program (or a fuzzer) can link it alone.

// Ends a variable-length value (ASCII group separator).
inline constexpr std::uint8_t GS1_GROUP_SEPARATOR = 0x1D;

// gs1_process_ai's answers besides a byte count or 0 (stop).
inline constexpr std::uint16_t GS1_UNKNOWN_AI = 65534;
inline constexpr std::uint16_t GS1_UNSETTLED_LENGTH = 65535;

// Flags are 0 or 1; a new record is all zeros. An offset is the element's position after its identifier
// less 2: the first digit of a two-digit identifier, 2 past the first digit of 8005.
#pragma pack(push, 1)
struct TMarkingDesc
{
    std::uint8_t is_gtin_present = 0;
    std::uint8_t is_sscc_present = 0;
    std::uint8_t is_serial_present = 0;
    std::uint8_t is_crypto_symmetric = 0;
    std::uint8_t is_crypto_asymmetric = 0;
    std::uint8_t is_crypto_asymmetric_short = 0; // never set by the parser
    std::uint8_t is_crypto_tobacco = 0;
    std::uint8_t is_expdate_present = 0;
    std::uint8_t is_crypto_asymmetric_short_legacy = 0; // never set by the parser
    std::uint16_t kpkiz_id_offset = 0;
    std::uint16_t kpkiz_sign_offset = 0;
    std::uint16_t kiz_id_offset = 0;
    std::uint16_t expdate_offset = 0;
    std::uint16_t serial_offset = 0;
    std::uint16_t serial_size = 0;
    std::uint16_t up_offset = 0;
    std::uint16_t up_size = 0;
    std::uint16_t marking_type = 0;

    bool operator==(const TMarkingDesc &) const = default;
};
#pragma pack(pop)
static_assert(sizeof(TMarkingDesc) == 27, "the record is packed: 9 flag bytes, 9 16-bit fields");

// The number of digits of an identifier that begins with `ai` (2, 3 or 4).
std::uint8_t gs1_check_ai_size(std::uint16_t ai);

// Records element `ai`, whose value begins at `position` of `data`. Returns the bytes its value takes (a
// separator included), 0 to stop parsing, GS1_UNKNOWN_AI or GS1_UNSETTLED_LENGTH.
std::uint16_t gs1_process_ai(std::uint16_t ai, std::span<const std::uint8_t> data, std::size_t position,
                             TMarkingDesc &desc);

// Records the value length of elements 21 and 8005.
void gs1_post_process_ai(std::uint16_t ai, TMarkingDesc &desc, std::uint16_t length);

// 0 success, 1 a non-digit where an identifier stands or an unknown identifier, 3 a value whose length
// cannot be settled, 5 a 20-character code without its two hyphens.
int parse_gs1(const std::uint8_t *data, std::uint16_t length, TMarkingDesc &desc);

// The 14-character GTIN of a DataMatrix or tobacco code, empty for any other code. Each character counts as
// its low byte.
std::u16string GetGTIN(std::u16string_view text);
