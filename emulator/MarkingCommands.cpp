// Marking codes: the item code of format 1.05 sent for an item; a code of format 1.2 checked by the
// storage and the marking server, accepted or declined, and sent for its item; the notifications of
// marked goods sold, read out in blocks and confirmed once the marking server has them.
#include "BarcodeKinds.h"
#include "BinUtils.h"
#include "CodePage.h"
#include "DriverContext.h"
#include "Emulator.h"
#include "ResultCodes.h"
#include "SaleNotification.h"

#include <algorithm>

namespace {

namespace D = TarvinDispId;
using M = TTarvinMethod;
using TFault = TEmulatorScript::TNotificationFault;

constexpr char GroupSeparator = 29;
// The most a notification block carries.
constexpr int NotificationBlockSize = 64;

// The server's bits: the code checked, its check code right, the goods' status asked, the planned
// status right, the result made offline.
enum { ServerChecked = 0x01, ServerCodeRight = 0x02, StatusAsked = 0x04, StatusRight = 0x08, Offline = 0x10 };
// Why the storage refused the server's answer (KMServerErrorCode 32): its format.
constexpr int WrongAnswerFormat = 2;

QString HexPairs(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toHex().toUpper());
}

bool AllDigits(const QByteArray &text)
{
    return !text.isEmpty() && std::all_of(text.cbegin(), text.cend(), [](char ch) { return ch >= '0' && ch <= '9'; });
}

// The code the driver is given: BarcodeHex when it holds digits, else BarCode, a byte a character.
QByteArray CodeFromProperties(const TPropertyStore &props)
{
    const QString hex = props.Str(D::BarcodeHex).trimmed();
    return hex.isEmpty() ? StringToAnsi(props.Str(D::BarCode)) : HexToBytes(hex);
}

// What a code is, as the storage and the driver recognise it.
struct TRecognized
{
    int Type2 = 0;        // MarkingType2: 0 unknown, 1 short, 2 and 4 checked in the storage, 3 and 5 not
    int Type = 0;         // MarkingType: the driver's kind of code (17485 GS1 Data Matrix, ...)
    int TypeEx = 255;     // MarkingTypeEx of a Data Matrix code
    QByteArray Gtin;
    bool HasKeys = false; // the groups 91 and 92: what the storage checks the code with
};

TRecognized Recognize(const QByteArray &code)
{
    TRecognized found;
    if (AllDigits(code) && (code.size() == 8 || code.size() == 13 || code.size() == 14)) {
        found.Type2 = 1;
        found.Type = code.size() == 8 ? 17672 : code.size() == 13 ? 17677 : 18702;
        found.Gtin = code;
        return found;
    }
    const QList<QByteArray> groups = code.split(GroupSeparator);
    const QByteArray &head = groups.first();
    if (!head.startsWith("01") || head.size() < 18 || !AllDigits(head.mid(2, 14)) || head.mid(16, 2) != "21")
        return found;
    found.Type = 17485;
    found.Gtin = head.mid(2, 14);
    QByteArray key;
    QByteArray crypto;
    QByteArray tail;
    for (const QByteArray &group : groups.mid(1)) {
        if (group.startsWith("91"))
            key = group.mid(2);
        else if (group.startsWith("92"))
            crypto = group.mid(2);
        else if (group.startsWith("93"))
            tail = group.mid(2);
    }
    found.HasKeys = !key.isEmpty() && !crypto.isEmpty();
    if (found.HasKeys && crypto.size() == 88)
        found = {2, found.Type, 0, found.Gtin, true};
    else if (found.HasKeys && crypto.size() == 44)
        found = {4, found.Type, 3, found.Gtin, true};
    else if (!found.HasKeys && crypto.size() == 44)
        found = {3, found.Type, 3, found.Gtin, false};
    else if (tail.size() == 4)
        found = {5, found.Type, 2, found.Gtin, false};
    return found;
}

// The storage's own check: with the groups 91 and 92 it checks the code itself (here: its GTIN's
// check digit); other codes it cannot check.
void CheckLocally(const TRecognized &code, TCheckedCode &checked)
{
    checked.MarkingType2 = code.Type2;
    const bool checkable = code.Type2 == 2 || code.Type2 == 4;
    checked.LocalResult = checkable ? 0x01 | (CheckDigitRight(code.Gtin) ? 0x02 : 0) : 0;
    checked.LocalError = checkable ? 0 : code.Type == 17485 && !code.HasKeys ? 3 : 1;
}

