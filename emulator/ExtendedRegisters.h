#pragma once

#include "PaymentKinds.h"
#include "RegisterState.h"

#include <QMap>
#include <QString>
#include <array>

// The extended cash registers 4096 to 4490 (GetCashRegEx), kept in the state's cash registers beside
// the 0-255 ones. Receipt types are the storage's (1..4); payments are the closings' Summ1..Summ16, the
// first cash less the change. The shift's ones are cleared by the Z report, the others never. A count
// register holds its count as whole units (the bench shows it without decimals).
namespace ExtendedRegister {
inline constexpr int First = 4096;
inline constexpr int Last = 4490;
inline constexpr int PaymentCount = PaymentKind::PaymentCount;
inline constexpr int BlockTaxCodes = 6;  // a type's block holds the tax of the six legacy groups

// Per type and payment, the shift's and all time's.
constexpr int ShiftPayment(int type, int payment) { return 4096 + (type - 1) * PaymentCount + payment - 1; }
constexpr int TotalPayment(int type, int payment) { return 4160 + (type - 1) * PaymentCount + payment - 1; }
// The storage's totals per type (FNGetNonClearableSumm), read from the state's own.
constexpr int NonClearable(int type) { return 4223 + type; }
inline constexpr int ShiftReceipts = 4228;
inline constexpr int ShiftDocuments = 4229;   // receipts, corrections, cash in and out
inline constexpr int ShiftOperations = 4230;  // receipt lines

// A type's block of 13: its sum, its payments by kind (PaymentKinds.h), its tax per group 1..6, its receipts.
inline constexpr int BlockSize = 13;
inline constexpr int BlockCount = 12;
constexpr int ShiftBlock(int type) { return 4231 + (type - 1) * BlockSize; }
constexpr int TotalBlock(int type) { return 4294 + (type - 1) * BlockSize; }

// Correction receipts: all types' count, then a sum and a count per type.
inline constexpr int ShiftCorrections = 4283;
constexpr int ShiftCorrectionSum(int type) { return 4282 + 2 * type; }
inline constexpr int TotalShifts = 4292;
inline constexpr int TotalReceipts = 4293;
inline constexpr int TotalCorrections = 4346;
constexpr int TotalCorrectionSum(int type) { return 4345 + 2 * type; }

inline constexpr int ShiftCashIn = 4355;      // its count, then its sum
inline constexpr int ShiftCashOut = 4357;
inline constexpr int ShiftCancelled = 4359;
inline constexpr int ShiftNonFiscal = 4361;
inline constexpr int FirstReserve = 4362;
} // namespace ExtendedRegister

// What a closed receipt moves.
struct TReceiptMove
{
    int Type = 0;
    bool Correction = false;
    Currency Total;
    PaymentKind::TPayments Payments{};
    std::array<Currency, ExtendedRegister::BlockTaxCodes + 1> Taxes{};  // by group, [0] unused
    int Lines = 0;
};

QString ExtendedRegisterName(int number);
bool IsExtendedCountRegister(int number);
Currency ExtendedRegisterValue(const TRegisterState &state, int number);

// Each leaves the registers as they were and answers false when one would overflow.
bool AddReceipt(QMap<int, Currency> &registers, const TReceiptMove &move);
bool AddCashOperation(QMap<int, Currency> &registers, bool income, Currency summ);
void AddCancelled(QMap<int, Currency> &registers, Currency summ);
void AddNonFiscalDocument(QMap<int, Currency> &registers);
void AddClosedShift(QMap<int, Currency> &registers);
void ClearShiftExtended(QMap<int, Currency> &registers);
// The counts the storage keeps, set from its archive: receipts and corrections per type, in the
// shift open (or the last) and in all, and the shifts closed.
void SyncStorageCounts(TRegisterState &state);
