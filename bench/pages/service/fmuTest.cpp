/*
 * Runs a repeated print, cut, register read and receipt cycle on a worker thread against the
 * driver, while the main thread shows progress. btnStartClick resets the shared counters and
 * starts FWorker, with Loop as its work and EndRun to follow. FWorker is built with
 * InfoTimerInterval and UpdateInfo, which copies the counters into labels. Loop and Store share
 * FRepCount, FErrCount, FResultCode and FStopOnError with the main thread through atomics.
 * btnStopClick only asks the worker to stop, and Loop checks Stopped between driver calls.
 */
#include "fmuTest.h"

#include "SysUtils.h"
#include "bench/core/untDriver.h"
#include "gnugettext.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Milliseconds between the progress label refreshes that FWorker drives.
constexpr int InfoTimerInterval = 300;
constexpr int LinesPerCycle = 10;
// The registers from FirstRegister to LastRegister inclusive are read each cycle, which makes 16
// reads.
constexpr int FirstRegister = 193;
constexpr int LastRegister = 208;
constexpr int MaxLength = 40;
constexpr char16_t FirstChar = 0x00C0;
constexpr int CharCount = 20;
constexpr int ErrorLines = 3;

} // namespace

QString GetRandomStr(QRandomGenerator &random)
{
    // Qt::Uninitialized leaves the characters unset, and the loop below overwrites every one of
    // them.
    QString text(random.bounded(MaxLength), Qt::Uninitialized);
    for (QChar &ch : text)
        ch = QChar(char16_t(FirstChar + random.bounded(CharCount)));
    return text;
}

TfmTest::TfmTest(QWidget *parent)
    : TPage(parent), FLayout(this), FRandom(QRandomGenerator::securelySeeded()),
      FWorker(this, InfoTimerInterval, [this] { UpdateInfo(); })
{
    TControlColumn group = FLayout.Panel().Group("gbReceipt", "Открытие/отмена чека");
    edtCount = group.Edit({"edtCount", "Количество повторов:", "10"});
    lblRepCount = group.ValueLabel("lblRepCount", "Выполнено:");
    lblErrorCount = group.ValueLabel("lblErrorCount", "Кол-во ошибок:");
    lblError = group.Label("", "lblError");
    // Room kept for an error of a few lines while none shows, so the buttons below stay put when one
    // appears; a longer one is cut there and read whole in its tooltip.
    lblError->setFixedHeight(ErrorLines * lblError->fontMetrics().lineSpacing());
    lblError->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    using P = TfmTest;
    group.Buttons<P>(this, {
        {"btnStart", "Начать", "", &P::btnStartClick},
        {"btnStop", "Прервать", "", &P::btnStopClick},
    }, 2);
    chkStopOnError = group.Check({"chkStopOnError", "Останавливать при ошибке"});
    btnStart = findChild<QPushButton *>(QStringLiteral("btnStart"));
    btnStop = findChild<QPushButton *>(QStringLiteral("btnStop"));
    btnStop->setEnabled(false);
}

void TfmTest::btnStartClick()
{
    RunHandler(this, [&] {
        // Read before anything is reset, so a count that cannot be read leaves the previous run's
        // figures and buttons as they were.
        const int total = StrToInt(edtCount->text());
        // Made here, on the main thread: the worker only uses it.
        Driver();
        // Any earlier worker is joined before its counters are reset beneath it.
        FWorker.Join();
        FRepCount = 0;
        // FTotalCount is not atomic: it is written here, before Start, and Loop only reads it.
        FTotalCount = total;
        FErrCount = 0;
        FResultCode = 0;
        FResultDescription.clear();
        lblError->clear();
        lblError->setToolTip(QString());
        // The checkbox is read once per run, so a change made during a run takes effect at the
        // next Start.
        FStopOnError = chkStopOnError->isChecked();
        FWorker.Start([this] { Loop(); }, [this] { EndRun(); });
        btnStop->setEnabled(true);
        btnStart->setEnabled(false);
    });
}

void TfmTest::btnStopClick()
{
    FWorker.Stop();
}

bool TfmTest::Store(int resultCode)
{
    FResultCode = resultCode;
    if (resultCode == 0)
        return true;
    FResultDescription = Driver().ResultCodeDescription();
    ++FErrCount;
    // With stop-on-error off, a failure is counted and the cycle goes on. For example, three
    // failing calls leave FErrCount at 3 and FResultCode at the last failing code.
    return !FStopOnError;
}

void TfmTest::Loop()
{
    TDriver &d = Driver();
    while (!FWorker.Stopped()) {
        // The count rises when a cycle starts, so a cycle cut short by Stop or an error still
        // counts.
        const qint64 cycle = ++FRepCount;
        // Each step also checks Stopped, so a stop takes effect after the driver call in progress.
        for (int line = 0; line < LinesPerCycle && !FWorker.Stopped(); ++line) {
            d.StringForPrinting = GetRandomStr(FRandom);
            if (!Store(d.PrintString()))
                return;
            d.WaitForPrinting();
        }
        d.CutType = true;
        if (!Store(d.CutCheck()))
            return;
        d.WaitForPrinting();
        for (int number = FirstRegister; number <= LastRegister && !FWorker.Stopped(); ++number) {
            d.RegisterNumber = number;
            if (!Store(d.GetCashReg()))
                return;
        }
        d.CheckType = 0;
        if (!Store(d.OpenCheck()))
            return;
        // Stopped during the cycle: the receipt stays open.
        if (FWorker.Stopped())
            return;
        if (!Store(d.CancelCheck()))
            return;
        // With a count of 10, the loop ends after the tenth cancelled receipt. A count of 0 or
        // less never equals cycle, which starts at 1, so that run goes on until it is stopped or
        // stopped on an error.
        if (cycle == FTotalCount)
            return;
    }
}

void TfmTest::EndRun()
{
    // Runs after the loop and releases the driver the page held during the run.
    Driver().Disconnect();
    btnStop->setEnabled(false);
    btnStart->setEnabled(true);
    // A final refresh shows counts that the timer may not have caught.
    UpdateInfo();
    // Only a run that stopped on an error shows it; with stop-on-error off, the last error is
    // counted but not shown.
    if (FResultCode != 0 && FStopOnError) {
        lblError->setText(GetRes("Ошибка: ") + QString::number(FResultCode) + QStringLiteral(", ") + FResultDescription);
        lblError->setToolTip(lblError->text());
    }
}

void TfmTest::UpdateInfo()
{
    lblRepCount->setText(QString::number(FRepCount));
    lblErrorCount->setText(QString::number(FErrCount));
}
