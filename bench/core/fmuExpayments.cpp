/*
 * Builds the eleven sum fields, 3 to 13, each edit numbered as the sum it holds.
 */
#include "fmuExpayments.h"

namespace {

QList<TPaymentSummField> ExPaymentsFields()
{
    QList<TPaymentSummField> fields;
    for (int n = 3; n <= 13; ++n)
        fields.append({n, n});
    return fields;
}

} // namespace

TfmExPayments::TfmExPayments(QWidget *parent)
    : TfmPaymentSums(QStringLiteral("fmExPayments"), QStringLiteral("Доп. типы оплаты"), ExPaymentsFields(), parent)
{
}