// The marking server's answer as a test scripts it; the server answers and finds the code right,
// unless its check digit is wrong.
void AskServer(const TRecognized &code, TCheckedCode &checked)
{
    checked.ServerError = Emulator().Script().TakeMarkingServerAnswer().value_or(0);
    if (checked.ServerError == 0)
        checked.ServerStatus =
            ServerChecked | StatusAsked | StatusRight | (code.Gtin.isEmpty() || CheckDigitRight(code.Gtin) ? ServerCodeRight : 0);
    else if (checked.ServerError == 32)
        checked.ServerStatus = WrongAnswerFormat;
    else
        checked.ServerStatus = 0;
}

// The result the storage keeps for an accepted code: the server's, or without one the storage's own,
// marked offline when the server was not asked.
int SavedStatus(const TCheckedCode &checked)
{
    if (checked.ServerError == 0)
        return checked.ServerStatus;
    const int local = (checked.LocalResult & 0x01 ? ServerChecked : 0) | (checked.LocalResult & 0x02 ? ServerCodeRight : 0);
    return checked.ServerError == -1 ? local | Offline : local;
}

void ShowCheck(TCommandContext &c, const TCheckedCode &checked)
{
    c.Props.SetValue(D::CheckItemLocalResult, checked.LocalResult);
    c.Props.SetValue(D::CheckItemLocalError, checked.LocalError);
    c.Props.SetValue(D::MarkingType2, checked.MarkingType2);
    c.Props.SetValue(D::KMServerErrorCode, checked.ServerError);
    c.Props.SetValue(D::KMServerCheckingStatus, checked.ServerStatus);
}

// The top-level tags of TLV bytes by number; nothing when the bytes are no TLV.
std::optional<QList<int>> TagNumbers(const QByteArray &tlv)
{
    QList<int> numbers;
    qsizetype at = 0;
    while (at + 4 <= tlv.size()) {
        const int length = int(BinToInt(tlv, int(at) + 3, 2));
        numbers.append(int(BinToInt(tlv, int(at) + 1, 2)));
        at += 4 + length;
    }
    return at == tlv.size() ? std::optional(numbers) : std::nullopt;
}

// Measured goods (planned status 2 or 4) are checked with their measure (2108) and quantity (1023).
bool QuantityGiven(TCommandContext &c, int itemStatus)
{
    if (itemStatus != 2 && itemStatus != 4)
        return true;
    const std::optional<QList<int>> tags = TagNumbers(HexToBytes(c.Props.Str(D::TLVDataHex)));
    return tags && tags->contains(2108) && tags->contains(1023);
}

int FNCheckItemBarcode(TCommandContext &c)
{
    if (!StorageIsFiscal(c))
        return ResultCode::WrongFiscalState;
    TCheckedCode checked;
    checked.Code = CodeFromProperties(c.Props);
    checked.ItemStatus = c.Props.Int(D::ItemStatus);
    if (checked.Code.isEmpty() || checked.ItemStatus < 1 || checked.ItemStatus > 6
        || !QuantityGiven(c, checked.ItemStatus))
        return ResultCode::BadCommandParameters;
    const TRecognized code = Recognize(checked.Code);
    CheckLocally(code, checked);
    AskServer(code, checked);
    // A new check replaces a result not yet accepted or declined.
    c.Register.Marking().Pending = checked;
    ShowCheck(c, checked);
    if (checked.ServerError == 0) {
        TFiscalTag answer;
        answer.Number = 2106;
        answer.Type = TFiscalTag::Byte;
        answer.Value = checked.ServerStatus;
        c.Props.SetValue(D::TLVDataHex, HexPairs(answer.ToTLV()));
    }
    c.Request = checked.Code;
    return 0;
}

// The code checked last, accepted for the receipt or declined; a code must have been checked.
template <bool Accept> int DecideOnCode(TCommandContext &c)
{
    TMarkingSession &marking = c.Register.Marking();
    if (!marking.Pending)
        return ResultCode::WrongFiscalState;
    c.Props.SetValue(D::KMServerCheckingStatus, SavedStatus(*marking.Pending));
    if (Accept)
        marking.Accepted.append(*marking.Pending);
    marking.Pending.reset();
    return 0;
}

