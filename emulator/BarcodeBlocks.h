#pragma once

#include <QByteArray>
#include <QMap>
#include <optional>

// The register's memory of 2D-barcode data: blocks of up to 64 bytes numbered from 0, each kept as it
// was loaded until it is loaded again. A symbol is read from a block on through the blocks after it;
// a block shorter than 64 bytes ends what can be read. Never saved: it is the printer's working memory.
class TBarcodeBlocks
{
public:
    static constexpr int BlockSize = 64;
    // 64 KB: as much as the longest symbol's data (a length of 65535 bytes) takes.
    static constexpr int BlockCount = 1024;

    // False for a block number past the memory or data of no byte or more than one block.
    bool Load(int number, const QByteArray &data);
    // The data as consecutive blocks from block 0, as a print that brings its own data loads it.
    void LoadAll(const QByteArray &data);
    // The `length` bytes from block `start` on; nothing when fewer were loaded there.
    std::optional<QByteArray> Read(int start, int length) const;

private:
    QMap<int, QByteArray> FBlocks;
};
