/*
 * Keeps the emulated firmware update as a record in the driver's memory. UpdateFirmware checks the
 * method, the file and the link, then stores a running record with its start tick and a weak
 * pointer to the register. The record moves on only when Advance runs, which happens on each
 * status read and on a cancel. Once the duration has passed, Advance bumps the register's version
 * and date under the register's lock. Failures and cancels overwrite the record with status 2 and
 * a reason.
 */
#include "FirmwareUpdate.h"

#include "Clock.h"
#include "DriverContext.h"
#include "RegularFile.h"
#include "ResultCodes.h"

#include <QFile>
#include <QFileInfo>
#include <limits>

namespace {

using M = TTarvinMethod;
namespace D = TarvinDispId;

constexpr int DfuMethod = 0;
constexpr int XmodemMethod = 1;

// The link each method flashes over: DFU the register's USB port, XMODEM its RS-232 port.
int MethodInterface(int method)
{
    return method == DfuMethod ? Interface::Usb : Interface::Rs232;
}

// Stores the failure as the update's state, so the status properties report it, and also gives the
// reason as the call's description.
int Fail(TDriverContext &c, int code, const QString &reason)
{
    c.Memory.FirmwareUpdate = TFirmwareUpdate{TFirmwareUpdate::Failed, reason, 0, {}};
    c.Description = reason;
    return code;
}

// The register switched to the new firmware once the transfer's time is over.
void Advance(TDriverContext &c)
{
    TFirmwareUpdate &update = c.Memory.FirmwareUpdate;
    if (update.Status != TFirmwareUpdate::Running)
        return;
    // Progress is the elapsed share of the duration: 1500 ms of 3000 reads 50%.
    const qint64 elapsed = GetTickCount() - update.StartTick;
    if (elapsed < TFirmwareUpdate::DurationMs) {
        const qint64 percent = elapsed * 100 / TFirmwareUpdate::DurationMs;
        update.Message = QStringLiteral("Передача файла прошивки: %1%").arg(percent);
        return;
    }
    // The record holds the register only weakly. If the register is gone when the transfer ends,
    // the update fails.
    const std::shared_ptr<TEmulatedRegister> device = update.Register.lock();
    if (!device) {
        update = TFirmwareUpdate{TFirmwareUpdate::Failed, QStringLiteral("Нет связи с ККТ"), 0, {}};
        return;
    }
    // The register's lock is taken before its version and date change, just as UpdateFirmware
    // takes it before reading the register's link.
    QMutexLocker lock(&device->Lock());
    device->SetSoftVersion(NextSoftVersion(device->SoftVersion()));
    device->SetSoftDate(device->Now().date());
    update = TFirmwareUpdate{TFirmwareUpdate::Done,
                             QStringLiteral("Прошивка обновлена: версия %1 от %2")
                                 .arg(device->SoftVersion(), device->SoftDate().toString(QStringLiteral("dd.MM.yyyy"))),
                             0, {}};
}

// UpdateFirmwareMethod says how, FileName what. The file is read and the link checked at once; the
// transfer itself goes on after the call.
int UpdateFirmware(TDriverContext &c)
{
    // A second start is refused while one runs. Advance is not called here, so an update whose
    // time is over still counts as running until a status read or a cancel.
    if (c.Memory.FirmwareUpdate.Status == TFirmwareUpdate::Running)
        return ResultCode::NotInThisMode;
    const int method = c.Props.Int(D::UpdateFirmwareMethod);
    if (method != DfuMethod && method != XmodemMethod)
        return Fail(c, ResultCode::BadParameters, QStringLiteral("Неизвестный метод обновления прошивки"));
    const QString fileName = c.Props.Str(D::FileName);
    QFile file(fileName);
    QString reason;
    if (!OpenRegularFile(file, std::numeric_limits<qint64>::max(), reason))
        return Fail(c, ResultCode::FileReadFailed,
                    QStringLiteral("Не удалось открыть файл прошивки: %1 (%2)").arg(fileName, reason));
    if (file.size() == 0)
        return Fail(c, ResultCode::FileReadFailed, QStringLiteral("Файл прошивки пуст: %1").arg(fileName));
    // OpenLink opens the connection first; a nonzero code fails the update with that code's text.
    if (const int code = OpenLink(c))
        return Fail(c, code, ResultCodeText(code));
    TEmulatedRegister *device = c.Memory.Link.Open(c.Props, c.World);
    QMutexLocker lock(&device->Lock());
    // The kind of link actually opened must match the interface the method flashes over, or the
    // call answers NotSupported.
    if (device->LinkInterface(c.Memory.Link.Opened().Kind) != MethodInterface(method))
        return Fail(c, ResultCode::NotSupported,
                    method == DfuMethod ? QStringLiteral("Устройство DFU не найдено: ККТ подключена не по USB")
                                        : QStringLiteral("ККТ не отвечает по XMODEM: ККТ подключена не по RS-232"));
    c.Memory.FirmwareUpdate = TFirmwareUpdate{TFirmwareUpdate::Running, QStringLiteral("Передача файла прошивки: 0%"),
                                              GetTickCount(), device->shared_from_this()};
    return 0;
}

int CancelFirmwareUpdate(TDriverContext &c)
{
    // Advance runs first, so an update whose time is over finishes instead of being cancelled, and
    // the cancel then answers NotInThisMode.
    Advance(c);
    if (c.Memory.FirmwareUpdate.Status != TFirmwareUpdate::Running)
        return ResultCode::NotInThisMode;
    c.Memory.FirmwareUpdate =
        TFirmwareUpdate{TFirmwareUpdate::Failed, QStringLiteral("Обновление прошивки прервано"), 0, {}};
    return 0;
}

OleVariant ReadStatus(TDriverContext &c)
{
    Advance(c);
    return c.Memory.FirmwareUpdate.Status;
}

OleVariant ReadStatusMessage(TDriverContext &c)
{
    Advance(c);
    return c.Memory.FirmwareUpdate.Message;
}

} // namespace

QString NextSoftVersion(const QString &version)
{
    // With no dot, lastIndexOf gives -1 and the whole text is parsed, so "3" becomes "4". A
    // non-numeric tail such as "3.0a" gets ".1" appended instead, giving "3.0a.1".
    const qsizetype dot = version.lastIndexOf(u'.');
    bool number = false;
    const int last = version.mid(dot + 1).toInt(&number);
    return number ? version.left(dot + 1) + QString::number(last + 1) : version + QStringLiteral(".1");
}

const TDriverProperty *FirmwareUpdateProperty(TDispId id)
{
    static const TDriverProperty status{ReadStatus, nullptr};
    static const TDriverProperty message{ReadStatusMessage, nullptr};
    return id == D::UpdateFirmwareStatus ? &status : id == D::UpdateFirmwareStatusMessage ? &message : nullptr;
}

void AddFirmwareUpdateCommands(TDriverTable &table)
{
    table[int(M::UpdateFirmware)] = UpdateFirmware;
    table[int(M::CancelFirmwareUpdate)] = CancelFirmwareUpdate;
}
