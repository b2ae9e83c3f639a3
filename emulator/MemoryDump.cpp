#include "MemoryDump.h"

#include "ModelProfile.h"
#include "ResultCodes.h"

#include <iterator>

namespace {

// The models by key, in the columns of the unit table; a model of a test's own dumps as the first
// model with a fiscal storage, or as "fm" without one.
constexpr const char *ModelKeys[] = {"fs-net", "fs-new", "fs-old", "fm"};
constexpr int ModelCount = int(std::size(ModelKeys));
constexpr int Absent = -1;

struct TDumpUnit
{
    int Code;
    const char *Name;
    int Sizes[ModelCount];  // bytes of its image by model; Absent where the model lacks it
};

// The fiscal memory's units belong to "fm" only; the Linux images to the networked model, the
// cash-drawer module's program memory to the two models that take one. The stationary check of
// the fiscal memory is a test the unit runs, with nothing to hand out. Sizes need not fill the last
// block: the executable's does not.
const TDumpUnit Units[] = {
    {0x00, "Стационарная проверка ФП", {Absent, Absent, Absent, 0}},
    {0x01, "Накопитель ФП1", {Absent, Absent, Absent, 0x10000}},
    {0x02, "Накопитель ФП2", {Absent, Absent, Absent, 0x10000}},
    {0x03, "Часы", {96, 96, 96, 96}},
    {0x04, "Энергонезависимая память", {0x2000, 0x2000, 0x2000, 0x800}},
    {0x05, "Процессор ФП / Память программ ФП", {Absent, Absent, Absent, 0x4000}},
    {0x06, "Память программ", {0x10000, 0x10000, 0x8000, 0x8000}},
    {0x07, "Оперативная память", {0x1000, 0x1000, 0x1000, 0x800}},
    {0x08, "Образ файловой системы", {0x8000, Absent, Absent, Absent}},
    {0x09, "Образ uLinux", {0x10000, Absent, Absent, Absent}},
    {0x0A, "Исполняемый файл ПО", {0x4000 + 100, Absent, Absent, Absent}},
    {0x86, "Память программ КЯ", {Absent, 0x4000, 0x4000, Absent}},
};

const TDumpUnit *FindUnit(int deviceCode)
{
    for (const TDumpUnit &unit : Units)
        if (unit.Code == deviceCode)
            return &unit;
    return nullptr;
}

int ModelColumn(const TModelProfile &profile)
{
    for (int column = 0; column < ModelCount; ++column)
        if (profile.Key == QLatin1String(ModelKeys[column]))
            return column;
    return profile.HasFiscalStorage() ? 0 : ModelCount - 1;
}

} // namespace

int TMemoryDump::Request(const TModelProfile &profile, int deviceCode, int &blocks)
{
    FOpen = false;
    const std::optional<QByteArray> image = DumpImage(profile, deviceCode);
    if (!image)
        return ResultCode::BadParameters;
    FImage = *image;
    FNext = 0;
    FOpen = true;
    blocks = int((FImage.size() + BlockSize - 1) / BlockSize);
    return 0;
}

int TMemoryDump::NextBlock(QByteArray &block, int &number)
{
    if (!FOpen || qsizetype(FNext) * BlockSize >= FImage.size())
        return ResultCode::NotInThisMode;
    number = FNext++;
    block = FImage.mid(qsizetype(number) * BlockSize, BlockSize);
    return 0;
}

int TMemoryDump::Interrupt()
{
    if (!FOpen)
        return ResultCode::NotInThisMode;
    FOpen = false;
    FImage.clear();
    return 0;
}

QString DumpUnitName(int deviceCode)
{
    const TDumpUnit *unit = FindUnit(deviceCode);
    return unit ? QString::fromUtf8(unit->Name) : QStringLiteral("Неизвестное устройство");
}

std::optional<QByteArray> DumpImage(const TModelProfile &profile, int deviceCode)
{
    const TDumpUnit *unit = FindUnit(deviceCode);
    const int size = unit ? unit->Sizes[ModelColumn(profile)] : Absent;
    if (size == Absent)
        return std::nullopt;
    // Bytes that differ from block to block and from unit to unit, and repeat nowhere near.
    QByteArray image(size, Qt::Uninitialized);
    quint32 state = 0x9E3779B9u ^ quint32(deviceCode) * 0x85EBCA6Bu;
    for (char &byte : image) {
        state = state * 1664525u + 1013904223u;
        byte = char(state >> 24);
    }
    return image;
}
