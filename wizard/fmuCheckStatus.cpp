/*
 * Checks the register before its storage is closed or before a registration or re-registration.
 * UpdateStatus reads the register's mode and clock and shows that clock beside the PC's. It then
 * asks how many documents wait for the operator and enables Next only for a closed shift with none
 * waiting. The buttons close the shift or set the register clock from the PC, each followed by a
 * fresh UpdateStatus, or skip past waiting documents. Subclasses only choose, through LeaveFor,
 * where Next goes.
 */
#include "fmuCheckStatus.h"

#include "Clock.h"
#include "LabelColor.h"
#include "DateTimeText.h"
#include "MessageBoxes.h"
#include "NamedControls.h"
#include "fmuBeforeCloseFN.h"
#include "fmuEnterSerial.h"
#include "fmuSelectClientType.h"
#include "untController.h"
#include "wizard/untDriver.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Register modes as driver.ECRMode() reports them, compared in UpdateStatus and
// btnCloseSessionClick.
constexpr int ShiftClosed = 4;
constexpr int DocumentOpen = 8;

// "1 мин. 15 сек.", " 15 сек." without the minutes.
QString DifferenceText(qint64 seconds)
{
    // Under a minute the minutes part is empty, which leaves the leading blank. 3600 gives "60
    // мин. 0 сек.", as hours are never split off.
    const QString minutes = seconds >= 60 ? QStringLiteral("%1 мин.").arg(seconds / 60) : QString();
    return minutes + QStringLiteral(" %1 сек.").arg(seconds % 60);
}

} // namespace

TfmCheckStatus::TfmCheckStatus(QWidget *parent) : TParamPage(parent)
{
    setWindowTitle(QStringLiteral("Проверка состояния"));
    lblOFDStatus = NamedLabel("lblOFDStatus", this);
    lblOFDStatus->setWordWrap(true);
    lblTimeKKT = NamedLabel("lblTimeKKT", this);
    lblTimePC = NamedLabel("lblTimePC", this);
    lblTimeDiff = NamedLabel("lblTimeDiff", this);
    btnUpdataState = NamedButton("btnUpdataState", QStringLiteral("Обновить состояние"), this);
    btnCloseSession = NamedButton("btnCloseSession", QStringLiteral("Закрыть смену"), this);
    btnSyncDateTime = NamedButton("btnSyncDateTime", QStringLiteral("Синхронизировать дату и время"), this);
    btnSkip = NamedButton("btnSkip", QStringLiteral("Пропустить проверку..."), this);
    // Shown only by UpdateStatus, when the shift is closed but documents still wait, and hidden
    // again at the start of every check.
    btnSkip->hide();

    auto *times = new QGridLayout;
    times->addWidget(new QLabel(QStringLiteral("Дата и время в ККТ:"), this), 0, 0);
    times->addWidget(lblTimeKKT, 0, 1);
    times->addWidget(new QLabel(QStringLiteral("Дата и время в ПК:"), this), 1, 0);
    times->addWidget(lblTimePC, 1, 1);
    times->addWidget(new QLabel(QStringLiteral("Разница во времени:"), this), 2, 0);
    times->addWidget(lblTimeDiff, 2, 1);
    times->setColumnStretch(1, 1);
    // Two by two: the four in a row run past the window with a larger font.
    auto *buttons = new QGridLayout;
    buttons->addWidget(btnUpdataState, 0, 0);
    buttons->addWidget(btnCloseSession, 0, 1);
    buttons->addWidget(btnSyncDateTime, 1, 0);
    buttons->addWidget(btnSkip, 1, 1);
    buttons->setColumnStretch(2, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 20);
    layout->setSpacing(14);
    layout->addWidget(lblOFDStatus);
    layout->addLayout(times);
    layout->addLayout(buttons);
    layout->addStretch();

    connect(btnUpdataState, &QPushButton::clicked, this, [this] { RunHandler(this, [this] { UpdateStatus(); }); });
    connect(btnCloseSession, &QPushButton::clicked, this, [this] { RunHandler(this, [this] { btnCloseSessionClick(); }); });
    connect(btnSyncDateTime, &QPushButton::clicked, this, [this] { RunHandler(this, [this] { btnSyncDateTimeClick(); }); });
    connect(btnSkip, &QPushButton::clicked, this, [this] { RunHandler(this, [this] { btnSkipClick(); }); });
}

void TfmCheckStatus::FormShow()
{
    UpdateStatus();
}

