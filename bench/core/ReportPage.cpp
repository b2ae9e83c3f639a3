/*
 * Builds the report pages' runs and their button handlers. A report's lines are gathered in a
 * TMemoLines apart from the memo and shown in one go when the body ends, however it ends. Loop
 * reports run inside the page's loop and, between driver calls, append the lines written so far.
 * An EAbort carries a message that WriteUntilAbort turns into the last line. The factories at the
 * end wrap a driver method in a TReportAction for a button table.
 */
#include "ReportPage.h"

#include "Clock.h"
#include "Exceptions.h"
#include "LineMemo.h"
#include "MessageBoxes.h"
#include "PageLoop.h"
#include "bench/core/untDriver.h"
#include "gnugettext.h"

#include <QPlainTextEdit>
#include <QScopeGuard>

namespace {

// How often a loop report adds its new lines to the memo: often enough to watch, and seldom enough
// that a fast register's report is not held up by the memo's layout.
constexpr qint64 ShowInterval = 200;  // milliseconds

// The step of a loop report: lets window messages run, false once the loop was asked to stop, and now
// and then hands `show` the lines written since it last did.
TReportStep ShowingStep(TPageLoop &loop, const TMemoLines &lines, std::function<void(const QStringList &)> show)
{
    // `shown` counts the lines already handed to `show` and `shownAt` is the tick of that
    // hand-over. Both live in the closure, so each call of the step carries on from the previous
    // one.
    return [&loop, &lines, show = std::move(show), shown = qsizetype(0), shownAt = GetTickCount()]() mutable {
        const qint64 now = GetTickCount();
        if (now - shownAt >= ShowInterval && lines.Lines().size() > shown) {
            show(lines.Lines().mid(shown));
            shown = lines.Lines().size();
            shownAt = now;
        }
        // The loop's own step runs on every call, shown or not, so the stop request is seen at the
        // rate the body steps.
        return loop.Step();
    };
}

} // namespace

TReportPage::TReportPage(TMemoWidths widths, const char *memoName, QWidget *parent)
    : TPage(parent), FLayout(this), FWidths(widths), FMemo(FLayout.AddMemo(memoName))
{
}

void TReportPage::Report(const std::function<void(TMemoLines &)> &body)
{
    RunReport(this, FMemo, Lines(), body);
}

void TReportPage::WriteReport(const std::function<void(TMemoLines &)> &body)
{
    ::WriteReport(FMemo, Lines(), body);
}

void TReportPage::LoopReport(QPushButton *stopButton, const std::function<void(TMemoLines &, const TReportStep &)> &body)
{
    // WriteReport runs inside the loop: it clears the memo first and, on any way out, replaces the
    // partly appended text with the full lines.
    RunLoop(this, stopButton, [&](TPageLoop &loop) {
        WriteReport([&](TMemoLines &lines) {
            const TReportStep step = ShowingStep(loop, lines, [this](const QStringList &added) {
                FMemo->appendPlainText(added.join(QLatin1Char('\n')));
            });
            // The abort is caught inside WriteReport, so its message is among the lines that
            // WriteReport shows at the end.
            WriteUntilAbort(lines, [&] { body(lines, step); });
        });
    });
}

void LoopReport(TPage *page, QPushButton *stopButton, TLineMemo *memo, TMemoLines lines,
                const std::function<void(TMemoLines &, const TReportStep &)> &body)
{
    RunLoop(page, stopButton, [&](TPageLoop &loop) {
        memo->Clear();
        const auto showRest = qScopeGuard([&] { memo->Append(lines.Lines().mid(memo->Lines().size())); });
        const TReportStep step = ShowingStep(loop, lines, [memo](const QStringList &added) { memo->Append(added); });
        WriteUntilAbort(lines, [&] { body(lines, step); });
    });
}

void WriteUntilAbort(TMemoLines &lines, const std::function<void()> &body)
{
    try {
        // Only EAbort is caught here; any other exception leaves with the lines written so far and
        // is handled by whoever runs the loop.
        body();
    } catch (const EAbort &abort) {
        lines.Add(abort.Message);
    }
}

void StepOrStop(const TReportStep &step)
{
    // A false step means the loop was asked to stop, so the body is cut short by the abort.
    if (!step())
        throw EAbort(GetRes("<Прервано пользователем>"));
}

void CheckWithMessage(TTarvin &driver, int resultCode)
{
    if (resultCode == 0)
        return;
    // The message comes from the driver's current result code and description, not from
    // `resultCode`.
    throw EAbort(GetRes("<Прервано в результате ошибки: %d %s>")
                     .replace(QLatin1String("%d"), QString::number(driver.ResultCode()))
                     .replace(QLatin1String("%s"), driver.ResultCodeDescription()));
}

TReportAction Call(TDriverMethod method)
{
    return [method](TReportPage &page) {
        // TPage::Check runs inside Report, so a failing result still ends with the memo cleared
        // and shown empty.
        page.Report([&](TMemoLines &) { TPage::Check((Driver().*method)()); });
    };
}

TReportAction CallOnly(TDriverMethod method)
{
    // No memo is touched: only RunAction wraps the call.
    return [method](TReportPage &page) { RunAction(&page, [&] { (Driver().*method)(); }); };
}

TReportAction Show(TDriverMethod method, TReportFormat format)
{
    return [method, format](TReportPage &page) {
        page.Report([&](TMemoLines &lines) {
            TDriver &driver = Driver();
            TPage::Check((driver.*method)());
            format(lines, driver);
        });
    };
}

TReportAction ShowOnSuccess(TDriverMethod method, TReportFormat format)
{
    return [method, format](TReportPage &page) {
        page.Report([&](TMemoLines &lines) {
            TDriver &driver = Driver();
            (driver.*method)();
            // The method's return value is ignored, so a failure ends neither Report nor the
            // handler.
            if (driver.ResultCode == 0)
                format(lines, driver);
        });
    };
}

TReportAction SaveMemo(TMemoSaveDialog dialog, TMemoFileFormat format)
{
    return [dialog, format](TReportPage &page) {
        // RunHandler rather than RunAction, so no driver call is framed around the save.
        RunHandler(&page, [&] { SaveMemoAs(&page, page.Memo(), format, dialog); });
    };
}
