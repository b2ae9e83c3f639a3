/*
 * The tax inspector's page: edits for the new password, the RNM and the INN, read-only results of
 * a fiscalization, and a shift and date range with a report type. Every button runs its driver
 * work through Run, which hands it to RunTaxOperation. btnFiscalizationClick may ask for a
 * confirmation before it calls Run. A successful fiscalization fills the result fields and a
 * failed one clears them. Range requests and range reports copy the driver's range back into the
 * range fields through ShowRange.
 */
#include "fmuTaxOfficer.h"

#include "ControlTag.h"
#include "DateTimeText.h"
#include "MessageBoxes.h"
#include "PageLayout.h"
#include "SysUtils.h"
#include "TaxPasswordConfirm.h"
#include "bench/core/untDriver.h"
#include "bench/core/untUtil.h"
#include "gnugettext.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QSpinBox>

namespace {

// The item "длинный": the full report, a block per shift.
constexpr int LongReport = 1;

} // namespace

TfmTaxOfficer::TfmTaxOfficer(QWidget *parent) : TPage(parent)
{
    TPageLayout layout(this);
    TControlColumn &panel = layout.Panel();
    using P = TfmTaxOfficer;

    edtNewPasswordTI = panel.Edit({"edtNewPasswordTI", "Новый пароль НИ:", "0", 100});
    edtRNM = panel.Edit({"edtRNM", "РНМ:", "0", 100});
    edtINN = panel.Edit({"edtINN", "ИНН:", "0", 100});
    // Key filtering still lets an empty edit through, which is why the password is checked with
    // CheckIntStr before it is used.
    for (QLineEdit *edit : {edtNewPasswordTI, edtRNM, edtINN})
        AcceptNumberKeysOnly(edit);
    // The inspector's password is a secret: it is not kept in the settings.
    SetTag(edtNewPasswordTI, TagNotStored);
    // Both the registration number and the shift numbers run from 0 to LargestTaxNumber.
    seRegistrationNumber = panel.Spin({"seRegistrationNumber", "Номер фискализации:", 0, LargestTaxNumber, 0});
    edtFreeRegistration = panel.Edit({"edtFreeRegistration", "Количество оставшихся фискализаций:"});
    edtSessionNumber = panel.Edit({"edtSessionNumber", "Номер смены перед фискализацией:"});
    edtDate = panel.Edit({"edtDate", "Дата фискализации:"});
    // Read-only: only the driver's answers fill these three fields.
    for (QLineEdit *edit : {edtFreeRegistration, edtSessionNumber, edtDate})
        edit->setReadOnly(true);

    seFirstSessionNumber = panel.Spin({"seFirstSessionNumber", "Начальная смена:", 0, LargestTaxNumber, 0});
    seLastSessionNumber = panel.Spin({"seLastSessionNumber", "Конечная смена:", 0, LargestTaxNumber, 0});
    dtpFirstSessionDate = panel.Date("dtpFirstSessionDate", "Начальная дата:");
    dtpLastSessionDate = panel.Date("dtpLastSessionDate", "Конечная дата:");
    // Index 0 is the short report and index 1 the long one; the report handlers compare the index
    // with LongReport.
    cbReportType = panel.Combo({"cbReportType", "Тип отчета:"}, {"короткий", "длинный"}, TComboCode::Index);

    panel.Buttons<P>(this, {
        {"btnFiscalization", "Фискализация", "Fiscalization", &P::btnFiscalizationClick},
        {"btnGetFiscalizationParameters", "Параметры фискализации", "GetFiscalizationParameters",
         &P::btnGetFiscalizationParametersClick},
        {"btnGetRangeDatesAndSessions", "Получить диапазон дат и смен", "GetRangeDatesAndSessions",
         &P::btnGetRangeDatesAndSessionsClick},
        {"btnFiscalReportforDatesRange", "Отчёт по диапазону дат", "FiscalReportForDatesRange",
         &P::btnFiscalReportforDatesRangeClick},
        {"btnFiscalReportforSessionRange", "Отчёт по диапазону смен", "FiscalReportForSessionRange",
         &P::btnFiscalReportforSessionRangeClick},
        {"btnInterruptFullReport", "Прервать полный отчёт", "InterruptFullReport", &P::btnInterruptFullReportClick},
        {"btnOperationalTaxReport", "Оперативный отчет НИ", "PrintOperationalTaxReport",
         &P::btnOperationalTaxReportClick},
    });
}

// Only a model that blocks itself after a wrong password is asked about it.
void TfmTaxOfficer::Run(const std::function<void()> &work)
{
    // Every button's work goes through here, so the password handling is the same for all of them.
    RunTaxOperation(this, TTaxPasswordAsk::WhenModelLocks, work);
}

