#include "CommandContext.h"
#include "Emulator.h"
#include "FuzzSupport.h"
#include "MorvexLib_TLB.h"

#include <QJsonDocument>
#include <QTemporaryDir>

namespace {

QByteArray StateText(TEmulatedRegister &device)
{
    return QJsonDocument(device.State().ToJson()).toJson();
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

// A saved register state as the disk may hold it, offered to a register of each model. A register
// refuses what is not its own state with a reason and stays as it was; a state it takes saves and
// reads back the same, and the register then answers every command.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("register.json"));
    WriteInputFile(path, data, size);
    for (const TModelProfile &profile : ModelProfiles()) {
        Emulator().Reset(profile);
        TEmulatedRegister &device = *Emulator().DefaultRegister();
        const QByteArray fresh = StateText(device);
        QString problem;
        if (!device.Load(path, problem)) {
            FUZZ_CHECK(!problem.isEmpty());
            FUZZ_CHECK(StateText(device) == fresh);
            continue;
        }
        TRegisterState reread;
        FUZZ_CHECK(TRegisterState::FromJson(device.State().ToJson(), reread));
        FUZZ_CHECK(QJsonDocument(reread.ToJson()).toJson() == StateText(device));
        RunEveryCommand();
    }
    return 0;
}
