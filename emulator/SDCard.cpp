#include "SDCard.h"

#include "ModelProfile.h"
#include "ResultCodes.h"

namespace {

constexpr int LoaderSize = 0x7000;
constexpr int FirmwareSize = 0x78000;

} // namespace

int TSDCard::ExactSize(int fileType)
{
    return fileType == 0 ? LoaderSize : FirmwareSize;
}

int TSDCard::LoadBlock(int fileType, int blockNumber, const QByteArray &data)
{
    if (fileType < 0 || fileType >= FileTypeCount || data.size() > BlockSize)
        return ResultCode::BadParameters;
    if (blockNumber == 0) {
        // A new file replaces the old one; an empty first block has nothing to start it.
        if (data.isEmpty())
            return ResultCode::BadParameters;
        FFiles[fileType] = TFile{data, 1, data.size() == ExactSize(fileType)};
        return 0;
    }
    const auto it = FFiles.find(fileType);
    // Only the next block of a file still open, and data only after full blocks: a gap or a repeat
    // would corrupt it. A short block is the last one; the closing block may follow it.
    if (it == FFiles.end() || blockNumber != it->Blocks || (!data.isEmpty() && it->Data.size() % BlockSize != 0)
        || (it->Complete && it->Data.size() != ExactSize(fileType)))
        return ResultCode::BadParameters;
    ++it->Blocks;
    it->Data += data;
    it->Complete = data.isEmpty() || it->Data.size() == ExactSize(fileType);
    return 0;
}

const TSDCard::TFile *TSDCard::File(int fileType) const
{
    const auto it = FFiles.constFind(fileType);
    return it == FFiles.constEnd() ? nullptr : &*it;
}

QStringList TSDCard::Listing() const
{
    static const QString Names[FileTypeCount] = {QStringLiteral("загрузчик"), QStringLiteral("прошивка")};
    QStringList lines;
    for (auto it = FFiles.constBegin(); it != FFiles.constEnd(); ++it)
        lines << QStringLiteral("%1: %2 байт%3")
                     .arg(Names[it.key()])
                     .arg(it->Data.size())
                     .arg(it->Complete ? QString() : QStringLiteral(", не полностью"));
    return lines;
}

bool HasSDCard(const TModelProfile &profile)
{
    return profile.HasFiscalStorage();
}
