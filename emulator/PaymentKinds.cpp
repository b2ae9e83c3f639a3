/*
 * Sums the sixteen payments by kind and names a payment, both through KindOf's ranges in Kinds.
 */
#include "PaymentKinds.h"

namespace PaymentKind {

TKindSums SumByKind(const TPayments &payments)
{
    TKindSums sums{};
    for (int payment = 1; payment <= PaymentCount; ++payment)
        sums[KindOf(payment)].Value += payments[payment - 1].Value;
    return sums;
}

QString PaymentName(int payment)
{
    const TInfo &kind = Kinds[KindOf(payment)];
    const QString name = QString::fromUtf8(kind.Register);
    // Summ2 gets the kind's name alone; Summ5 adds "(тип оплаты 5)".
    return payment == kind.FirstPayment ? name : QStringLiteral("%1 (тип оплаты %2)").arg(name).arg(payment);
}

} // namespace PaymentKind
