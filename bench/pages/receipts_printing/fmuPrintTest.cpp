#include "fmuPrintTest.h"

#include "Clock.h"
#include "MemoText.h"
#include "PageLoop.h"
#include "bench/core/untDriver.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

#include <limits>

namespace {

// A port another program holds is tried again soon; after a printed receipt the port stays free
// for a while, so that others get their turn.
constexpr int BusyWait = 100;
constexpr int PrintWait = 500;
constexpr int LinesPerReceipt = 10;
constexpr int RuleLength = 31;
// The line width the font test assumes for a font that reports no character width.
constexpr int DefaultWidth = 40;
constexpr int SampleRepeats = 11;

// A receipt of a rule and ten numbered lines naming the process, fed and cut; the result of its
// last PrintString.
int PrintLockedReceipt(TDriver &d, const QString &processId)
{
    d.StringForPrinting = QString(RuleLength, u'-');
    int code = d.PrintString();
    d.WaitForPrinting();
    for (int n = 1; n <= LinesPerReceipt; ++n) {
        d.StringForPrinting = QStringLiteral("%1: Строка для печати(ID:%2)").arg(n).arg(processId);
        code = d.PrintString();
        d.WaitForPrinting();
        if (code != 0)
            break;
    }
    d.CutType = true;
    d.FeedDocument();
    d.CutCheck();
    return code;
}

} // namespace

QStringList LockTestFigures(qint64 repetitions, qint64 errors, qint64 elapsed)
{
    return {QString::number(repetitions),
            QString::number(errors),
            QString::number(repetitions * 1000 / elapsed),
            FixedStr2(double(errors * 100) / double(repetitions)),
            QString::number(elapsed / 1000),
            QString::number(elapsed / repetitions)};
}

TfmPrintTest::TfmPrintTest(QWidget *parent) : TPage(parent), FLayout(this)
{
    using P = TfmPrintTest;
    TControlColumn &panel = FLayout.Panel();

    TControlColumn lock = panel.Group("gbLockTest", "Печать с блокировкой");
    FLockFigures = {lock.ValueLabel("lblRepCount", "Количество повторов:"),
                    lock.ValueLabel("lblErrCount", "Количество ошибок:"),
                    lock.ValueLabel("lblTxSpeed", "Скорость, команд/c:"),
                    lock.ValueLabel("lblErrRate", "Процент ошибок:"),
                    lock.ValueLabel("lblTimeLeft", "Время теста, секунд:"),
                    lock.ValueLabel("lblCommandTime", "Время команды, мс.:")};
    lock.Buttons<P>(this, {
        {"btnStart", "Начать", "LockPort", &P::btnStartClick},
        {"btnStop", "Прервать", "", nullptr},
    }, 2);
    chbStopOnError = lock.Check({"chbStopOnError", "Остановка при ошибке"});

    TControlColumn speed = panel.Group("gbPrintSpeed", "Скорость печати");
    sePrintCount = speed.Spin({"sePrintCount", "Количество строк:", 1, std::numeric_limits<int>::max(), 1});
    lblPrintSpeed = speed.ValueLabel("lblPrintSpeed", "Скорость печати, строк/сек:", "");
    speed.Buttons<P>(this, {
        {"btnPrintSpeed", "Тест скорости печати", "PrintString", &P::btnPrintSpeedClick},
        {"btnStopPrintSpeed", "Прервать", "", nullptr},
    }, 2);

    TControlColumn fonts = panel.Group("gbFontTest", "Тест печати шрифтов");
    fonts.Buttons<P>(this, {{"btnFontTest", "Тест печати шрифтов", "PrintStringWithFont", &P::btnFontTestClick}});

    btnStart = findChild<QPushButton *>(QStringLiteral("btnStart"));
    btnStop = findChild<QPushButton *>(QStringLiteral("btnStop"));
    btnStopPrintSpeed = findChild<QPushButton *>(QStringLiteral("btnStopPrintSpeed"));
    ShowRunButtons();
}

// Only its own two buttons switch: the other tests stay at hand while it runs. Every way out
// disconnects, so the port is free for other programs.
void TfmPrintTest::btnStartClick()
{
    RunHandler(this, [&] {
        std::exception_ptr failure;
        {
            TPageLoop loop(this, btnStop);
            FLockLoop = &loop;
            ShowRunButtons();
            try {
                LockTest(loop);
            } catch (...) {
                failure = std::current_exception();
            }
            FLockLoop = nullptr;
            try {
                Driver().Disconnect();
            } catch (...) {
                if (!failure)
                    failure = std::current_exception();
            }
        }
        ShowRunButtons();
        if (failure)
            std::rethrow_exception(failure);
    });
}

