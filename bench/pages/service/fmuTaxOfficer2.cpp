/*
 * Builds a page whose three buttons each copy inputs from the page's controls into driver
 * properties, make one tax inspector call through Run, and write the driver's output back. Both
 * short report buttons end in ShowShortReport. On success it overwrites the range inputs with the
 * values the driver holds and fills the four read-only sum fields. A nonzero result code clears
 * every read-only field and leaves the inputs as they are.
 */
#include "fmuTaxOfficer2.h"

#include "DateTimeText.h"
#include "PageLayout.h"
#include "TaxPasswordConfirm.h"
#include "bench/core/untDriver.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QSpinBox>

TfmTaxOfficer2::TfmTaxOfficer2(QWidget *parent) : TPage(parent)
{
    TPageLayout layout(this);
    TControlColumn &panel = layout.Panel();
    using P = TfmTaxOfficer2;

    // Each range runs from 0 to LargestTaxNumber in steps of 1, and the driver gets whatever value
    // the box holds.
    seFirstSessionNumber = panel.Spin({"seFirstSessionNumber", "Начальная смена:", 0, LargestTaxNumber, 1});
    seLastSessionNumber = panel.Spin({"seLastSessionNumber", "Конечная смена:", 0, LargestTaxNumber, 1});
    dtpFirstSessionDate = panel.Date("dtpFirstSessionDate", "Начальная дата:");
    dtpLastSessionDate = panel.Date("dtpLastSessionDate", "Конечная дата:");
    seRegistrationNumber = panel.Spin({"seRegistrationNumber", "№ активизации:", 0, LargestTaxNumber, 1});
    edtSumm[0] = panel.Edit({"edtSumm1", "Продажа:"});
    edtSumm[1] = panel.Edit({"edtSumm2", "Покупка:"});
    edtSumm[2] = panel.Edit({"edtSumm3", "Возврат продаж:"});
    edtSumm[3] = panel.Edit({"edtSumm4", "Возврат покупок:"});
    edtSessionNumber = panel.Edit({"edtSessionNumber", "Номер смены:"});
    edtECRDate = panel.Edit({"edtECRDate", "Дата:"});
    edtEKLZNumber = panel.Edit({"edtEKLZNumber", "Регистр. номер:"});
    // The seven answer fields are read-only, so only driver results fill them and only ClearPage
    // empties them.
    for (QLineEdit *edit : {edtSumm[0], edtSumm[1], edtSumm[2], edtSumm[3], edtSessionNumber, edtECRDate, edtEKLZNumber})
        edit->setReadOnly(true);

    // Each entry binds one button to a member handler of this page.
    panel.Buttons<P>(this, {
        {"btnGetShortReportInSessionRange", "Запрос короткого отчета по диапазону смен", "GetShortReportInSessionRange",
         &P::btnGetShortReportInSessionRangeClick},
        {"btnGetShortReportInDatesRange", "Запрос короткого отчета по диапазону дат", "GetShortReportInDatesRange",
         &P::btnGetShortReportInDatesRangeClick},
        {"btnReadEKLZActivizationParams", "Чтение параметров активизации ЭКЛЗ", "ReadEKLZActivizationParams",
         &P::btnReadEKLZActivizationParamsClick},
    });
}

void TfmTaxOfficer2::Run(const std::function<void()> &work)
{
    RunTaxOperation(this, TTaxPasswordAsk::Always, work);
}

void TfmTaxOfficer2::ClearPage()
{
    // Only the answer fields are cleared, so the spin and date inputs keep what was typed and a
    // failed request can be sent again unchanged.
    for (QLineEdit *edit : {edtECRDate, edtSessionNumber, edtSumm[0], edtSumm[1], edtSumm[2], edtSumm[3], edtEKLZNumber})
        edit->clear();
}

void TfmTaxOfficer2::ShowShortReport(int resultCode)
{
    // A nonzero code is a failure, so old answers are blanked rather than left looking like this
    // request's result.
    if (resultCode != 0) {
        ClearPage();
        return;
    }
    TDriver &d = Driver();
    // The range is taken back from the driver after the call, which replaces what the user
    // entered.
    seFirstSessionNumber->setValue(d.FirstSessionNumber());
    seLastSessionNumber->setValue(d.LastSessionNumber());
    dtpFirstSessionDate->setDate(d.FirstSessionDate().Date());
    dtpLastSessionDate->setDate(d.LastSessionDate().Date());
    // The sums are taken in Summ1..Summ4 order, so edtSumm[i] gets Summ(i+1): Summ1 goes to the
    // sale field and Summ4 to the purchase-return field.
    const Currency sums[4] = {d.Summ1(), d.Summ2(), d.Summ3(), d.Summ4()};
    for (int i = 0; i < 4; ++i)
        edtSumm[i]->setText(d.AmountToStr(sums[i]));
}

void TfmTaxOfficer2::btnGetShortReportInSessionRangeClick()
{
    Run([&] {
        TDriver &d = Driver();
        // The driver reads its inputs from these properties, so they must be set before the call.
        d.FirstSessionNumber = seFirstSessionNumber->value();
        d.LastSessionNumber = seLastSessionNumber->value();
        ShowShortReport(d.GetShortReportInSessionRange());
    });
}

void TfmTaxOfficer2::btnGetShortReportInDatesRangeClick()
{
    Run([&] {
        TDriver &d = Driver();
        // Only the date part of each picker is sent, built into the driver's TDateTime by
        // FromDate.
        d.FirstSessionDate = TDateTime::FromDate(dtpFirstSessionDate->date());
        d.LastSessionDate = TDateTime::FromDate(dtpLastSessionDate->date());
        ShowShortReport(d.GetShortReportInDatesRange());
    });
}

void TfmTaxOfficer2::btnReadEKLZActivizationParamsClick()
{
    Run([&] {
        TDriver &d = Driver();
        d.RegistrationNumber = seRegistrationNumber->value();
        // A failure blanks all seven answer fields, including sums that an earlier short report
        // filled.
        if (d.ReadEKLZActivizationParams() != 0) {
            ClearPage();
            return;
        }
        // Only these three fields are written, so on success the four sums keep whatever an
        // earlier short report left.
        edtECRDate->setText(DateToStr(d.Date().Date()));
        edtSessionNumber->setText(QString::number(d.SessionNumber()));
        edtEKLZNumber->setText(d.EKLZNumber());
    });
}
