/*
 * Keeps the printer's 2D-barcode data as numbered blocks and reads a run of them back as one byte
 * string.
 */
#include "BarcodeBlocks.h"

bool TBarcodeBlocks::Load(int number, const QByteArray &data)
{
    if (number < 0 || number >= BlockCount || data.isEmpty() || data.size() > BlockSize)
        return false;
    FBlocks.insert(number, data);
    return true;
}

void TBarcodeBlocks::LoadAll(const QByteArray &data)
{
    // 130 bytes give blocks 0 and 1 of 64 bytes each and block 2 of 2 bytes. Higher blocks loaded
    // before are left as they were.
    for (qsizetype offset = 0, number = 0; offset < data.size() && number < BlockCount; offset += BlockSize, ++number)
        FBlocks.insert(int(number), data.mid(offset, BlockSize));
}

std::optional<QByteArray> TBarcodeBlocks::Read(int start, int length) const
{
    QByteArray data;
    // A length of 0 skips the loop and returns empty bytes. From block 0, 100 bytes need all of
    // block 0 and 36 bytes of block 1; a block 1 of only 30 bytes gives nothing.
    for (int number = start; data.size() < length; ++number) {
        const auto block = FBlocks.constFind(number);
        if (block == FBlocks.cend())
            return std::nullopt;
        data += *block;
        if (block->size() < BlockSize && data.size() < length)
            return std::nullopt;
    }
    return data.left(length);
}
