/*
 * Builds twelve fields: edits 5 to 15 for the sums of the same numbers, then edit 17 for sum 16.
 */
#include "fmuExpayments2.h"

namespace {

QList<TPaymentSummField> ExPayments2Fields()
{
    QList<TPaymentSummField> fields;
    for (int n = 5; n <= 15; ++n)
        fields.append({n, n});
    fields.append({17, 16});
    return fields;
}

} // namespace

TfmExPayments2::TfmExPayments2(QWidget *parent)
    : TfmPaymentSums(QStringLiteral("fmExPayments2"), QStringLiteral("Доп. типы оплаты"), ExPayments2Fields(), parent)
{
}
