#include "DeviceTables.h"
#include "Emulator.h"
#include "FuzzSupport.h"
#include "MorvexLib_TLB.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

namespace D = TarvinDispId;

// The register's saved state as its state file holds it.
QByteArray SavedState(TEmulatedRegister &device)
{
    QMutexLocker lock(&device.Lock());
    QJsonObject json = device.State().ToJson();
    json.insert("tables", device.Tables().ToJson());
    return QJsonDocument(json).toJson(QJsonDocument::Compact);
}

} // namespace

// Any text as the hex of a raw command, sent to a register of each model. Every text gets a result
// code with its text, none the emulator's "not modelled"; a refused one leaves the register's saved
// state as it was.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    for (const TModelProfile &profile : ModelProfiles()) {
        Emulator().Reset(profile);
        Emulator().Recorder().SetEnabled(false);
        TEmulatedRegister &device = *Emulator().DefaultRegister();
        const QByteArray before = SavedState(device);
        const std::shared_ptr<IDispatchControl> control = Emulator().CreateControl();
        FUZZ_CHECK(!control->SetProperty(D::BinaryConversion, OleVariant(1)).Failed());
        FUZZ_CHECK(!control->SetProperty(D::TransferBytes, OleVariant(text)).Failed());
        qint32 code = 0;
        FUZZ_CHECK(!control->QueryTarvin50()->Invoke(TTarvinMethod::ExchangeBytes, code).Failed());
        OleVariant result;
        OleVariant description;
        FUZZ_CHECK(!control->GetProperty(D::ResultCode, result).Failed());
        FUZZ_CHECK(!control->GetProperty(D::ResultCodeDescription, description).Failed());
        qint32 reported = 0;
        QString said;
        FUZZ_CHECK(!result.ToInteger(reported).Failed() && reported == code);
        FUZZ_CHECK(!description.ToWideString(said).Failed() && !said.isEmpty());
        FUZZ_CHECK(code != 126 && said != QStringLiteral("Неизвестная ошибка"));
        if (code != 0)
            FUZZ_CHECK(SavedState(device) == before);
    }
    return 0;
}
