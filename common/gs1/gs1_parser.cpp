/*
 * Parses a marking code's GS1 element string into a TMarkingDesc record, and takes the GTIN from
 * it. parse_gs1 first picks a marking type by total length alone, treating lengths 8, 13, 14, 20
 * and 29 as whole codes. For any other length it reads identifiers digit by digit.
 * gs1_check_ai_size says when enough digits have been read, and gs1_process_ai records where the
 * element stands and returns how many bytes its value takes. GetGTIN narrows UTF-16 text to bytes,
 * runs the parser and cuts 14 characters from the recorded offset.
 */
#include "gs1_parser.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace {

// Two-byte item-code types of format 1.05, told apart here by the code's length.
constexpr std::uint16_t MarkingEAN8 = 17672;
constexpr std::uint16_t MarkingEAN13 = 17677;
constexpr std::uint16_t MarkingITF14 = 18702;
constexpr std::uint16_t MarkingFur = 21062;
constexpr std::uint16_t MarkingDataMatrix = 17485;

constexpr std::size_t GTINLength = 14;

struct gs1_tag_size_desc
{
    std::uint16_t first_digits;
    std::uint8_t size;
};

// Identifiers longer than two digits, by their first two digits.
constexpr gs1_tag_size_desc TagSizes[] = {
    {24, 3}, {25, 3}, {40, 3}, {41, 3}, {70, 4}, {80, 4}, {65535, 0},
};

struct gs1_tag_desc
{
    std::uint16_t tag;
    std::uint8_t is_fixed;
    std::uint8_t len; // the fixed length, or the greatest length of a variable value
};

// Each row is identifier, fixed flag and length; FindTag yields null for any identifier not listed
// here, which the parser reports as unknown.
constexpr gs1_tag_desc Tags[] = {
    {0, 1, 18},    {1, 1, 14},    {2, 1, 14},    {10, 0, 20},   {11, 1, 6},    {13, 1, 6},    {15, 1, 6},
    {17, 0, 6},    {21, 0, 20},   {240, 0, 30},  {250, 0, 30},  {253, 0, 30},  {30, 0, 8},    {37, 0, 8},
    {402, 1, 17},  {410, 1, 13},  {411, 1, 13},  {412, 1, 13},  {413, 1, 13},  {414, 1, 13},  {7003, 0, 10},
    {8005, 0, 6},  {91, 0, 4},    {92, 0, 88},   {93, 0, 4},    {94, 1, 1},    {65535, 255, 255},
};

const gs1_tag_desc *FindTag(std::uint16_t ai)
{
    for (const gs1_tag_desc &row : Tags) {
        if (row.tag == 65535)
            break;
        if (row.tag == ai)
            return &row;
    }
    return nullptr;
}

bool IsDigit(std::uint8_t byte)
{
    return byte >= '0' && byte <= '9';
}

} // namespace

// The identifier is cut to its first two digits before the lookup: 240 becomes 24 and gives 3,
// 8005 becomes 80 and gives 4, and 21 gives 2.
std::uint8_t gs1_check_ai_size(std::uint16_t ai)
{
    if (ai >= 1000)
        ai /= 100;
    else if (ai >= 100)
        ai /= 10;
    for (const gs1_tag_size_desc &row : TagSizes) {
        if (row.first_digits == 65535)
            break;
        if (row.first_digits == ai)
            return row.size;
    }
    return 2;
}

void gs1_post_process_ai(std::uint16_t ai, TMarkingDesc &desc, std::uint16_t length)
{
    if (ai == 21)
        desc.serial_size = length;
    else if (ai == 8005)
        desc.up_size = length;
}

