#include "SaleNotification.h"

#include "BinUtils.h"

#include <algorithm>

namespace {

// The room the storage keeps for notifications until the marking server's tickets free it.
constexpr int NotificationArea = 64 * 1024;

TFiscalTag Tag(int number, TFiscalTag::TType type, const OleVariant &value)
{
    TFiscalTag tag;
    tag.Number = number;
    tag.Type = type;
    tag.Value = value;
    return tag;
}

// One sold code: the code itself, the status planned at its check and what the server found.
TFiscalTag SoldCodeTag(const TCheckedCode &checked)
{
    TFiscalTag code;
    code.Number = MarkingCodeTag;
    code.Type = TFiscalTag::Structure;
    code.Raw = checked.Code;
    TFiscalTag sold;
    sold.Number = 2007;
    sold.Type = TFiscalTag::Structure;
    sold.Members = {code, Tag(2003, TFiscalTag::Byte, checked.ItemStatus),
                    Tag(2106, TFiscalTag::Byte, checked.ServerError == 0 ? checked.ServerStatus : 0)};
    return sold;
}

} // namespace

QList<QByteArray> CodesInReceipt(TEmulatedRegister &device)
{
    QList<QByteArray> codes;
    if (!device.Receipt().Open)
        return codes;
    for (const QList<TFiscalTag> &item : device.Document().ItemTags())
        for (const TFiscalTag &tag : item)
            if (tag.Number == MarkingCodeTag)
                codes.append(tag.Raw);
    return codes;
}

int NotificationFillPercent(const TRegisterState &state)
{
    qint64 used = 0;
    for (const TMarkingNotification &notification : state.Notifications)
        used += notification.Data.size();
    return int(std::min<qint64>(100, used * 100 / NotificationArea));
}

QByteArray SaleNotificationData(const QString &fnSerial, const TArchivedDocument &receipt,
                                const QList<TCheckedCode> &codes)
{
    QByteArray body = Tag(1041, TFiscalTag::String, fnSerial).ToTLV()
                      + Tag(1040, TFiscalTag::UInt32, receipt.Number).ToTLV()
                      + Tag(1012, TFiscalTag::UnixTime, TDateTime::FromDateTime(receipt.DateTime)).ToTLV()
                      + Tag(1054, TFiscalTag::Byte, receipt.CheckType).ToTLV();
    for (const TCheckedCode &checked : codes)
        body += SoldCodeTag(checked).ToTLV();
    // The body's length, then the check sum over the length and the body.
    QByteArray data = IntToBin(body.size(), 2) + QByteArray(2, '\0') + body;
    data.replace(2, 2, IntToBin(NotificationCRC(data), 2));
    return data;
}

void StoreSaleNotification(TCommandContext &c, const TArchivedDocument &receipt)
{
    const QList<QByteArray> codes = CodesInReceipt(c.Register);
    if (codes.isEmpty())
        return;
    TRegisterState &state = c.Register.State();
    QList<TCheckedCode> &accepted = c.Register.Marking().Accepted;
    QList<TCheckedCode> sold;
    for (const QByteArray &code : codes) {
        // A code is sent only with its accepted result (FNSendItemBarcode), which the sale uses up.
        const auto found = std::find_if(accepted.begin(), accepted.end(),
                                        [&](const TCheckedCode &checked) { return checked.Code == code; });
        TCheckedCode checked;
        checked.Code = code;
        if (found != accepted.end()) {
            checked = *found;
            accepted.erase(found);
        }
        sold.append(checked);
    }
    state.Notifications.append({++state.LastNotificationNumber, receipt.DateTime, SaleNotificationData(state.FNSerial, receipt, sold)});
    c.Changed = true;
}

void SeedSaleNotifications(TRegisterState &state, int count, const QDateTime &now)
{
    for (int sale = 1; sale <= count; ++sale) {
        TArchivedDocument receipt;
        receipt.Number = sale;
        receipt.CheckType = 1;
        receipt.DateTime = now.addSecs((sale - count - 1) * 3600);
        // One piece of milk a receipt, each its own serial, the server's check passed.
        TCheckedCode checked;
        checked.Code = QByteArrayLiteral("0104600439931256215Kb3o") + QByteArray::number(sale)
                       + QByteArrayLiteral("\x1D" "91EE06\x1D" "92YWCXbmK6SN8vvwoxZFk7WAY8WoJNMGGr6Cgtiuja04c=");
        checked.ItemStatus = 1;
        checked.ServerError = 0;
        checked.ServerStatus = 0x0F;  // checked, code right, status asked and right
        state.Notifications.append(
            {++state.LastNotificationNumber, receipt.DateTime, SaleNotificationData(state.FNSerial, receipt, {checked})});
    }
}