// The accepted result of the code sent: the same code, or under the OSU sign the GTIN of one.
QList<TCheckedCode>::iterator AcceptedFor(TCommandContext &c, const QByteArray &code)
{
    QList<TCheckedCode> &accepted = c.Register.Marking().Accepted;
    const bool byGtin = c.Props.Bool(D::MCOSUSign);
    return std::find_if(accepted.begin(), accepted.end(), [&](const TCheckedCode &checked) {
        return checked.Code == code || (byGtin && Recognize(checked.Code).Gtin == code);
    });
}

// A code with its accepted result, bound to the current item of the open receipt.
int FNSendItemBarcode(TCommandContext &c)
{
    if (!c.Register.Receipt().Open)
        return ResultCode::NotInThisMode;
    const auto checked = AcceptedFor(c, CodeFromProperties(c.Props));
    if (checked == c.Register.Marking().Accepted.end())
        return ResultCode::WrongFiscalState;
    TFiscalTag tag;
    tag.Number = MarkingCodeTag;
    tag.Type = TFiscalTag::Structure;
    tag.Raw = checked->Code;
    if (!c.Register.Document().AddItemTag(tag))
        return ResultCode::WrongFiscalState;
    const TRecognized code = Recognize(checked->Code);
    c.Props.SetValue(D::MarkingType, code.Type);
    c.Props.SetValue(D::MarkingTypeEx, code.TypeEx);
    ShowCheck(c, *checked);
    c.Request = tag.ToTLV();
    return 0;
}

QByteArray BigEndian(qint64 value, int count)
{
    QByteArray bytes = IntToBin(value, count);
    std::reverse(bytes.begin(), bytes.end());
    return bytes;
}

// The item code of format 1.05 (tag 1162): the kind of code in two bytes, then for the codes of
// GTIN digits the number in six, a Data Matrix code's serial after its GTIN, any other code as it is.
std::optional<QByteArray> ItemCode(TCommandContext &c)
{
    static constexpr int digitKinds[][2] = {{17672, 8}, {17677, 13}, {18702, 14}};
    static constexpr int otherKinds[] = {0, 21062, 50452, 50462};
    const int kind = c.Props.Int(D::MarkingType);
    QByteArray payload;
    if (kind == 17485) {
        const QByteArray gtin = c.Props.Str(D::GTIN).trimmed().toLatin1();
        const QByteArray serial = StringToAnsi(c.Props.Str(D::SerialNumber));
        if (!AllDigits(gtin) || gtin.size() > 14 || serial.isEmpty())
            return std::nullopt;
        payload = BigEndian(gtin.toLongLong(), 6) + serial;
    } else if (const auto *digits = std::find_if(std::begin(digitKinds), std::end(digitKinds),
                                                 [kind](const int(&k)[2]) { return k[0] == kind; });
               digits != std::end(digitKinds)) {
        const QByteArray code = CodeFromProperties(c.Props);
        if (!AllDigits(code) || code.size() != (*digits)[1])
            return std::nullopt;
        payload = BigEndian(code.toLongLong(), 6);
    } else if (std::find(std::begin(otherKinds), std::end(otherKinds), kind) != std::end(otherKinds)) {
        payload = CodeFromProperties(c.Props);
    }
    if (payload.isEmpty() || payload.size() > 30)
        return std::nullopt;
    return BigEndian(kind, 2) + payload;
}

int FNSendItemCodeData(TCommandContext &c)
{
    if (!c.Register.Receipt().Open)
        return ResultCode::NotInThisMode;
    const std::optional<QByteArray> code = ItemCode(c);
    if (!code)
        return ResultCode::BadCommandParameters;
    TFiscalTag tag;
    tag.Number = 1162;
    tag.Type = TFiscalTag::Structure;
    tag.Raw = *code;
    if (!c.Register.Document().AddItemTag(tag))
        return ResultCode::WrongFiscalState;
    c.Request = tag.ToTLV();
    return 0;
}

int FNMarkingClearBuffer(TCommandContext &c)
{
    c.Register.Marking().Pending.reset();
    c.Register.Marking().Accepted.clear();
    return 0;
}

