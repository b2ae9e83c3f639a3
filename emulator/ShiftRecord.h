#pragma once

#include "OleTypes.h"

#include <QDateTime>
#include <QJsonValue>
#include <QMap>

#include <array>

struct TArchivedDocument;
struct TRegisterState;

// The receipts of one type closed in one hour: how many, and their sum.
struct TReceiptTally
{
    int Count = 0;
    Currency Summ;

    bool operator==(const TReceiptTally &) const = default;
};

// Per hour of the day (0-23) the receipts closed in it, by the storage's receipt type (1-4; 0 unused).
using THourlyReceipts = QMap<int, std::array<TReceiptTally, 5>>;

// What the register keeps of its shift in its own memory, a storage or not: when it opened (its 24
// hours count from then) and its receipts by the hour they closed in (the hourly report). It names the
// shift it is of and how many of the shift's receipts it has seen, so a record another program left
// behind (an earlier version, which writes the state without it) is known for one that no longer fits.
struct TShiftRecord
{
    int Shift = 0;      // the shift's number; -1: none kept (a state saved before the record was)
    int Receipts = 0;   // the shift's receipts it has seen, corrections too (TRegisterState::ReceiptNumber)
    QDateTime Opened;   // invalid before the first shift
    THourlyReceipts Hours;

    bool operator==(const TShiftRecord &) const = default;

    QJsonValue ToJson() const;
    // An undefined value (a state saved before) is a record of no shift, which none fits. False when it
    // is no record (a value of the wrong kind or out of range); `record` is then left as it was.
    static bool FromJson(const QJsonValue &json, TShiftRecord &record);
};

// When the shift opened and its receipts by the hour: from the register's record where it fits the
// state, else from the shift's documents in the storage's archive (a state saved before the record was).
QDateTime ShiftOpenedAt(const TRegisterState &state);
THourlyReceipts ShiftHours(const TRegisterState &state);

// A shift opened at `opened`: its record begins empty.
void OpenShiftRecord(TRegisterState &state, const QDateTime &opened);
// A receipt of the shift closed at `closed`: counted among the shift's receipts (ReceiptNumber), and a
// receipt of `type` (1-4) of `summ` in its hour; a correction is counted, but in no hour.
void CountReceipt(TRegisterState &state, const QDateTime &closed, int type, Currency summ, bool correction);
// An archived document's date moved to `to` (the clock put right): the shift's opening report moves the
// shift's opening, a receipt of the shift moves to its new hour.
void MoveShiftDocument(TRegisterState &state, const TArchivedDocument &document, const QDateTime &to);
