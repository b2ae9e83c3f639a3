#include "ReportPage.h"

#include "MessageBoxes.h"
#include "bench/core/untDriver.h"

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

TReportAction Call(TDriverMethod method)
{
    return [method](TReportPage &page) {
        page.Report([&](TMemoLines &) { TPage::Check((Driver().*method)()); });
    };
}

TReportAction CallOnly(TDriverMethod method)
{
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
            if (driver.ResultCode == 0)
                format(lines, driver);
        });
    };
}

TReportAction SaveMemo(TMemoFileFormat format)
{
    return [format](TReportPage &page) { RunHandler(&page, [&] { SaveMemoAs(&page, page.Memo(), format); }); };
}
