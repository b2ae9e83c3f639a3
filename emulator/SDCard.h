#pragma once

#include <QByteArray>
#include <QMap>
#include <QStringList>

struct TModelProfile;

// The register's memory card: one file of each type (0 the loader, 1 the firmware), written through
// the driver in blocks of up to 128 bytes. A file starts at block 0 and takes each block after the one
// before; it is whole at a closing empty block, or once it holds exactly its type's size (a file of
// that size gets no closing block). Formatting empties the card. Never saved: a card is the register's
// own medium, not its settings.
class TSDCard
{
public:
    static constexpr int BlockSize = 128;
    static constexpr int FileTypeCount = 2;

    struct TFile
    {
        QByteArray Data;
        int Blocks = 0;         // the blocks taken, the closing one included
        bool Complete = false;
    };

    // 0, or the result the register refuses the block with (nothing of it kept).
    int LoadBlock(int fileType, int blockNumber, const QByteArray &data);
    void Format() { FFiles.clear(); }
    // The file of that type, or none.
    const TFile *File(int fileType) const;
    // One line a file: its type, size and whether it is whole.
    QStringList Listing() const;
    // The size a file of the type is whole at without a closing block.
    static int ExactSize(int fileType);

private:
    QMap<int, TFile> FFiles;
};

// The older models, with a fiscal memory, have no card slot.
bool HasSDCard(const TModelProfile &profile);