// The stage of the code checked last: none on check, sent to the storage only (the server not asked),
// its request to the server made (no answer in time), the server's answer come.
int CheckStage(const TMarkingSession &marking)
{
    if (!marking.Pending)
        return 1;
    return marking.Pending->ServerError == -1 ? 2 : marking.Pending->ServerError == 255 ? 3 : 4;
}

// What the marking commands may do now: check a code, accept or decline it, send an accepted one,
// clear the results.
enum { MayCheck = 0x01, MayDecide = 0x02, MaySend = 0x04, MayClear = 0x08 };

int FNGetMarkingCodeWorkStatus(TCommandContext &c)
{
    const TMarkingSession &marking = c.Register.Marking();
    const TRegisterState &state = c.Register.State();
    const int inReceipt = int(CodesInReceipt(c.Register).size());
    const int fill = NotificationFillPercent(state);
    int flags = StorageIsFiscal(c) ? MayCheck : 0;
    if (marking.Pending)
        flags |= MayDecide | MayClear;
    if (!marking.Accepted.isEmpty())
        flags |= (c.Register.Receipt().Open ? MaySend : 0) | MayClear;
    c.Props.SetValue(D::MCCheckStatus, CheckStage(marking));
    c.Props.SetValue(D::MCNotificationStatus, inReceipt > 0 ? 1 : 0);
    c.Props.SetValue(D::MCCommandFlags, flags);
    c.Props.SetValue(D::MCCheckResultSavedCount, int(marking.Accepted.size()));
    c.Props.SetValue(D::MCRealizationCount, inReceipt);
    c.Props.SetValue(D::MCStorageSize, fill < 50 ? 0 : fill < 80 ? 1 : fill < 90 ? 2 : 3);
    c.Props.SetValue(D::MessageCount, int(state.Notifications.size()));
    return 0;
}

// The exchange with the marking server: no reading, a notification being read, or one read whole
// waiting for its ticket; the first notification held and its time.
int FNGetKMServerExchangeStatus(TCommandContext &c)
{
    const TRegisterState &state = c.Register.State();
    const std::optional<TNotificationRead> &reading = c.Register.Marking().Reading;
    const bool any = !state.Notifications.isEmpty();
    const TMarkingNotification first = any ? state.Notifications.first() : TMarkingNotification{};
    int messageState = 0;
    if (reading && any)
        messageState = reading->Number > first.Number ? 2 : 1;
    c.Props.SetValue(D::MessageState, messageState);
    c.Props.SetValue(D::MessageCount, int(state.Notifications.size()));
    c.Props.SetValue(D::MessageNumber, first.Number);
    c.Props.SetValue(D::Date, any ? TDateTime::FromDate(first.DateTime.date()) : TDateTime{});
    c.Props.SetValue(D::Time, any ? TDateTime::FromTime(first.DateTime.time()) : TDateTime{});
    c.Props.SetValue(D::FreeMemorySize, NotificationFillPercent(state));
    return 0;
}

int FNBeginReadNotifications(TCommandContext &c)
{
    const TRegisterState &state = c.Register.State();
    const bool any = !state.Notifications.isEmpty();
    c.Props.SetValue(D::NotificationCount, int(state.Notifications.size()));
    c.Props.SetValue(D::NotificationNumber, any ? state.Notifications.first().Number : 0);
    c.Props.SetValue(D::NotificationSize, any ? int(state.Notifications.first().Data.size()) : 0);
    c.Register.Marking().Reading = TNotificationRead{any ? state.Notifications.first().Number : state.LastNotificationNumber + 1, 0};
    return 0;
}

// The block as a scripted fault spoils it; `offset` may move past the notification's start.
QByteArray Block(const QByteArray &data, int &offset, std::optional<TFault> fault)
{
    if (fault == TFault::NonZeroFirstOffset && offset == 0)
        offset = qMin(NotificationBlockSize, int(data.size()) - 1);
    if (fault == TFault::EmptyBlock)
        return {};
    if (fault == TFault::OverlongBlock)
        return data.mid(offset) + QByteArray(4, '\0');
    QByteArray block = data.mid(offset, NotificationBlockSize);
    if (fault == TFault::BadCheckSum)
        for (const int at : {2, 3})
            if (at >= offset && at < offset + block.size())
                block[at - offset] = char(~block[at - offset]);
    return block;
}

