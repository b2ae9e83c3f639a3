/*
 * Emulates the QR payment processing in memory. Create files a payment under a server id drawn
 * from a running counter, and Status, Cancel and Refund find it by that id. Each answer carries
 * the payment's current copy with a response text, or a refusal that has only an error text and no
 * payment. CustomerStep then moves the statuses forward. Every non-static member holds FLock while
 * it reads or changes the payments, codes, saved code or counter.
 */
#include "KasvelProcessing.h"

#include <QUuid>

namespace {

const QString PayHost = QStringLiteral("https://pay.kasvel.invalid/");

} // namespace

bool TKasvelProcessing::IsFinal(int status)
{
    // PartlyRefunded counts as final even though Refund still accepts it; Refunding does not,
    // since CustomerStep has yet to settle it.
    return status == Paid || status == Failed || status == Cancelled || status == PartlyRefunded
           || status == Refunded;
}

QString TKasvelProcessing::Response(const TPayment &p, const QString &operation)
{
    // The three-argument arg fills %1 to %3 in one pass, the next call fills the lowest marker
    // left (%4), and the last fills %5 and %6; status and sums go out unquoted.
    return QStringLiteral("{\"operation\":\"%1\",\"paymentId\":\"%2\",\"orderId\":\"%3\",\"status\":%4,"
                          "\"amount\":%5,\"refunded\":%6}")
        .arg(operation, p.ServerID, p.ClientID)
        .arg(p.Status)
        .arg(CurrencyText(p.Sum), CurrencyText(p.Refunded));
}

TKasvelProcessing::TAnswer TKasvelProcessing::Refusal(const QString &reason)
{
    return {std::nullopt, QStringLiteral("{\"error\":\"%1\"}").arg(reason)};
}

TKasvelProcessing::TAnswer TKasvelProcessing::Create(Currency sum, const QString &cashRegisterCode)
{
    // Checked before the lock, since it needs no state: a zero or negative sum is refused without
    // using a number.
    if (sum <= Currency{})
        return Refusal(QStringLiteral("amount must be positive"));
    QMutexLocker lock(&FLock);
    // An empty code makes a payment of its own; a given one must have come from
    // NewCashRegisterCode and not been cleared since.
    if (!cashRegisterCode.isEmpty() && !FCashRegisterCodes.contains(cashRegisterCode))
        return Refusal(QStringLiteral("unknown cash register code"));
    TPayment p;
    // The counter only rises after both checks pass, padded to ten digits: the first payment after
    // Clear is KV0000000001.
    p.ServerID = QStringLiteral("KV%1").arg(++FLastNumber, 10, 10, QLatin1Char('0'));
    p.ClientID = QUuid::createUuid().toString(QUuid::WithoutBraces);
    p.CashRegisterCode = cashRegisterCode;
    // A payment made on a cash-register code is scanned through that standing code itself, not a
    // link of its own.
    p.Link = cashRegisterCode.isEmpty() ? PayHost + QStringLiteral("p/%1?sum=%2").arg(p.ServerID, CurrencyText(sum))
                                        : cashRegisterCode;
    p.Sum = sum;
    FPayments[p.ServerID] = p;
    return {p, Response(p, QStringLiteral("create"))};
}

TKasvelProcessing::TAnswer TKasvelProcessing::Status(const QString &serverID) const
{
    QMutexLocker lock(&FLock);
    const auto found = FPayments.find(serverID);
    if (found == FPayments.end())
        return Refusal(QStringLiteral("payment not found"));
    return {found->second, Response(found->second, QStringLiteral("status"))};
}

// Only a payment nobody has paid yet can be called off.
TKasvelProcessing::TAnswer TKasvelProcessing::Cancel(const QString &serverID)
{
    QMutexLocker lock(&FLock);
    const auto found = FPayments.find(serverID);
    if (found == FPayments.end())
        return Refusal(QStringLiteral("payment not found"));
    TPayment &p = found->second;
    // Only the three statuses before Paid can be cancelled.
    if (p.Status != New && p.Status != Created && p.Status != InProgress)
        return Refusal(QStringLiteral("payment cannot be cancelled in status %1").arg(p.Status));
    p.Status = Cancelled;
    return {p, Response(p, QStringLiteral("cancel"))};
}

// A refund takes what was paid and not yet given back, one refund at a time.
TKasvelProcessing::TAnswer TKasvelProcessing::Refund(const QString &serverID, Currency sum)
{
    QMutexLocker lock(&FLock);
    const auto found = FPayments.find(serverID);
    if (found == FPayments.end())
        return Refusal(QStringLiteral("payment not found"));
    TPayment &p = found->second;
    if (p.Status != Paid && p.Status != PartlyRefunded)
        return Refusal(QStringLiteral("payment cannot be refunded in status %1").arg(p.Status));
    // With Sum 100 and Refunded 30, a refund of 80 makes 110 and is refused, while 70 is taken.
    // Refunded itself only grows in CustomerStep.
    if (sum <= Currency{} || Currency::FromRaw(p.Refunded.Value + sum.Value) > p.Sum)
        return Refusal(QStringLiteral("refund amount exceeds the payment"));
    p.RefundAsked = sum;
    // While Refunding, a second Refund fails the status check above, which keeps refunds to one at
    // a time.
    p.Status = Refunding;
    return {p, Response(p, QStringLiteral("refund"))};
}

QString TKasvelProcessing::NewCashRegisterCode()
{
    QMutexLocker lock(&FLock);
    const QString code = PayHost + QStringLiteral("c/") + QUuid::createUuid().toString(QUuid::Id128);
    FCashRegisterCodes << code;
    return code;
}

bool TKasvelProcessing::KnowsCashRegisterCode(const QString &code) const
{
    QMutexLocker lock(&FLock);
    return FCashRegisterCodes.contains(code);
}

int TKasvelProcessing::CustomerStep()
{
    QMutexLocker lock(&FLock);
    int moved = 0;
    for (auto &[id, p] : FPayments) {
        switch (p.Status) {
        case New:
        case Created:
        case InProgress:
            // Relies on New, Created, InProgress and Paid being 1 to 4, so InProgress steps to
            // Paid; nothing here ever sets Failed.
            ++p.Status;
            break;
        case Refunding:
            p.Refunded = Currency::FromRaw(p.Refunded.Value + p.RefundAsked.Value);
            p.RefundAsked = {};
            // Sum 100, Refunded 30, asked 70 gives 100, so Refunded; asked 20 gives 50, so
            // PartlyRefunded.
            p.Status = p.Refunded == p.Sum ? Refunded : PartlyRefunded;
            break;
        default:
            // Skips the count, so payments in a final status are not reported as moved.
            continue;
        }
        ++moved;
    }
    return moved;
}

QString TKasvelProcessing::SavedCashRegisterCode() const
{
    QMutexLocker lock(&FLock);
    return FSavedCode;
}

void TKasvelProcessing::SaveCashRegisterCode(const QString &code)
{
    QMutexLocker lock(&FLock);
    FSavedCode = code;
}

void TKasvelProcessing::Clear()
{
    QMutexLocker lock(&FLock);
    // The saved code and the counter go too, so server ids restart from 1.
    FPayments.clear();
    FCashRegisterCodes.clear();
    FSavedCode.clear();
    FLastNumber = 0;
}
