#pragma once

#include "OleTypes.h"
#include "ReportPage.h"

class QPushButton;

// "Денежные регистры" of the group "Параметры устройства": every cash register, every extended one,
// and the registers' receipt counters set from the fiscal storage's.
class TfmCashTotalizer : public TReportPage
{
    Q_OBJECT

public:
    explicit TfmCashTotalizer(QWidget *parent = nullptr);

    void btnReadAllClick();
    void btnReadExCashRegClick();
    void btnReadFNCountersClick();

private:
    struct TRegisterList;
    void ReadList(const TRegisterList &list);

    QPushButton *btnStop;
};

// What a cash register's line shows of its content: an extended count register's count as a whole
// number, any other register's amount (TDriver::AmountToStr).
QString CashRegisterContent(TDriver &driver, int number, Currency content);
