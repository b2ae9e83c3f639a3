#include "CommandContext.h"
#include "Emulator.h"
#include "FuzzSupport.h"
#include "MorvexLib_TLB.h"
#include "RegisterStore.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>

namespace {

// An input is the state file an earlier version wrote; what follows this line in it, the archive file
// beside the state.
const QByteArray ArchiveMark = QByteArrayLiteral("\n--- archive ---\n");

// The register's lasting state whole: its values, its tables and its documents.
QByteArray Dump(TEmulatedRegister &device)
{
    QJsonObject json = device.State().ToJson();
    json.insert("tables", device.Tables().ToJson());
    QJsonArray archive;
    for (const TArchivedDocument &d : device.State().Archive)
        archive.append(QJsonArray{d.Number, d.Type, d.DateTime.toString(Qt::ISODateWithMs), QString::number(d.Summ.Value),
                                  qint64(d.FiscalSign), d.CheckType, QString::fromLatin1(d.Tlv.toHex()), d.Session,
                                  d.Count, d.Since.toString(Qt::ISODateWithMs)});
    json.insert("archive", archive);
    return QJsonDocument(json).toJson(QJsonDocument::Compact);
}

// `device` kept in a store at `path`, where nothing was kept before.
void KeepAt(TEmulatedRegister &device, const QString &path)
{
    for (const char *suffix : {"", "-wal", "-shm"})
        QFile::remove(TRegisterStore::DatabasePath(path) + suffix);
    device.SetStatePath(path);
    FUZZ_CHECK(device.Save());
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

// A state an earlier version saved, and its archive, as the disk may hold them, offered to a register
// of each model as the import reads them. A register refuses what is not its own state with a reason
// and stays as it was; a state it takes is kept in its store and reads back the same, and the register
// then answers every command.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("register.json"));
    const QString archivePath = dir.filePath(QStringLiteral("register.archive"));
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
        const QByteArray fresh = Dump(device);
        QString problem;
        if (!device.Load(path, problem)) {
            FUZZ_CHECK(!problem.isEmpty());
            FUZZ_CHECK(Dump(device) == fresh);
            continue;
        }
        const QByteArray taken = Dump(device);
        const QString takenPath = dir.filePath(QStringLiteral("taken.json"));
        KeepAt(device, takenPath);
        Emulator().Reset(profile);
        TEmulatedRegister &restarted = *Emulator().DefaultRegister();
        FUZZ_CHECK(restarted.Load(takenPath, problem));
        FUZZ_CHECK(Dump(restarted) == taken);
        RunEveryCommand();
    }
    return 0;
}