std::uint16_t gs1_process_ai(std::uint16_t ai, std::span<const std::uint8_t> data, std::size_t position,
                             TMarkingDesc &desc)
{
    const gs1_tag_desc *tag = FindTag(ai);
    if (!tag)
        return GS1_UNKNOWN_AI;

    // The offset points two bytes before the value. For "01" at the start, position is 2 and the
    // offset is 0; for 8005 it is 2 past the identifier's first digit.
    const auto offset = std::uint16_t(position - 2);
    switch (ai) {
    case 1:
        desc.is_gtin_present = 1;
        desc.kiz_id_offset = offset;
        break;
    case 0:
        desc.is_sscc_present = 1;
        desc.kiz_id_offset = offset;
        break;
    case 17:
        desc.is_expdate_present = 1;
        desc.expdate_offset = offset;
        break;
    case 21:
        desc.is_serial_present = 1;
        desc.serial_offset = offset;
        break;
    case 91:
        desc.is_crypto_asymmetric = 1;
        desc.kpkiz_id_offset = offset;
        break;
    case 8005:
        desc.up_offset = offset;
        break;
    // The rest of the code is the crypto value itself.
    case 92:
        desc.kpkiz_sign_offset = offset;
        return 0;
    case 93:
        desc.is_crypto_symmetric = 1;
        desc.kpkiz_id_offset = offset;
        return 0;
    }

    if (tag->is_fixed) {
        gs1_post_process_ai(ai, desc, tag->len);
        return tag->len;
    }
    // A variable value ends at a separator, at the end of the data or at its greatest length. For
    // 21 in "21ABC<GS>", position 2 meets the separator at j = 3, records a serial size of 3 and
    // returns 4, so the separator is consumed with the value.
    for (std::size_t j = 0; j < tag->len; ++j) {
        if (position + j >= data.size()) {
            gs1_post_process_ai(ai, desc, std::uint16_t(j));
            return std::uint16_t(j);
        }
        if (data[position + j] == GS1_GROUP_SEPARATOR) {
            // A separator right after the identifier leaves an empty value, reported as an
            // unsettled length.
            if (j == 0)
                return GS1_UNSETTLED_LENGTH;
            gs1_post_process_ai(ai, desc, std::uint16_t(j));
            return std::uint16_t(j + 1);
        }
    }
    gs1_post_process_ai(ai, desc, tag->len);
    // A full-length value needs no separator, but printers write one all the same: it is this value's, or
    // the next identifier would begin with it.
    const std::size_t end = position + tag->len;
    return end < data.size() && data[end] == GS1_GROUP_SEPARATOR ? tag->len + 1 : tag->len;
}

int parse_gs1(const std::uint8_t *data, std::uint16_t length, TMarkingDesc &desc)
{
    desc = TMarkingDesc{};
    // These lengths are taken as whole codes without parsing. A 20-character code must have
    // hyphens at indexes 2 and 9, or it gets 5.
    switch (length) {
    case 8:
        desc.marking_type = MarkingEAN8;
        return 0;
    case 13:
        desc.marking_type = MarkingEAN13;
        return 0;
    case 14:
        desc.marking_type = MarkingITF14;
        return 0;
    case 29:
        desc.is_crypto_tobacco = 1;
        desc.marking_type = MarkingDataMatrix;
        return 0;
    case 20:
        if (data[2] != '-' || data[9] != '-')
            return 5;
        desc.marking_type = MarkingFur;
        return 0;
    }

    desc.marking_type = MarkingDataMatrix;
    const std::span<const std::uint8_t> bytes(data, length);
    std::size_t position = 0;
    std::uint16_t ai = 0;
    std::uint8_t digits = 0;
    // Digits build the identifier until their count matches its size. After "24", 3 digits are
    // needed, so "240" is processed at the third digit, while "800" waits for a fourth.
    while (position < bytes.size()) {
        const std::uint8_t byte = bytes[position++];
        if (!IsDigit(byte))
            return 1;
        ai = std::uint16_t(ai * 10 + (byte - '0'));
        if (++digits < 2 || gs1_check_ai_size(ai) != digits)
            continue;

        const std::uint16_t taken = gs1_process_ai(ai, bytes, position, desc);
        if (taken == GS1_UNKNOWN_AI)
            return 1;
        if (taken == GS1_UNSETTLED_LENGTH)
            return 3;
        // Identifiers 92 and 93 return 0: everything after them is their crypto value, so parsing
        // ends with success.
        if (taken == 0)
            return 0;
        // A fixed value is counted whole even if the data is shorter; the position then passes the
        // end and the loop stops.
        position += taken;
        ai = 0;
        digits = 0;
    }
    return 0;
}

std::u16string GetGTIN(std::u16string_view text)
{
    // Past 16 bits of length the parser would see only the remainder of the code.
    if (text.size() < 8 || text.size() > std::numeric_limits<std::uint16_t>::max())
        return {};

    std::vector<std::uint8_t> bytes(text.size());
    // Only each character's low byte is kept, so a character above 0xFF can read as a different
    // digit.
    std::transform(text.begin(), text.end(), bytes.begin(), [](char16_t c) { return std::uint8_t(c & 0xFF); });
    TMarkingDesc desc;
    // A 29-character tobacco code is also typed DataMatrix, so it passes this check.
    if (parse_gs1(bytes.data(), std::uint16_t(bytes.size()), desc) != 0 || desc.marking_type != MarkingDataMatrix)
        return {};

    // A tobacco code starts with its GTIN. Otherwise the value starts two bytes past the recorded
    // offset: offset 0 gives index 2.
    const std::size_t start = desc.is_crypto_tobacco ? 0 : desc.kiz_id_offset + 2;
    if (start + GTINLength > text.size())
        return {};
    return std::u16string(text.substr(start, GTINLength));
}
