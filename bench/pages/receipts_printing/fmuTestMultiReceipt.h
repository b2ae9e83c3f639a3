#pragma once

#include "PageLayout.h"
#include "TestReceiptParams.h"
#include "untPages.h"

#include <QRandomGenerator>
#include <optional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TPageLoop;
class TPortLock;

// "Тестовые чеки" of the group "Чеки (ФФД 1.0)": shifts of generated receipts through the storage's
// item and closing commands, each value exact, random or cycled, a Z report after each shift if asked,
// for a number of shifts or until "Прервать". It runs on the main thread and shares the driver: the
// rest of the bench stays usable meanwhile. The port stays locked for the whole run.
class TfmTestMultiReceipt : public TPage
{
    Q_OBJECT

public:
    explicit TfmTestMultiReceipt(QWidget *parent = nullptr);

    // Shows the run's progress; also after every receipt, where a click on "Прервать" is taken.
    void UpdatePage() override;
    // The random values of the next runs follow from this seed instead of the clock.
    void SetSeed(quint32 seed) { FSeed = seed; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void btnStartClick();
    void Run(TPageLoop &loop, TPortLock &port);
    TTestReceiptParams ReadParams() const;
    void OnUpdatePage();

    void PrintDay();
    void PrintReceipt(int receipt, int receiptType);
    void PrintReceiptItem(int item, int receipt, int receiptType);
    void SetPaymentType(Currency total, int receipt);

    // The value of a list by its apply type: the chosen one, a random one of 1..`randomMax`, or the
    // receipt's turn in the cycle up to the chosen one.
    int ApplyValue(int applyType, int exact, int randomMax, int receipt);
    bool StopFlag() const;

    TPageLayout FLayout;
    TPageLoop *FLoop = nullptr;  // the run's loop while it runs; "Прервать" stops it
    TReceiptTestState FState;
    qint64 FElapsed = -1;  // of the last run, as last shown; -1 before the first
    TTestReceiptParams FParams;
    int FCurrentDocumentNumber = 0;
    QRandomGenerator FRandom;
    std::optional<quint32> FSeed;

    QComboBox *cbReceiptType;
    QComboBox *cbReceipTypeApplyType;
    QComboBox *cbDepartment;
    QComboBox *cbDepartmentApplyType;
    QLineEdit *edtQuantity;
    QCheckBox *chbRandomQuantity;
    QLineEdit *edtPrice;
    QCheckBox *chbRandomPrice;
    QSpinBox *seOperationCount;
    QCheckBox *chbRandomOperationCount;
    QSpinBox *seReceiptCount;
    QCheckBox *chbRandomReceiptCount;
    QCheckBox *chbCloseDay;
    QSpinBox *seDayCount;
    QCheckBox *chbUnlimitedDayCount;
    QComboBox *cbSNO;
    QComboBox *cbSNOApplyType;
    QComboBox *cbPaymentType;
    QComboBox *cbPaymentApplyType;
    QLineEdit *edtPositionName;
    QCheckBox *chkPositionAddNumber;
    QComboBox *cbTax;
    QComboBox *cbTaxApplyType;
    QComboBox *cbItemType;
    QComboBox *cbItemTypeApplyType;
    QComboBox *cbItemSign;
    QComboBox *cbItemSignApplyType;
    QCheckBox *chkGetExchangeStatus;
    QPushButton *btnStop;
    QLineEdit *edtDayCount;
    QLineEdit *edtRecCount;
    QLineEdit *edtTimeLeft;
};
