/*
 * Walks one shift's documents in the driver's receipt database, either printing each as the
 * control tape or listing each receipt's shift, number, time, kind and total in a line memo. Each
 * handler first calls QueryShift, which sets the shift number and source fields and asks the
 * driver for the shift. It then passes WalkShift a per-document driver call and a step that
 * reports whether the user stopped. WalkShift counts the documents taken and treats the driver's
 * no-more-documents answer as the normal end.
 */
#include "fmuDBSession.h"

#include "DateTimeText.h"
#include "LineMemo.h"
#include "MessageBoxes.h"
#include "PageLoop.h"
#include "ReportPage.h"
#include "SysUtils.h"
#include "bench/core/untDriver.h"
#include "gnugettext.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

// The driver's answer when a shift has no further document.
constexpr int NoMoreDocuments = -41;

// A receipt's four lines: its shift and number, time and kind, total, and a blank line.
void AddReceiptSums(TMemoLines &lines, TDriver &d, int type)
{
    lines.Add(QStringLiteral("СМЕНА ") + QString::number(d.SessionNumber()) + QStringLiteral("/ФД ")
              + QString::number(d.DocumentNumber()));
    lines.Add(DriverDateTimeToStr(d.Date(), d.Time()) + QStringLiteral("  КАССОВЫЙ ЧЕК/") + DBDocTypeToStr(type));
    lines.Add(QStringLiteral("ИТОГ =") + FloatToStr2(d.Summ1().ToDouble()));
    lines.Add(QString());
}

} // namespace

// Types 1 to 4 index the table from zero: type 3 gives Names[2]; type 0, 5 or any negative type
// gives an empty text.
QString DBDocTypeToStr(int type)
{
    static const QString Names[] = {QStringLiteral("ПРИХОД"), QStringLiteral("РАСХОД"),
                                    QStringLiteral("ВОЗВРАТ ПРИХОДА"), QStringLiteral("ВОЗВРАТ РАСХОДА")};
    return type >= 1 && type <= 4 ? Names[type - 1] : QString();
}

TfmDBSession::TfmDBSession(QWidget *parent)
    : TPage(parent), FLayout(this), FMemo(new TLineMemo), FSource(FLayout.Panel())
{
    FLayout.AddWide(FMemo);
    TControlColumn &panel = FLayout.Panel();
    edtSessionNumber = panel.Edit({"edtSessionNumber", "Номер смены:", "1"});
    using P = TfmDBSession;
    // The stop button gets no handler here; its pointer is found below and passed to RunLoop and
    // LoopReport.
    panel.Buttons<P>(this, {
        {"btnDBPrintKL", "Распечатать контрольную ленту", "DBPrintNextDocument", &P::btnDBPrintKLClick},
        {"btnStopPrintKL", "Прервать", "", nullptr},
        {"btn1", "Суммы чеков за смену", "DBGetNextDocument", &P::btn1Click},
    });
    btnStopPrintKL = findChild<QPushButton *>(QStringLiteral("btnStopPrintKL"));
}

bool TfmDBSession::QueryShift(TDriver &driver)
{
    driver.SessionNumber = StrToInt(edtSessionNumber->text());
    FSource.SetInputs(driver);
    return driver.DBQueryDocumentsInSession() == 0;
}

int TfmDBSession::WalkShift(TDriver &driver, const std::function<int()> &next, const std::function<bool()> &step)
{
    int count = 0;
    int result = 0;
    // The assignment in the condition keeps the last result, so after the loop it is 0 only when
    // step stopped the walk, NoMoreDocuments at the shift's end, or another driver error.
    while ((result = next()) == 0) {
        ++count;
        if (!step())
            break;
    }
    // Only the end-of-shift answer is cleared; with a count of 0 it means the shift held no
    // documents, and the message box says so.
    if (result == NoMoreDocuments) {
        driver.ClearResult();
        if (count == 0)
            MessageBoxes().ShowMessage(this, GetRes("Нет найденных документов"), ApplicationTitle());
    }
    return count;
}

// Two fed lines after each document part the documents on the tape.
void TfmDBSession::btnDBPrintKLClick()
{
    RunLoop(this, btnStopPrintKL, [&](TPageLoop &loop) {
        TDriver &d = Driver();
        if (!QueryShift(d))
            return;
        const auto print = [&] {
            const int result = d.DBPrintNextDocument();
            if (result == 0) {
                d.StringQuantity = 2;
                d.FeedDocument();
            }
            return result;
        };
        // A stopped tape is ended as a whole one.
        if (WalkShift(d, print, [&] { return loop.Step(); }) > 0)
            d.FinishDocument();
    });
}

// Every document is counted, but only receipts have sums to list.
void TfmDBSession::btn1Click()
{
    LoopReport(this, btnStopPrintKL, FMemo, TMemoLines(0, 0), [&](TMemoLines &lines, const TReportStep &step) {
        TDriver &d = Driver();
        if (!QueryShift(d))
            return;
        const auto read = [&] {
            const int result = d.DBGetNextDocument();
            if (result == 0) {
                const int type = d.DBDocType();
                // The same range DBDocTypeToStr names, so every listed receipt gets a kind in its
                // second line.
                if (type >= 1 && type <= 4)
                    AddReceiptSums(lines, d, type);
            }
            return result;
        };
        WalkShift(d, read, step);
    });
}
