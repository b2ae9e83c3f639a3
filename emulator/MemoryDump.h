#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

struct TModelProfile;

// The register's memory dumps: a unit's image handed out block by block. A request names the unit
// and tells how many blocks follow; each block is then asked for in turn, and the stream stays open
// until it is interrupted (also after its last block). The images are fixed for a unit and a model,
// so a dump saved once compares equal with one read later.
class TMemoryDump
{
public:
    static constexpr int BlockSize = 32;

    // 0 with the unit's block count, or the refusal of a unit the model lacks. A stream open
    // before is dropped.
    int Request(const TModelProfile &profile, int deviceCode, int &blocks);
    // 0 with the next block and its number from 0, or the refusal when no block is due.
    int NextBlock(QByteArray &block, int &number);
    // 0, or the refusal when no stream is open.
    int Interrupt();

private:
    QByteArray FImage;
    int FNext = 0;
    bool FOpen = false;
};

// The driver's name of a unit (DeviceCodeDescription); a code no register knows has a name too.
QString DumpUnitName(int deviceCode);
// The unit's image on a register of the model, or none for a unit it lacks.
std::optional<QByteArray> DumpImage(const TModelProfile &profile, int deviceCode);
