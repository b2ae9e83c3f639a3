// Fiscal tags: single tags to the open document or its last item, structured tags built member by
// member in the driver before they are sent, and blocks of TLV sent as bytes.
#include "CodePage.h"
#include "CommandContext.h"
#include "ResultCodes.h"
#include "TagDictionary.h"

namespace D = TarvinDispId;

namespace {

// TagValueBin, one character per byte; with `counted`, only when it holds as many bytes as
// TagValueLength says.
std::optional<QByteArray> BinValue(const TPropertyStore &props, bool counted)
{
    const QByteArray bytes = StringToAnsi(props.Str(D::TagValueBin));
    if (counted && bytes.size() != props.Int(D::TagValueLength))
        return std::nullopt;
    return bytes;
}

} // namespace

int TagFromProperties(const TPropertyStore &props, TFiscalTag &tag)
{
    tag.Number = props.Int(D::TagNumber);
    tag.Type = props.Int(D::TagType);
    std::optional<QByteArray> bytes;
    switch (tag.Type) {
    case TFiscalTag::Byte:
    case TFiscalTag::UInt16:
    case TFiscalTag::UInt32: tag.Value = props.Value(D::TagValueInt); break;
    case TFiscalTag::Vln:
        // A VLN comes as digits or as bytes, whichever was set last.
        if (!props.WrittenAfter(D::TagValueBin, D::TagValueVLN)) {
            tag.Value = props.Value(D::TagValueVLN);
            break;
        }
        [[fallthrough]];
    case TFiscalTag::BitField:
        bytes = BinValue(props, true);
        if (!bytes || bytes->isEmpty())
            return ResultCode::BadCommandParameters;
        tag.Raw = *bytes;
        break;
    case TFiscalTag::UnixTime: tag.Value = props.Value(D::TagValueDateTime); break;
    case TFiscalTag::String: tag.Value = props.Value(D::TagValueStr); break;
    case TFiscalTag::Structure:
    case TFiscalTag::ByteArray: tag.Raw = *BinValue(props, false); break;
    case TFiscalTag::Fvln: tag.Value = props.Value(D::TagValueFVLND); break;
    default: return ResultCode::BadCommandParameters;
    }
    QByteArray value;
    return tag.Encode(value) ? 0 : ResultCode::BadCommandParameters;
}

