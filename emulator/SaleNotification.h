#pragma once

#include "CommandContext.h"

// The tag that binds a marking code to its item.
inline constexpr int MarkingCodeTag = 2000;

// The marking codes sent for the items of the open receipt, in their order; none without a receipt.
QList<QByteArray> CodesInReceipt(TEmulatedRegister &device);

// How full the storage's area for notifications is, in percent.
int NotificationFillPercent(const TRegisterState &state);

// A notification of the sale `receipt` of the goods `codes`, its check sum in its third and fourth bytes.
QByteArray SaleNotificationData(const QString &fnSerial, const TArchivedDocument &receipt,
                                const QList<TCheckedCode> &codes);

// A receipt with marked goods closed: the storage keeps a notification of the sale for the marking
// server, and the check results of its codes are used up. Nothing for a receipt without such goods.
void StoreSaleNotification(TCommandContext &c, const TArchivedDocument &receipt);

// The notifications of `count` earlier sales of one marked item each, an hour apart up to `now`, appended
// with the next numbers: a storage that has sold marked goods before its notifications were passed on.
void SeedSaleNotifications(TRegisterState &state, int count, const QDateTime &now);
