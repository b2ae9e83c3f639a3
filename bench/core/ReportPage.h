#pragma once

#include "MemoFile.h"
#include "PageLayout.h"
#include "ResultMemo.h"
#include "untPages.h"

class QPushButton;
class TDriver;
class TLineMemo;
class TTarvin;

// Lets window messages run between the driver calls of a loop report; false once the user stopped it.
using TReportStep = std::function<bool()>;

// The line widths of a report page's memo: names padded for values, and for flags.
struct TMemoWidths
{
    int Line;
    int Bool;
    int Separator = 40;  // hyphens of a separator line
};

// A page that reports what the register answers: its result memo on the left with the page's line
// widths, its fields and buttons on the right.
class TReportPage : public TPage
{
    Q_OBJECT

public:
    TReportPage(TMemoWidths widths, const char *memoName, QWidget *parent);

    QPlainTextEdit *Memo() const { return FMemo; }
    TControlColumn &Panel() { return FLayout.Panel(); }
    void WidenPanel(int stretch) { FLayout.WidenPanel(stretch); }
    // Empty lines with the page's widths.
    TMemoLines Lines() const { return TMemoLines(FWidths.Line, FWidths.Bool, FWidths.Separator); }

    // Runs a handler the way every page operation runs (RunAction), its lines replacing the memo:
    // cleared first, and what was written shown on every way out, so a report cut short by a failing
    // call keeps its beginning.
    void Report(const std::function<void(TMemoLines &)> &body);
    // The memo part of Report alone, for a handler whose first steps run before the memo is cleared.
    void WriteReport(const std::function<void(TMemoLines &)> &body);
    // A report run as the page's loop (RunLoop, `stopButton` its "Прервать"): the memo cleared, the
    // lines written so far shown now and then as `step` lets window messages run, and a silent abort's
    // message (the user's stop, a failed read) written as the last line.
    void LoopReport(QPushButton *stopButton, const std::function<void(TMemoLines &, const TReportStep &)> &body);

private:
    TPageLayout FLayout;
    TMemoWidths FWidths;
    QPlainTextEdit *FMemo;
};

// Button handlers of report pages, for their button tables (TButton::Click).
using TDriverMethod = int (TTarvin::*)();
using TReportFormat = std::function<void(TMemoLines &, TDriver &)>;
using TReportAction = std::function<void(TReportPage &)>;

// The memo cleared, the method called and its result checked.
TReportAction Call(TDriverMethod method);
// The method called, nothing else: the memo stays and the result is for the info panel only.
TReportAction CallOnly(TDriverMethod method);
// The memo cleared, the method called and checked, then the answer written.
TReportAction Show(TDriverMethod method, TReportFormat format);
// The memo cleared and the method called; the answer is written only when the driver's result
// code is 0, and any other result leaves the memo empty without ending the handler.
TReportAction ShowOnSuccess(TDriverMethod method, TReportFormat format);
// The save dialog, then the memo's lines in the file; no driver call, the buttons untouched.
TReportAction SaveMemo(TMemoSaveDialog dialog = {}, TMemoFileFormat format = {});

// TReportPage::LoopReport for a page whose memo is a line memo: the lines appended to it as they are
// shown, and those not shown yet on every way out.
void LoopReport(TPage *page, QPushButton *stopButton, TLineMemo *memo, TMemoLines lines,
                const std::function<void(TMemoLines &, const TReportStep &)> &body);

// The body's lines; when it ends in a silent abort, the abort's message is the last line.
void WriteUntilAbort(TMemoLines &lines, const std::function<void()> &body);
// Lets window messages run; once the user stopped the loop, a silent abort "<Прервано пользователем>".
void StepOrStop(const TReportStep &step);
// Nothing for 0; any other result a silent abort whose message is the driver's failure,
// "<Прервано в результате ошибки: %d %s>" with its ResultCode and ResultCodeDescription.
void CheckWithMessage(TTarvin &driver, int resultCode);

// A formatter of a driver record (DriverRecord.h), the record read once the call succeeded.
template <class TRecord> TReportFormat Read(void (*format)(TMemoLines &, const TRecord &))
{
    return [format](TMemoLines &lines, TDriver &driver) { format(lines, TRecord::Read(driver)); };
}