// The next block of the notification being read, then of the ones after it; 8 past the last.
int FNReadNotificationBlock(TCommandContext &c)
{
    std::optional<TNotificationRead> &reading = c.Register.Marking().Reading;
    if (!reading)
        return ResultCode::WrongFiscalState;
    const QList<TMarkingNotification> &held = c.Register.State().Notifications;
    // One confirmed meanwhile is gone: the read goes on with the next held.
    const auto next = std::find_if(held.cbegin(), held.cend(),
                                   [&](const TMarkingNotification &n) { return n.Number >= reading->Number; });
    if (next == held.cend())
        return ResultCode::NoData;
    if (next->Number != reading->Number)
        *reading = TNotificationRead{next->Number, 0};
    const int size = int(next->Data.size());
    int offset = reading->Offset;
    const QByteArray block = Block(next->Data, offset, Emulator().Script().TakeNotificationFault());
    const int end = offset + qMin(int(block.size()), size - offset);
    *reading = end >= size ? TNotificationRead{next->Number + 1, 0} : TNotificationRead{next->Number, end};
    c.Props.SetValue(D::NotificationNumber, next->Number);
    c.Props.SetValue(D::NotificationSize, size);
    c.Props.SetValue(D::DataOffset, offset);
    c.Props.SetValue(D::DataBlock, AnsiToString(block));
    c.Answer = block;
    return 0;
}

// The marking server's ticket for a notification passed on: the storage lets it go once its number
// and check sum are its own.
int FNConfirmNotificationRead(TCommandContext &c)
{
    QList<TMarkingNotification> &held = c.Register.State().Notifications;
    const int number = c.Props.Int(D::NotificationNumber);
    const auto found = std::find_if(held.begin(), held.end(), [&](const TMarkingNotification &n) { return n.Number == number; });
    if (found == held.end())
        return ResultCode::NoData;
    if (c.Props.Int(D::CheckSum) != NotificationCRC(found->Data))
        return ResultCode::BadCommandParameters;
    held.erase(found);
    c.Changed = true;
    return 0;
}

// The TLV of a tag as the driver would send it, in TLVDataHex; for a structure, the one being built.
int GetTagAsTLV(TDriverContext &c)
{
    TFiscalTag tag;
    if (c.Props.Int(D::TagType) == TFiscalTag::Structure) {
        if (!c.Memory.Structure || c.Memory.Structure->Number != c.Props.Int(D::TagNumber))
            return ResultCode::BadCommandParameters;
        tag = *c.Memory.Structure;
    } else if (const int code = TagFromProperties(c.Props, tag)) {
        return code;
    }
    c.Props.SetValue(D::TLVDataHex, HexPairs(tag.ToTLV()));
    return 0;
}

} // namespace

void AddMarkingCommands(TCommandTable &table)
{
    const std::pair<M, TCommandHandler> handlers[] = {
        {M::FNSendItemCodeData, StorageOnly<FNSendItemCodeData>},
        {M::FNCheckItemBarcode, StorageOnly<FNCheckItemBarcode>},
        {M::FNAcceptMakringCode, StorageOnly<DecideOnCode<true>>},
        {M::FNDeclineMarkingCode, StorageOnly<DecideOnCode<false>>},
        {M::FNSendItemBarcode, StorageOnly<FNSendItemBarcode>},
        {M::FNMarkingClearBuffer, StorageOnly<FNMarkingClearBuffer>},
        {M::FNGetMarkingCodeWorkStatus, StorageOnly<FNGetMarkingCodeWorkStatus>},
        {M::FNGetKMServerExchangeStatus, StorageOnly<FNGetKMServerExchangeStatus>},
        {M::FNBeginReadNotifications, StorageOnly<FNBeginReadNotifications>},
        {M::FNReadNotificationBlock, StorageOnly<FNReadNotificationBlock>},
        {M::FNConfirmNotificationRead, StorageOnly<FNConfirmNotificationRead>},
    };
    for (const auto &[method, handler] : handlers)
        table[int(method)] = handler;
}

void AddMarkingDriverCommands(TDriverTable &table)
{
    table[int(M::GetTagAsTLV)] = GetTagAsTLV;
}
