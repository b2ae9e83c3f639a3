#include "fmuFirmwareUpdate.h"

#include "DriverHold.h"
#include "FileDialogs.h"
#include "PageLayout.h"
#include "bench/core/untDriver.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTimer>

namespace {

constexpr int StatusIntervalMs = 300;
constexpr int UpdateRunning = 1;
constexpr int Rs232 = 0;
constexpr int WiFi = 3;
constexpr int ShiftClosed = 4;  // ECRMode

// The register says in table 14 whether a memory card stands ready (0) to flash from.
constexpr int CardTable = 14;

const QString Title = QStringLiteral("Внимание!");
const QString NoDfu = QStringLiteral("Данный тип подключения не поддерживает прошивку по dfu.\r\n");
const QString GoOn = QStringLiteral("Все равно продолжить?");

const QString Rs232Warning = NoDfu + QStringLiteral("Выберите xmodem или подключите аппарат по USB.\r\n") + GoOn;
const QString WiFiNoCardWarning = NoDfu + QStringLiteral("Следует подключиться к УМ напрямую по MicroUSB\r\n"
                                                         "или установите карту памяти\r\n"
                                                         "и прошейте через меню \"10. Сервис - SD-Карта\".\r\n")
                                  + GoOn;
// The register's own text lacks the menu name's closing quote.
const QString WiFiCardWarning = NoDfu + QStringLiteral("Прошейте через меню \"10. Сервис - SD-Карта\r\n"
                                                       "или подключите напрямую к УМ кабель MicroUSB\r\n")
                                + GoOn;
const QString StorageWarningText = QStringLiteral("Установленная в ККТ версия ФН скорее всего\r\n"
                                                  "несовместима c прошивкой для ФФД 1.2.\r\n"
                                                  "Если вы пытаетесь установить прошивку \r\n"
                                                  "для ФФД 1.2, то это может привести к \r\n"
                                                  "блокировке ККТ.\r\n"
                                                  "Вы уверены, что хотите продолжить?");
const QString ShiftWarningText = QStringLiteral("Смена не закрыта. Продолжить?");

// A check call's result: a negative one (no link) ends the start silently, a positive one (the
// register's refusal) only skips the check.
bool Answered(int resultCode)
{
    if (resultCode < 0)
        TPage::Check(resultCode);
    return resultCode == 0;
}

} // namespace

bool IsFNCompatibleToFFD12(const QString &text)
{
    return text.contains(QLatin1String("fn 1.2")) || text.contains(QLatin1String("fn_v_1_2"));
}

TfmFirmwareUpdate::TfmFirmwareUpdate(QWidget *parent) : TPage(parent), Timer(new QTimer(this))
{
    TPageLayout layout(this);
    TControlColumn &panel = layout.Panel();
    edtFileName = panel.EditButton({"edtFileName", "Файл прошивки:", "", 100}, "btnOpenFile", "...",
                                   [this] { btnOpenFileClick(); });
    cbUpdateMethod = panel.Combo({"cbUpdateMethod", "Метод обновления прошивки:"},
                                 {"DFU (подключение по USB)", "XMODEM (подключение по RS-232)"}, TComboCode::Index);
    using P = TfmFirmwareUpdate;
    panel.Buttons<P>(this, {
        {"btnUpdateFirmware", "Начать обновление прошивки", "UpdateFirmware", &P::btnUpdateFirmwareClick},
        {"btnCancelFirmwareUpdate", "Прервать обновление прошивки", "CancelFirmwareUpdate",
         &P::btnCancelFirmwareUpdateClick},
    });
    edtFWUpdateStatus = panel.Edit({"edtFWUpdateStatus", "Состояние обновления:", "", 100});
    edtFWUpdateStatus->setReadOnly(true);
    // The driver's progress message is the page's answer: room for it to be read whole.
    edtFWUpdateStatus->setMinimumWidth(edtFWUpdateStatus->fontMetrics().horizontalAdvance(QString(48, QLatin1Char('0'))));
    Timer->setObjectName(QStringLiteral("Timer"));
    Timer->setInterval(StatusIntervalMs);
    connect(Timer, &QTimer::timeout, this, &TfmFirmwareUpdate::TimerTimer);
}

void TfmFirmwareUpdate::btnOpenFileClick()
{
    RunHandler(this, [&] {
        const QString fileName = AskOpenFileName(
            this, {"dlgOpen", {QStringLiteral("*.bin"), QStringLiteral("*.*")}, {},
                   edtFileName->text().isEmpty() ? QStringLiteral("upd_app.bin") : edtFileName->text()});
        if (!fileName.isEmpty())
            edtFileName->setText(fileName);
    });
}

// The file is the driver's to check: a missing or bad one comes back as UpdateFirmware's result and in
// the status, which the timer shows either way.
void TfmFirmwareUpdate::btnUpdateFirmwareClick()
{
    RunAction(this, [&] {
        if (!Confirm(InterfaceWarning()) || !Confirm(StorageWarning()) || !Confirm(ShiftWarning()))
            return;
        TDriver &d = Driver();
        d.UpdateFirmwareMethod = cbUpdateMethod->currentIndex();
        d.FileName = edtFileName->text();
        d.UpdateFirmware();
        Timer->start();
    });
}

void TfmFirmwareUpdate::btnCancelFirmwareUpdateClick()
{
    RunAction(this, [] { Driver().CancelFirmwareUpdate(); });
}

// The status is polled until the update no longer runs. While another page's worker holds the driver
// the tick is skipped: the next one asks.
void TfmFirmwareUpdate::TimerTimer()
{
    if (DriverHold().Held())
        return;
    RunHandler(this, [&] {
        TDriver &d = Driver();
        const int status = d.UpdateFirmwareStatus();
        edtFWUpdateStatus->setText(QString::number(status) + QStringLiteral(", ") + d.UpdateFirmwareStatusMessage());
        if (status != UpdateRunning)
            Timer->stop();
    });
}

QString TfmFirmwareUpdate::InterfaceWarning()
{
    TDriver &d = Driver();
    if (!Answered(d.GetECRStatus()))
        return {};
    switch (d.PortNumber()) {
    case Rs232:
        return Rs232Warning;
    case WiFi:
        d.TableNumber = CardTable;
        d.RowNumber = 1;
        d.FieldNumber = 1;
        return Answered(d.TTarvin::ReadTable()) && d.ValueOfFieldInteger() == 0 ? WiFiCardWarning : WiFiNoCardWarning;
    default:
        return {};
    }
}

QString TfmFirmwareUpdate::StorageWarning()
{
    TDriver &d = Driver();
    return Answered(d.FNGetVersion()) && !IsFNCompatibleToFFD12(d.FNSoftVersion()) ? StorageWarningText : QString();
}

QString TfmFirmwareUpdate::ShiftWarning()
{
    TDriver &d = Driver();
    return Answered(d.GetECRStatus()) && d.ECRMode() != ShiftClosed ? ShiftWarningText : QString();
}

bool TfmFirmwareUpdate::Confirm(const QString &warning)
{
    return warning.isEmpty() || MessageBoxes().ConfirmWarning(this, warning, Title);
}