void TfmTaxOfficer::ShowRange()
{
    TDriver &d = Driver();
    // Both shift numbers and both dates are taken from the driver together, and Date() drops the
    // time part of each date.
    seFirstSessionNumber->setValue(d.FirstSessionNumber());
    seLastSessionNumber->setValue(d.LastSessionNumber());
    dtpFirstSessionDate->setDate(d.FirstSessionDate().Date());
    dtpLastSessionDate->setDate(d.LastSessionDate().Date());
}

void TfmTaxOfficer::ClearFiscalization()
{
    // Only the three read-only result fields are cleared; the typed password, RNM and INN stay as
    // they are.
    for (QLineEdit *edit : {edtFreeRegistration, edtSessionNumber, edtDate})
        edit->clear();
}

// A fiscalization cannot be undone: a model that guards its inspector's password asks first, No the
// default.
void TfmTaxOfficer::btnFiscalizationClick()
{
    RunHandler(this, [&] {
        TDriver &d = Driver();
        if (d.CapTaxPasswordLock()
            && !MessageBoxes().WarnYesNo(this, GetRes("Фискализацию аппарата нельзя отменить.\r\nВы хотите продолжить?"),
                                         GetRes("Внимание!"), true))
            return;
        Run([&] {
            // The password must pass as an integer before StrToInt converts it, while the RNM and
            // the INN go to the driver as text.
            const QString password = edtNewPasswordTI->text();
            CheckIntStr(password, GetRes("Новый пароль НИ"));
            d.NewPasswordTI = StrToInt(password);
            d.RNM = edtRNM->text();
            d.INN = edtINN->text();
            // A refused fiscalization clears the results, so none from an earlier call stay on
            // screen.
            if (d.Fiscalization() != 0) {
                ClearFiscalization();
                return;
            }
            // The new registration number goes into the spin box, so a following parameters
            // request asks about this fiscalization.
            seRegistrationNumber->setValue(d.RegistrationNumber());
            edtFreeRegistration->setText(QString::number(d.FreeRegistration()));
            edtSessionNumber->setText(QString::number(d.SessionNumber()));
            edtDate->setText(DateToStr(d.Date().Date()));
        });
    });
}

void TfmTaxOfficer::btnGetFiscalizationParametersClick()
{
    Run([&] {
        TDriver &d = Driver();
        // The spin box's number chooses which fiscalization is read.
        d.RegistrationNumber = seRegistrationNumber->value();
        // On failure only the date and the shift are cleared; the password, RNM, INN and remaining
        // count keep their last text.
        if (d.GetFiscalizationParameters() != 0) {
            edtDate->clear();
            edtSessionNumber->clear();
            return;
        }
        edtNewPasswordTI->setText(QString::number(d.NewPasswordTI()));
        edtRNM->setText(GetRNM(d.RNM()));
        edtINN->setText(GetINN(d.INN()));
        edtSessionNumber->setText(QString::number(d.SessionNumber()));
        edtDate->setText(DateToStr(d.Date().Date()));
    });
}

void TfmTaxOfficer::btnGetRangeDatesAndSessionsClick()
{
    Run([&] {
        // The range fields change only when the request succeeds.
        if (Driver().GetRangeDatesAndSessions() == 0)
            ShowRange();
    });
}

void TfmTaxOfficer::btnFiscalReportforDatesRangeClick()
{
    Run([&] {
        TDriver &d = Driver();
        // true for "длинный" (index 1), false for "короткий" (index 0).
        d.ReportType = cbReportType->currentIndex() == LongReport;
        d.FirstSessionDate = TDateTime::FromDate(dtpFirstSessionDate->date());
        d.LastSessionDate = TDateTime::FromDate(dtpLastSessionDate->date());
        // On success the fields take the range as the driver holds it after the report.
        if (d.FiscalReportForDatesRange() == 0)
            ShowRange();
    });
}

void TfmTaxOfficer::btnFiscalReportforSessionRangeClick()
{
    Run([&] {
        TDriver &d = Driver();
        d.ReportType = cbReportType->currentIndex() == LongReport;
        // Unlike the date report, this one takes its bounds from the two shift spin boxes.
        d.FirstSessionNumber = seFirstSessionNumber->value();
        d.LastSessionNumber = seLastSessionNumber->value();
        if (d.FiscalReportForSessionRange() == 0)
            ShowRange();
    });
}

void TfmTaxOfficer::btnInterruptFullReportClick()
{
    // Takes no input from the page and shows nothing of the result.
    Run([] { Driver().InterruptFullReport(); });
}

void TfmTaxOfficer::btnOperationalTaxReportClick()
{
    Run([] { Driver().PrintOperationalTaxReport(); });
}
