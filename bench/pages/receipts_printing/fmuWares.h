#pragma once

#include "DriverRecord.h"
#include "ReportPage.h"

#include <array>

class QComboBox;
class QLineEdit;
class QSpinBox;

// "Товары" of the group "Параметры устройства": an entry of the register's ware base read, written or
// deleted, and the cash registers the register keeps per ware.
class TfmWares : public TReportPage
{
    Q_OBJECT

public:
    explicit TfmWares(QWidget *parent = nullptr);

    void btnReadWareClick();
    void btnUpdateWareClick();
    void btnDeleteWareClick();
    void btnGetWareBaseCashRegsClick();

private:
    QSpinBox *edtWareCode;
    QLineEdit *edtPrice;
    QSpinBox *edtDepartment;
    std::array<QComboBox *, 4> cbTax;
    QLineEdit *edtStringForPrinting;
};

#define WARE_CASH_REGS_FIELDS(X) \
    X(WareCode) X(RegSaleRec) X(RegBuyRec) X(RegSaleReturnRec) X(RegBuyReturnRec) X(RegSaleSession) \
    X(RegBuySession) X(RegSaleReturnSession) X(RegBuyReturnSession)
DRIVER_RECORD(TWareCashRegsRecord, WARE_CASH_REGS_FIELDS)

// The memo lines of a ware's registers: the code asked for, then the eight sums.
void AddWareCashRegs(TMemoLines &lines, const TWareCashRegsRecord &regs);
