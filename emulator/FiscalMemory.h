#pragma once

#include "OleTypes.h"

#include <QDate>
#include <QJsonObject>
#include <QList>
#include <QString>

// A fiscalization as the fiscal memory records it: the inspector's password from then on, the
// registration and taxpayer numbers, the last shift closed before it and its date; the control tape
// ("ЭКЛЗ") is activated with it, under its own registration number.
struct TFMFiscalization
{
    int TaxPassword = 0;
    QString RNM;
    QString INN;
    int SessionNumber = 0;
    QDate Date;
    QString EKLZNumber;

    bool operator==(const TFMFiscalization &) const = default;
};

// A closed shift's record: its number, date and totals of sales, buys, returns of sales and returns of
// buys.
struct TFMShift
{
    int Number = 0;
    QDate Date;
    Currency Summ[4];

    bool operator==(const TFMShift &) const = default;
};

// What a register with a fiscal memory keeps of the tax inspector's work.
struct TFiscalMemory
{
    static constexpr int MostFiscalizations = 16;
    static constexpr int LargestPassword = 99999999;

    int TaxPassword = 0;   // the inspector's; the model's default (parameter 36) until a fiscalization
    bool Blocked = false;  // a wrong inspector password came: nothing fiscal until the right one does
    QList<TFMFiscalization> Fiscalizations;  // the first first
    QList<TFMShift> Shifts;                  // closed after the first fiscalization, the first first

    bool operator==(const TFiscalMemory &) const = default;

    // The shifts numbered, or dated, within [first, last].
    QList<TFMShift> ShiftsIn(int first, int last) const;
    QList<TFMShift> ShiftsIn(QDate first, QDate last) const;

    QJsonObject ToJson() const;
    // An undefined value (an older state) is a memory not fiscalized. False when it is no fiscal
    // memory's (a value of the wrong kind or out of range, shifts out of order); `memory` is then left
    // as it was.
    static bool FromJson(const QJsonValue &json, TFiscalMemory &memory);
};
