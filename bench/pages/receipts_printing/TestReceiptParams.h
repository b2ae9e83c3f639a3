#pragma once

#include "OleTypes.h"
#include "PageControls.h"

#include <QString>
#include <span>

// How a generated receipt takes one of its values: the value chosen, a random one, or the values from
// the first up to the chosen one in turn.
enum TApplyType { atExact = 0, atRandom = 1, atCyclic = 2 };

// What the receipt generator "Тестовые чеки" was set to when its run started.
struct TTestReceiptParams
{
    int ReceiptType = 1;              // 1 "приход" .. 4 "возврат расхода"
    int Department = 0;               // 0..15
    int DepartmentApplyType = atExact;
    double Quantity = 1;
    bool RandomQuantity = false;
    Currency Price;
    bool RandomPrice = false;
    int OperationCount = 1;           // items in a receipt
    bool RandomOperationCount = false;
    int ReceiptCount = 1;             // receipts in a shift
    bool RandomReceiptCount = false;
    bool CloseDay = false;            // a Z report ends each shift
    int DayCount = 1;
    bool UnlimitedDayCount = false;
    int PaymentApplyType = atExact;
    int PaymentType = 1;              // the payment sum 1..16 that takes the total
    quint8 SNO = 1;                   // the taxation system as its single bit
    int SNOApplyType = atExact;
    QString PositionName;
    bool PositionAddNumber = true;
    int Tax = 1;                      // 1..6
    int TaxApplyType = atExact;
    int ReceiptTypeApplyType = atExact;
    int ItemType = 1;                 // the payment method 1..7
    int ItemSign = 1;                 // the subject's code
    int ItemTypeApplyType = atExact;
    int ItemSignApplyType = atExact;
};

// How far a run has come: shifts and receipts done, and its start (GetTickCount).
struct TReceiptTestState
{
    int DayCount = 0;
    int RecCount = 0;
    qint64 StartTime = 0;
};

// 1, 2, .., max, 1, 2, .. for n = 1, 2, ..; `max` is above 0.
int GetCycleValue(int n, int max);
// The fiscal storage's receipt type 1..4 as the legacy OpenCheck takes it: 0, 2, 1, 3; 0 for others.
int CheckTypeToOldType(int checkType);
// The taxation-system mask of system n = 1..6: its single bit n - 1.
int SetSNO(int n);

// The subjects a receipt's item may have, each with its code (28 and 29 are none of them).
std::span<const TComboItem> ItemSigns();
