#include "fmuConnectionTest.h"

#include "Clock.h"
#include "MemoText.h"
#include "bench/core/untDriver.h"
#include "gnugettext.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <mutex>

namespace {

constexpr int TimerInterval = 300;
constexpr int TestLines = 100;
constexpr int ShortStatus = 1;
constexpr int LongStatus = 2;

} // namespace

TfmConnectionTest::TfmConnectionTest(QWidget *parent)
    : TPage(parent), FLayout(this), FWorker(this, TimerInterval, [this] { UpdateInfo(); })
{
    TControlColumn &panel = FLayout.Panel();
    TControlColumn test = panel.Group("gbConnectionTest", "Проверка связи");
    lblRepCount = test.ValueLabel("lblRepCount", "Количество повторов:");
    lblErrCount = test.ValueLabel("lblErrCount", "Количество ошибок:");
    lblTxSpeed = test.ValueLabel("lblTxSpeed", "Скорость, команд/c:");
    lblErrRate = test.ValueLabel("lblErrRate", "Процент ошибок:");
    lblTimeLeft = test.ValueLabel("lblTimeLeft", "Время теста, секунд:");
    lblCommandTime = test.ValueLabel("lblCommandTime", "Время команды, мс.:");
    using P = TfmConnectionTest;
    test.Buttons<P>(this, {
        {"btnStart", "Начать", "", &P::btnStartClick},
        {"btnStop", "Прервать", "", &P::btnStopClick},
    }, 2);
    chbStopOnError = test.Check({"chbStopOnError", "Остановка при ошибке"});
    test.Label("Проверять:");
    chkCheckFM = test.Check({"chkCheckFM", "Связь с ФН"});
    chkUseShortStatus = test.Check({"chkUseShortStatus", "Использовать короткий запрос"});

    TControlColumn print = panel.Group("gbPrintTest", "Тест соединения");
    print.Label("Тест печатает 100 строк и выдает общее время печати.");
    print.Buttons<P>(this, {{"btnTestConnect", "Тест соединения", "PrintString", &P::btnTestConnectClick}});
    edtTime = print.Edit({"edtTime", "Время теста, мс:"});
    edtTime->setReadOnly(true);

    btnStart = findChild<QPushButton *>(QStringLiteral("btnStart"));
    btnStop = findChild<QPushButton *>(QStringLiteral("btnStop"));
    btnStop->setEnabled(false);
    // The worker reads these at every cycle: the short request may be switched during a run.
    connect(chkCheckFM, &QCheckBox::toggled, this, [this](bool on) { FCheckFM = on; });
    connect(chkUseShortStatus, &QCheckBox::toggled, this, [this](bool on) { FUseShortStatus = on; });
}

void TfmConnectionTest::ShowRunButtons(bool running)
{
    btnStop->setEnabled(running);
    btnStart->setEnabled(!running);
    chkCheckFM->setEnabled(!running);
    chbStopOnError->setEnabled(!running);
}

void TfmConnectionTest::btnStartClick()
{
    RunHandler(this, [&] {
        // The driver object is made here, on the main thread, and told the request before anything
        // switches: a failure leaves the page idle.
        TDriver &d = Driver();
        d.CheckFMConnection = chkCheckFM->isChecked();
        d.StatusCommand = chkUseShortStatus->isChecked() ? ShortStatus : LongStatus;
        FWorker.Join();
        FRepCount = 0;
        FErrCount = 0;
        FResultCode = 0;
        FTimeLeft = 0;
        FSpeed = 0;
        FErrRate = 0;
        FStopOnError = chbStopOnError->isChecked();
        FCheckFM = chkCheckFM->isChecked();
        FUseShortStatus = chkUseShortStatus->isChecked();
        FStarted.start();
        FWorker.Start([this] { Loop(); }, [this] { EndRun(); });
        ShowRunButtons(true);
    });
}

void TfmConnectionTest::btnStopClick()
{
    FWorker.Stop();
}

void TfmConnectionTest::Loop()
{
    TDriver &d = Driver();
    while (!FWorker.Stopped()) {
        const qint64 count = ++FRepCount;
        int code = 0;
        {
            QMutexLocker lock(&FDriverLock);
            code = FCheckFM ? d.FNGetStatus() : FUseShortStatus ? d.GetShortECRStatus() : d.GetDeviceMetrics();
        }
        FResultCode = code;
        if (code != 0)
            ++FErrCount;
        // The tick count's difference, as 32 bits wrap.
        const quint32 elapsed = quint32(FStarted.elapsed());
        FTimeLeft = elapsed;
        if (elapsed == 0)
            continue;
        FSpeed = quint64(count) * 1000 / elapsed;
        FErrRate = double(FErrCount) * 100 / double(count);
        if (code != 0 && FStopOnError)
            break;
    }
}

// The timer is off already; the labels keep what its last tick showed.
void TfmConnectionTest::EndRun()
{
    Driver().Disconnect();
    ShowRunButtons(false);
}

void TfmConnectionTest::UpdateInfo()
{
    const qint64 count = FRepCount;
    const quint32 elapsed = FTimeLeft;
    lblRepCount->setText(QString::number(count));
    lblErrCount->setText(QString::number(FErrCount));
    lblTxSpeed->setText(QString::number(FSpeed));
    lblErrRate->setText(FixedStr2(FErrRate));
    lblTimeLeft->setText(QString::number(elapsed / 1000));
    lblCommandTime->setText(QString::number(count == 0 ? 0 : qint64(elapsed) / count));
}

// A running status loop waits from the test's first call until the info panel has read the result of
// its last: the loop's calls neither come between the lines nor put their result in the panel.
void TfmConnectionTest::btnTestConnectClick()
{
    std::unique_lock lock(FDriverLock, std::defer_lock);
    RunAction(this, [&] {
        // Taken once the buttons are off and the panel cleared: that step lets events run, and one of
        // them may wait for the loop to end.
        lock.lock();
        try {
            TDriver &d = Driver();
            d.StringForPrinting = GetRes("Строка для печати");
            const qint64 started = GetTickCount();
            for (int line = 0; line < TestLines; ++line)
                if (d.PrintString() != 0)
                    break;
            d.CutType = true;
            d.CutCheck();
            edtTime->setText(QString::number(quint32(GetTickCount() - started)));
        } catch (...) {
            // The error box would hold the loop up for as long as it is shown.
            lock.unlock();
            throw;
        }
    });
    // The run's buttons stay as the run left them.
    ShowRunButtons(Running());
}