namespace {

// The tag the properties describe, as the storage is sent it.
int TagFromProperties(TCommandContext &c, TFiscalTag &tag)
{
    if (const int code = ::TagFromProperties(c.Props, tag))
        return code;
    c.Request = tag.ToTLV();
    return 0;
}

int SendTag(TCommandContext &c)
{
    TFiscalTag tag;
    if (const int code = TagFromProperties(c, tag))
        return code;
    if (!c.Register.Document().IsOpen())
        return ResultCode::WrongFiscalState;
    c.Register.Document().AddTag(tag);
    return 0;
}

int SendTagOperation(TCommandContext &c)
{
    TFiscalTag tag;
    if (const int code = TagFromProperties(c, tag))
        return code;
    if (!c.Register.Document().IsOpen() || !c.Register.Document().AddItemTag(tag))
        return ResultCode::WrongFiscalState;
    return 0;
}

int BeginSTLVTag(TCommandContext &c)
{
    TFiscalTag structure;
    structure.Number = c.Props.Int(D::TagNumber);
    structure.Type = TFiscalTag::Structure;
    c.Memory.Structure = structure;
    return 0;
}

int AddTag(TCommandContext &c)
{
    if (!c.Memory.Structure)
        return ResultCode::BadCommandParameters;
    TFiscalTag tag;
    if (const int code = TagFromProperties(c, tag))
        return code;
    c.Memory.Structure->Members.append(tag);
    return 0;
}

// The structure begun for this tag number, or nothing.
std::optional<TFiscalTag> TakeStructure(TCommandContext &c)
{
    if (!c.Memory.Structure || c.Memory.Structure->Number != c.Props.Int(D::TagNumber))
        return std::nullopt;
    TFiscalTag structure = *c.Memory.Structure;
    c.Request = structure.ToTLV();
    return structure;
}

int SendSTLVTag(TCommandContext &c)
{
    const std::optional<TFiscalTag> structure = TakeStructure(c);
    if (!structure)
        return ResultCode::BadCommandParameters;
    if (!c.Register.Document().IsOpen())
        return ResultCode::WrongFiscalState;
    c.Register.Document().AddTag(*structure);
    c.Memory.Structure.reset();
    return 0;
}

int SendSTLVTagOperation(TCommandContext &c)
{
    const std::optional<TFiscalTag> structure = TakeStructure(c);
    if (!structure)
        return ResultCode::BadCommandParameters;
    if (!c.Register.Document().IsOpen() || !c.Register.Document().AddItemTag(*structure))
        return ResultCode::WrongFiscalState;
    c.Memory.Structure.reset();
    return 0;
}

// The buyer's and the sender's contacts and the user's own attribute: tags of the open document.
int SendDocumentTag(TCommandContext &c, const TFiscalTag &tag)
{
    if (!c.Register.Document().IsOpen())
        return ResultCode::WrongFiscalState;
    c.Request = tag.ToTLV();
    c.Register.Document().AddTag(tag);
    return 0;
}

TFiscalTag StringTag(int number, const QString &text)
{
    TFiscalTag tag;
    tag.Number = number;
    tag.Type = TFiscalTag::String;
    tag.Value = text;
    return tag;
}

int SendCustomerEmail(TCommandContext &c)
{
    return SendDocumentTag(c, StringTag(1008, c.Props.Str(D::CustomerEmail)));
}

int SendSenderEmail(TCommandContext &c)
{
    return SendDocumentTag(c, StringTag(1117, c.Props.Str(D::EmailAddress)));
}

int SendUserAttribute(TCommandContext &c)
{
    TFiscalTag attribute;
    attribute.Number = 1084;
    attribute.Type = TFiscalTag::Structure;
    attribute.Members = {StringTag(1085, c.Props.Str(D::UserAttributeName)),
                         StringTag(1086, c.Props.Str(D::UserAttributeValue))};
    return SendDocumentTag(c, attribute);
}

// The blocks of TLVData (its bytes one character each, as the reads of a document give them), each
// kept whole as the storage got it. Nothing when the data is empty or a block's length does not
// match its header.
std::optional<QList<TFiscalTag>> TLVBlocks(TCommandContext &c)
{
    const QByteArray bytes = StringToAnsi(c.Props.Str(D::TLVData));
    QList<TFiscalTag> blocks;
    qsizetype at = 0;
    while (at + 4 <= bytes.size()) {
        const int length = int(quint8(bytes[at + 2])) | int(quint8(bytes[at + 3])) << 8;
        if (at + 4 + length > bytes.size())
            return std::nullopt;
        TFiscalTag block;
        block.Number = int(quint8(bytes[at])) | int(quint8(bytes[at + 1])) << 8;
        block.Type = TFiscalTag::Structure;
        block.Raw = bytes.mid(at + 4, length);
        blocks.append(block);
        at += 4 + length;
    }
    if (blocks.isEmpty() || at != bytes.size())
        return std::nullopt;
    c.Request = bytes;
    return blocks;
}

// Raw blocks go to an open receipt only, the document or its last item.
template <bool ToItem> int SendTLV(TCommandContext &c)
{
    TFiscalDocument &document = c.Register.Document();
    if (!c.Register.Receipt().Open || !document.IsOpen() || (ToItem && document.ItemCount() == 0))
        return ResultCode::WrongFiscalState;
    const std::optional<QList<TFiscalTag>> blocks = TLVBlocks(c);
    if (!blocks)
        return ResultCode::BadParameters;
    for (const TFiscalTag &block : *blocks) {
        if constexpr (ToItem)
            document.AddItemTag(block);
        else
            document.AddTag(block);
    }
    return 0;
}

// The storage's word on a tag number: type, greatest length and name; a number it does not know is
// refused.
int GetTagDescription(TCommandContext &c)
{
    const int number = c.Props.Int(D::TagNumber);
    c.Request = QByteArray(1, char(number & 0xFF)) + char((number >> 8) & 0xFF);
    const TTagDescription *description = FindTagDescription(number);
    if (!description)
        return ResultCode::BadCommandParameters;
    c.Props.SetValue(D::TagType, description->Type);
    c.Props.SetValue(D::TagValueLength, description->Length);
    const QString text = QString::fromUtf8(description->Text);
    c.Props.SetValue(D::TagDescription, text);
    c.Answer = QByteArray(1, char(description->Type)) + char(description->Length & 0xFF)
               + char(description->Length >> 8) + ToCodePage866(text);
    return 0;
}

} // namespace

void AddTagCommands(TCommandTable &table)
{
    table[int(TTarvinMethod::FNSendTag)] = SendTag;
    table[int(TTarvinMethod::FNSendTagOperation)] = SendTagOperation;
    table[int(TTarvinMethod::FNBeginSTLVTag)] = BeginSTLVTag;
    table[int(TTarvinMethod::FNAddTag)] = AddTag;
    table[int(TTarvinMethod::FNSendTLV)] = SendTLV<false>;
    table[int(TTarvinMethod::FNSendTLVOperation)] = SendTLV<true>;
    table[int(TTarvinMethod::FNSendSTLVTag)] = SendSTLVTag;
    table[int(TTarvinMethod::FNSendSTLVTagOperation)] = SendSTLVTagOperation;
    table[int(TTarvinMethod::FNSendCustomerEmail)] = SendCustomerEmail;
    table[int(TTarvinMethod::FNSendSenderEmail)] = SendSenderEmail;
    table[int(TTarvinMethod::FNSendUserAttribute)] = SendUserAttribute;
    table[int(TTarvinMethod::FNGetTagDescription)] = GetTagDescription;
}
