#pragma once

#include "OleTypes.h"

#include <QJsonValue>
#include <QMap>
#include <QString>
#include <array>

// An entry of the register's ware base: what a legacy sale by its code takes (UseWareCode), and the
// sums such sales moved, per receipt type (1 income .. 4 return of expense, at index type - 1).
struct TWare
{
    static constexpr int FirstCode = 1;
    static constexpr int LastCode = 9999;
    static constexpr int TextLength = 128;
    static constexpr int LastDepartment = 16;
    static constexpr int LastTaxGroup = 4;
    // The largest price the register keeps: five bytes of kopecks.
    static constexpr qint64 LargestPrice = 0xFFFFFFFFFFLL * 100;

    int Department = 1;
    Currency Price;
    QString Text;
    std::array<int, 4> Taxes{};  // tax groups, 0 none
    std::array<Currency, 4> ReceiptSums{};  // the last receipt's (the open one's)
    std::array<Currency, 4> ShiftSums{};    // receipts closed in the shift

    // What the register accepts of an entry: a department, a price and taxes in range, a text that fits.
    bool IsValid() const;
    bool operator==(const TWare &) const = default;
};

using TWareBase = QMap<int, TWare>;

// A new receipt starts the receipt sums afresh; a closed one adds them to the shift's; a cancelled one
// leaves the shift as it was; a shift closed clears the shift's.
void BeginWareReceipt(TWareBase &wares);
void CloseWareReceipt(TWareBase &wares);
void CloseWareShift(TWareBase &wares);

// The ware base as the register's saved state keeps it, and back: false for anything no register
// holds (a code or a value out of range), `wares` then left as it was. A state saved before the base
// was kept has none.
QJsonValue WareBaseJson(const TWareBase &wares);
bool ReadWareBase(const QJsonValue &json, TWareBase &wares);