void TfmPrintTest::LockTest(TPageLoop &loop)
{
    TDriver &d = Driver();
    const QString processId = QString::number(QCoreApplication::applicationPid());
    const qint64 start = GetTickCount();
    qint64 repetitions = 0;
    qint64 errors = 0;
    // One result for the lock and the lines: a lock that raised leaves the last one standing.
    int code = 0;
    do {
        ++repetitions;
        try {
            code = d.LockPort();
        } catch (const std::exception &) {
        }
        if (code != 0) {
            // Another program holds the port: no error, only a later turn.
            code = 0;
            loop.Wait(BusyWait);
        } else {
            std::exception_ptr failure;
            try {
                code = PrintLockedReceipt(d, processId);
            } catch (...) {
                failure = std::current_exception();
            }
            d.UnlockPort();
            loop.Wait(PrintWait);
            if (failure)
                std::rethrow_exception(failure);
        }
        if (code != 0)
            ++errors;
        const qint64 elapsed = GetTickCount() - start;
        // No figures within the start's millisecond, and no stop on an error counted there either.
        if (elapsed == 0)
            continue;
        const QStringList figures = LockTestFigures(repetitions, errors, elapsed);
        for (size_t i = 0; i < FLockFigures.size(); ++i)
            FLockFigures[i]->setText(figures[qsizetype(i)]);
        loop.Step();
        if (code != 0 && chbStopOnError->isChecked())
            break;
    } while (!loop.Stopped());
}

void TfmPrintTest::btnPrintSpeedClick()
{
    if (!FLockLoop) {
        RunLoop(this, btnStopPrintSpeed, [&](TPageLoop &loop) { PrintSpeed([&] { return loop.Step(); }); });
        ShowRunButtons();
        return;
    }
    // Started during the lock test, it runs inside that test's loop, which keeps holding the driver
    // and still ends on the window's closing.
    bool stopped = false;
    const QMetaObject::Connection stop =
        connect(btnStopPrintSpeed, &QPushButton::clicked, this, [&stopped] { stopped = true; });
    RunAction(this, [&] {
        btnStopPrintSpeed->setEnabled(true);
        PrintSpeed([&] { return FLockLoop->Step() && !stopped; });
    });
    disconnect(stop);
    ShowRunButtons();
}

void TfmPrintTest::ShowRunButtons()
{
    btnStart->setEnabled(!FLockLoop);
    btnStop->setEnabled(FLockLoop != nullptr);
    btnStopPrintSpeed->setEnabled(false);
}

void TfmPrintTest::PrintSpeed(const std::function<bool()> &step)
{
    lblPrintSpeed->clear();
    bool going = step();
    TDriver &d = Driver();
    const int count = sePrintCount->value();
    const qint64 start = GetTickCount();
    d.FontType = 1;
    d.UseReceiptRibbon = true;
    d.UseJournalRibbon = false;
    double speed = 0;
    for (int i = 1; going && i <= count; ++i) {
        d.StringForPrinting = QStringLiteral("Строка  %1").arg(i);
        if (d.PrintString() != 0)
            break;
        const qint64 elapsed = GetTickCount() - start;
        if (elapsed > 0)
            speed = double(i) * 1000 / double(elapsed);
        lblPrintSpeed->setText(FixedStr(speed, 3));
        going = step();
    }
}

// A line as wide as each font's print width, under the font's number.
void TfmPrintTest::btnFontTestClick()
{
    RunAction(this, [&] {
        TDriver &d = Driver();
        d.UseReceiptRibbon = true;
        d.UseJournalRibbon = false;
        const QString sample = QStringLiteral("0123456789").repeated(SampleRepeats);
        d.FontType = 1;
        if (d.GetFontMetrics() != 0)
            return;
        const int fontCount = d.FontCount();
        for (int font = 1; font <= fontCount; ++font) {
            d.FontType = font;
            if (d.GetFontMetrics() != 0)
                return;
            const int charWidth = d.CharWidth();
            const int width = charWidth > 0 ? d.PrintWidth() / charWidth : DefaultWidth;
            d.StringForPrinting = QStringLiteral("Шрифт %1").arg(font);
            if (d.PrintStringWithFont() != 0)
                return;
            d.StringForPrinting = sample.left(std::max(width, 0));
            if (d.PrintStringWithFont() != 0)
                return;
        }
    });
    ShowRunButtons();
}