void TfmCheckStatus::UpdateStatus()
{
    btnSkip->hide();
    // The main window enables "Далее >" before the page is shown: a check that fails must not leave it
    // so, while a refresh stays possible.
    Controller().EnableNext(false);
    btnUpdataState->setEnabled(true);
    TTarvin &driver = GlobalDriver();
    try {
        DriverCheck(driver.GetECRStatus());
        const QDateTime kkt(driver.Date().Date(), driver.Time().Time());
        const QDateTime pc = Now();
        lblTimePC->setText(DateTimeToStr(pc));
        lblTimeKKT->setText(DateTimeToStr(kkt));
        // The absolute difference, so a register ahead or behind reads the same: 75 seconds either
        // way shows "1 мин. 15 сек." in red, and 0 shows in green.
        const qint64 seconds = qAbs(kkt.secsTo(pc));
        lblTimeDiff->setText(seconds == 0 ? QStringLiteral("время совпадает") : DifferenceText(seconds));
        SetLabelColor(lblTimeDiff, seconds == 0 ? Qt::darkGreen : Qt::red);

        const bool closed = driver.ECRMode() == ShiftClosed;
        btnCloseSession->setEnabled(!closed);
        // From here on the driver may pass the waiting documents to the operator.
        driver.OFDExchangeSuspended = false;
        DriverCheck(driver.FNGetInfoExchangeStatus());
        const int count = driver.MessageCount();
        // Refresh stays enabled only while documents wait; with none waiting it is disabled until
        // the next check.
        btnUpdataState->setEnabled(count != 0);
        // Next needs both a closed shift and zero waiting documents.
        Controller().EnableNext(closed && count == 0);
        // Three outcomes: closed with nothing waiting; closed with documents waiting, the only
        // case that offers the skip; and an open shift, whatever the count.
        if (closed && count <= 0) {
            lblOFDStatus->setText(QStringLiteral("Смена закрыта. Все сообщения отправлены в ОФД.\nНажмите \"Далее\" для продолжения"));
            SetLabelColor(lblOFDStatus, Qt::black);
        } else if (closed) {
            lblOFDStatus->setText(QStringLiteral("Внимание! Есть неотправленные сообщения для ОФД (%1 шт.)\nПродолжение невозможно").arg(count));
            SetLabelColor(lblOFDStatus, Qt::red);
            btnSkip->show();
        } else {
            lblOFDStatus->setText(QStringLiteral("Внимание! Смена не закрыта.\nПродолжение невозможно"));
            SetLabelColor(lblOFDStatus, Qt::red);
        }
        // While documents wait, the control stays connected so the driver goes on sending them.
        if (count == 0)
            driver.Disconnect();
    } catch (...) {
        // Any failure disconnects before the error goes on to the caller, so a failed check does
        // not leave the connection open.
        driver.Disconnect();
        throw;
    }
}

// The step runs through DisconnectAfter, then the status is read again so the labels and Next
// match the result. A step that throws skips the recheck.
void TfmCheckStatus::RunThenRecheck(const std::function<void()> &step)
{
    DisconnectAfter(step);
    UpdateStatus();
}

void TfmCheckStatus::btnCloseSessionClick()
{
    RunThenRecheck([] {
        TTarvin &driver = GlobalDriver();
        DriverCheck(driver.GetECRStatus());
        // An open document is cancelled and its printing awaited before the shift report with
        // cleaning is printed.
        if (driver.ECRMode() == DocumentOpen) {
            DriverCheck(driver.SysAdminCancelCheck());
            DriverCheck(driver.WaitForPrinting());
        }
        DriverCheck(driver.PrintReportWithCleaning());
        DriverCheck(driver.WaitForPrinting());
    });
}

void TfmCheckStatus::btnSyncDateTimeClick()
{
    RunThenRecheck([] {
        TTarvin &driver = GlobalDriver();
        // One reading of the clock serves both fields, so the date and time come from the same
        // moment even across midnight.
        const QDateTime now = Now();
        driver.Date = TDateTime::FromDate(now.date());
        driver.Time = TDateTime::FromTime(now.time());
        DriverCheck(driver.SetDate());
        // The date is set and confirmed before the time is set, each step checked in turn.
        DriverCheck(driver.ConfirmDate());
        DriverCheck(driver.SetTime());
    });
}

void TfmCheckStatus::btnSkipClick()
{
    // UpdateStatus leaves Next disabled while documents wait, so it is enabled here before moving
    // on.
    Controller().EnableNext(true);
    Controller().Next();
}

void TfmCheckStatus::LeaveFor(TParamPageClass next)
{
    // Disconnects whatever UpdateStatus left connected, as when Next follows a skip with documents
    // still waiting.
    GlobalDriver().Disconnect();
    Controller().NextPageClass = next;
}

// The three variants share the whole check and differ only in the page Next leads to.
TFmCheckStatusBeforeCloseFN::TFmCheckStatusBeforeCloseFN(QWidget *parent) : TfmCheckStatus(parent) {}

void TFmCheckStatusBeforeCloseFN::Next()
{
    LeaveFor(PageClass<TfmBeforeCloseFN>());
}

TFmCheckStatusBeforeRegistration::TFmCheckStatusBeforeRegistration(QWidget *parent) : TfmCheckStatus(parent) {}

void TFmCheckStatusBeforeRegistration::Next()
{
    LeaveFor(PageClass<TfmEnterSerial>());
}

TFmCheckStatusBeforeReRegistration::TFmCheckStatusBeforeReRegistration(QWidget *parent) : TfmCheckStatus(parent) {}

void TFmCheckStatusBeforeReRegistration::Next()
{
    LeaveFor(PageClass<TfmSelectClientType>());
}
