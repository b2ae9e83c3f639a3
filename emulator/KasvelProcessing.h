#pragma once

#include "OleTypes.h"

#include <QMutex>
#include <QString>
#include <QStringList>
#include <map>
#include <optional>

// The emulated driver's payment processing by QR code. It reaches no network: its links lie under the
// reserved ".invalid" domain, so nobody can pay one for real; the customer's side is played by the
// emulator's property dialog, or by a test, through CustomerStep. Kept for every control, as the
// processing keeps its payments, and emptied with the computer.
class TKasvelProcessing
{
public:
    enum TStatus {
        New = 1,
        Created = 2,       // the processing took it
        InProgress = 3,    // the customer scanned the code and pays
        Paid = 4,
        Failed = 5,
        Cancelled = 6,
        PartlyRefunded = 7,
        Refunded = 8,
        Refunding = 9,
    };
    static bool IsFinal(int status);

    struct TPayment
    {
        QString ServerID;
        QString ClientID;
        QString Link;              // what the customer scans
        QString CashRegisterCode;  // the cash-register link it was made on; empty for a payment of its own
        Currency Sum;
        Currency Refunded;
        Currency RefundAsked;      // the refund under way
        int Status = New;
    };

    // What the processing answers: the payment as it is now, or the reason for a refusal.
    struct TAnswer
    {
        std::optional<TPayment> Payment;
        QString Response;
        bool Ok() const { return Payment.has_value(); }
    };

    TAnswer Create(Currency sum, const QString &cashRegisterCode = QString());
    TAnswer Status(const QString &serverID) const;
    TAnswer Cancel(const QString &serverID);
    TAnswer Refund(const QString &serverID, Currency sum);
    // A new cash-register link: a standing code the register shows, each payment made on it later.
    QString NewCashRegisterCode();
    bool KnowsCashRegisterCode(const QString &code) const;

    // The customer side moves every open payment one step: a new payment is taken, a taken one begins
    // to be paid, one being paid is paid, a refund under way is done. Returns how many moved.
    int CustomerStep();

    // The cash-register link the driver keeps in its settings (SaveParams); a new control starts with it.
    QString SavedCashRegisterCode() const;
    void SaveCashRegisterCode(const QString &code);

    void Clear();

private:
    static QString Response(const TPayment &payment, const QString &operation);
    static TAnswer Refusal(const QString &reason);

    mutable QMutex FLock;
    std::map<QString, TPayment> FPayments;  // by server id
    QStringList FCashRegisterCodes;
    QString FSavedCode;
    int FLastNumber = 0;
};
