#pragma once

#include "OleTypes.h"

#include <QString>
#include <array>

// The kinds of payment the storage keeps a receipt's money by, each under its tag and printed line, and
// which of the closings' payments (Summ1..Summ16) is of which kind: Summ1 cash, Summ2..Summ13 cashless
// (the payment types a shop names in table 3), Summ14 an advance, Summ15 credit, Summ16 another form
// (counter-provision). A correction receipt gives its five sums by kind.
namespace PaymentKind {
enum TKind { Cash, Cashless, Advance, Credit, Other };
inline constexpr int Count = 5;
inline constexpr int PaymentCount = 16;

struct TInfo
{
    int Tag;
    int FirstPayment;  // Summ<FirstPayment> .. Summ<LastPayment>
    int LastPayment;
    const char *Printed;   // the receipt's line: "НАЛИЧНЫМИ =70.00"
    const char *Register;  // a register's name: "Приход за смену, наличными"
};

inline constexpr std::array<TInfo, Count> Kinds{{
    {1031, 1, 1, "НАЛИЧНЫМИ", "наличными"},
    {1081, 2, 13, "БЕЗНАЛИЧНЫМИ", "электронными"},
    {1215, 14, 14, "ПРЕДВАРИТЕЛЬНАЯ ОПЛАТА (АВАНС)", "предоплатой"},
    {1216, 15, 15, "ПОСЛЕДУЮЩАЯ ОПЛАТА (КРЕДИТ)", "постоплатой"},
    {1217, 16, 16, "ИНАЯ ФОРМА ОПЛАТЫ", "встречным предоставлением"},
}};

// The kind of payment `payment` (1..16).
constexpr TKind KindOf(int payment)
{
    for (int kind = 0; kind < Count; ++kind)
        if (payment >= Kinds[kind].FirstPayment && payment <= Kinds[kind].LastPayment)
            return TKind(kind);
    return Other;
}

using TPayments = std::array<Currency, PaymentCount>;  // Summ1 first
using TKindSums = std::array<Currency, Count>;

// The payments added up by kind.
TKindSums SumByKind(const TPayments &payments);
// A register's name of the payment: its kind's, a cashless type past the first with its number.
QString PaymentName(int payment);
} // namespace PaymentKind
