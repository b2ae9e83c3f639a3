#include "ArchiveFile.h"
#include "CommandContext.h"
#include "Emulator.h"
#include "FuzzSupport.h"
#include "MorvexLib_TLB.h"
#include "StateJournal.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

// An input is the state file; what follows this line in it, the archive file beside the state.
const QByteArray ArchiveMark = QByteArrayLiteral("\n--- archive ---\n");

QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The register as its files hold it: the state and the archive it saves at `path`, where nothing was
// saved before.
QByteArray SavedForm(TEmulatedRegister &device, const QString &path)
{
    for (const QString &file : {path, TArchiveFile::PathBeside(path), TStateJournal::PathBeside(path)})
        QFile::remove(file);
    device.SetStatePath(path);
    FUZZ_CHECK(device.Save());
    return ReadAll(path) + ArchiveMark + ReadAll(TArchiveFile::PathBeside(path));
}

// Every command the register models, once, as a control with its first properties sends it.
void RunEveryCommand()
{
    const std::shared_ptr<ITarvin50> control = Emulator().CreateControl()->QueryTarvin50();
    for (int method = 0; method < TarvinTable::MethodCount; ++method) {
        if (!CommandHandler(TTarvinMethod(method)))
            continue;
        qint32 code = 0;
        FUZZ_CHECK(!control->Invoke(TTarvinMethod(method), code).Failed());
    }
}

} // namespace

// A saved register state and its archive as the disk may hold them, offered to a register of each
// model. A register refuses what is not its own state with a reason and stays as it was; a state it
// takes saves and reads back the same, and the register then answers every command.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("register.json"));
    const QString archivePath = TArchiveFile::PathBeside(path);
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    const qsizetype mark = input.indexOf(ArchiveMark);
    const QByteArray state = mark < 0 ? input : input.left(mark);
    WriteInputFile(path, reinterpret_cast<const std::uint8_t *>(state.constData()), std::size_t(state.size()));
    QFile::remove(archivePath);
    if (mark >= 0) {
        const QByteArray archive = input.mid(mark + ArchiveMark.size());
        WriteInputFile(archivePath, reinterpret_cast<const std::uint8_t *>(archive.constData()), std::size_t(archive.size()));
    }
    for (const TModelProfile &profile : ModelProfiles()) {
        Emulator().Reset(profile);
        TEmulatedRegister &device = *Emulator().DefaultRegister();
        const QString freshPath = dir.filePath(QStringLiteral("fresh.json"));
        const QByteArray fresh = SavedForm(device, freshPath);
        QString problem;
        if (!device.Load(path, problem)) {
            FUZZ_CHECK(!problem.isEmpty());
            FUZZ_CHECK(SavedForm(device, freshPath) == fresh);
            continue;
        }
        const QString takenPath = dir.filePath(QStringLiteral("taken.json"));
        const QByteArray taken = SavedForm(device, takenPath);
        Emulator().Reset(profile);
        TEmulatedRegister &restarted = *Emulator().DefaultRegister();
        FUZZ_CHECK(restarted.Load(takenPath, problem));
        FUZZ_CHECK(SavedForm(restarted, dir.filePath(QStringLiteral("reread.json"))) == taken);
        RunEveryCommand();
    }
    return 0;
}
