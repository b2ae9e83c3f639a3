/*
 * Builds the date and time page: a date edit and a time edit with buttons that fill them from the
 * computer's clock or send them to the register. A label shows the computer's current date and
 * time, refreshed by a one-second timer. Each send button copies its edit into the driver's Date
 * or Time property just before the matching driver call. The set-current button sets the date,
 * confirms it and sets the time, in that order.
 */
#include "fmuDateTime.h"

#include "Clock.h"
#include "DateTimeText.h"
#include "PageLayout.h"
#include "bench/core/untDriver.h"

#include <QDateEdit>
#include <QLabel>
#include <QTimeEdit>
#include <QTimer>

TfmDateTime::TfmDateTime(QWidget *parent) : TPage(parent)
{
    TPageLayout layout(this);
    TControlColumn &panel = layout.Panel();
    using P = TfmDateTime;

    TControlColumn date = panel.Group("gbDate", "Дата");
    dtpDate = NewDateEdit(date.Container(), "dtpDate");
    date.Wide(dtpDate);
    date.Buttons<P>(this, {
        {"btnCurrentDate", "Текущая дата", "", &P::btnCurrentDateClick},
        {"btnConfirmDate", "Подтвердить дату", "ConfirmDate", &P::btnConfirmDateClick},
        {"btnSetDate", "Установить дату", "SetDate", &P::btnSetDateClick},
    });

    TControlColumn time = panel.Group("gbTime", "Время");
    dtpTime = NewTimeEdit(time.Container(), "dtpTime");
    time.Wide(dtpTime);
    time.Buttons<P>(this, {
        {"btnCurrentTime", "Текущее время", "", &P::btnCurrentTimeClick},
        {"btnSetTime", "Установить время", "SetTime", &P::btnSetTimeClick},
    });

    TControlColumn current = panel.Group("gbCurrentDateTime", "Текущие дата и время");
    lblDateTime = current.Label("lblDateTime", "lblDateTime");
    lblDateTime->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    current.Buttons<P>(this, {
        {"btnSetCurrentDateTime", "Установить текущие дату и время", "SetDate, ConfirmDate, SetTime",
         &P::btnSetCurrentDateTimeClick},
    });

    auto *timer = new QTimer(this);
    timer->setObjectName(QStringLiteral("Timer"));
    connect(timer, &QTimer::timeout, this, &P::TimerTimer);
    // Fires every 1000 ms; the timer has the page as its parent, so it ticks for as long as the
    // page exists.
    timer->start(1000);
}

void TfmDateTime::btnCurrentDateClick()
{
    dtpDate->setDate(Now().date());
}

void TfmDateTime::btnCurrentTimeClick()
{
    dtpTime->setTime(Now().time());
}

void TfmDateTime::btnSetDateClick()
{
    RunAction(this, [&] {
        TDriver &d = Driver();
        // Only the edit's date is sent; the driver's Date is built from it by TDateTime::FromDate.
        d.Date = TDateTime::FromDate(dtpDate->date());
        d.SetDate();
    });
}

void TfmDateTime::btnConfirmDateClick()
{
    RunAction(this, [&] {
        TDriver &d = Driver();
        d.Date = TDateTime::FromDate(dtpDate->date());
        d.ConfirmDate();
    });
}

void TfmDateTime::btnSetTimeClick()
{
    RunAction(this, [&] {
        TDriver &d = Driver();
        d.Time = TDateTime::FromTime(dtpTime->time());
        d.SetTime();
    });
}

// The date is read once: a clock passing midnight between the steps must not confirm another day
// than the one set.
void TfmDateTime::btnSetCurrentDateTimeClick()
{
    RunAction(this, [&] {
        TDriver &d = Driver();
        const TDateTime today = TDateTime::FromDate(Now().date());
        d.Date = today;
        // Each step's result passes through Check before the next one runs.
        Check(d.SetDate());
        // Assigned again before ConfirmDate, so the confirmation sends today whatever the property
        // holds after SetDate.
        d.Date = today;
        Check(d.ConfirmDate());
        // The time is read after both date calls, so it is the clock at that moment, not when the
        // button was pressed.
        d.Time = TDateTime::FromTime(Now().time());
        Check(d.SetTime());
    });
}

void TfmDateTime::TimerTimer()
{
    // One Now() call for both parts, so the date and time shown come from the same instant.
    const QDateTime now = Now();
    lblDateTime->setText(DateToStr(now.date()) + QStringLiteral("  ") + TimeToStr(now.time()));
}
