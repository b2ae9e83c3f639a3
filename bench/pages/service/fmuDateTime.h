#pragma once

#include "untPages.h"

class QDateEdit;
class QLabel;
class QTimeEdit;

// "Дата и время" of the group "Сервис": the register's date (set, then confirmed) and time, or the
// computer's clock copied to it; the computer's clock shown, ticking each second.
class TfmDateTime : public TPage
{
    Q_OBJECT

public:
    explicit TfmDateTime(QWidget *parent = nullptr);

private:
    void btnCurrentDateClick();
    void btnCurrentTimeClick();
    void btnSetDateClick();
    void btnConfirmDateClick();
    void btnSetTimeClick();
    void btnSetCurrentDateTimeClick();
    void TimerTimer();

    QDateEdit *dtpDate;
    QTimeEdit *dtpTime;
    QLabel *lblDateTime;
};
