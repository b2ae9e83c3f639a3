#include "PropertyStore.h"

#include <QtGlobal>

namespace {

OleVariant::VarType VarTypeOf(TPropertyKind kind)
{
    switch (kind) {
    case TPropertyKind::Integer:
    case TPropertyKind::TOleEnum: return OleVariant::VarType::Integer;
    case TPropertyKind::WideString: return OleVariant::VarType::WideString;
    case TPropertyKind::WordBool: return OleVariant::VarType::WordBool;
    case TPropertyKind::Currency: return OleVariant::VarType::Currency;
    case TPropertyKind::Double: return OleVariant::VarType::Double;
    case TPropertyKind::TDateTime: return OleVariant::VarType::Date;
    case TPropertyKind::OleVariant: return OleVariant::VarType::Empty;
    }
    return OleVariant::VarType::Empty;
}

// Values a freshly created driver control starts with, besides each kind's zero. The driver's version
// is the emulator's (TEmulator::SetDriverVersion).
struct TDefault
{
    TDispId Id;
    OleVariant Value;
};

const TDefault Defaults[] = {
    {TarvinDispId::BaudRate, 6},  // 115200 bit/s
    {TarvinDispId::ComNumber, 1},
    {TarvinDispId::Password, 30},
    {TarvinDispId::SysAdminPassword, 30},
    {TarvinDispId::Timeout, 100},  // ms
    {TarvinDispId::TCPPort, 7778},
    {TarvinDispId::IPAddress, QStringLiteral("127.0.0.1")},
    {TarvinDispId::UseIPAddress, true},
    {TarvinDispId::ConnectionTimeout, 10000},
    {TarvinDispId::TCPConnectionTimeout, 5000},
    {TarvinDispId::MaxCommandSendCount, 3},
    {TarvinDispId::MaxAnswerReadCount, 3},
    {TarvinDispId::SearchTimeout, 1000},
    {TarvinDispId::ResultCodeDescription, QStringLiteral("Ошибок нет")},
    {TarvinDispId::UseReceiptRibbon, true},  // a string print goes onto the receipt ribbon unless told otherwise
};

} // namespace

TOleStatus CoerceToKind(TPropertyKind kind, const OleVariant &value, OleVariant &out)
{
    if (kind == TPropertyKind::OleVariant) {
        out = value;
        return {};
    }
    return value.ChangeType(VarTypeOf(kind), out);
}

TPropertyStore::TPropertyStore()
{
    FValues.reserve(TarvinTable::PropertyCount);
    for (const TPropertyInfo &info : TarvinTable::Properties) {
        OleVariant zero;
        CoerceToKind(info.Kind, OleVariant(), zero);
        FValues.push_back(zero);
    }
    FWritten.assign(FValues.size(), 0);
    for (const TDefault &entry : Defaults)
        SetValue(entry.Id, entry.Value);
}

int TPropertyStore::Index(TDispId id)
{
    const int index = TarvinTable::PropertyIndex(id);
    Q_ASSERT_X(index >= 0, "TPropertyStore", "a DISPID the control does not have");
    return index;
}

TOleStatus TPropertyStore::SetValue(TDispId id, const OleVariant &value)
{
    const int index = Index(id);
    // A property last written before the innermost mark is written first since it.
    if (!FMarks.empty() && FWritten[index] <= FMarks.back().Writes)
        FJournal.push_back({index, FValues[index], FWritten[index]});
    FWritten[index] = ++FWrites;
    return CoerceToKind(TarvinTable::Properties[index].Kind, value, FValues[index]);
}

bool TPropertyStore::WrittenAfter(TDispId id, TDispId other) const
{
    return FWritten[Index(id)] > FWritten[Index(other)];
}

void TPropertyStore::Mark()
{
    FMarks.push_back({FJournal.size(), FWrites});
}

void TPropertyStore::Undo()
{
    const TMark mark = FMarks.back();
    FMarks.pop_back();
    // Latest first, so a property an outer mark's writes changed too ends as it was at this mark.
    for (size_t i = FJournal.size(); i > mark.Journal; --i) {
        TReplaced &replaced = FJournal[i - 1];
        FValues[replaced.Index] = std::move(replaced.Value);
        FWritten[replaced.Index] = replaced.Written;
    }
    FJournal.resize(mark.Journal);
    FWrites = mark.Writes;
}

void TPropertyStore::Keep()
{
    FMarks.pop_back();
    // An outer mark still needs what this one kept: its writes are the outer call's too.
    if (FMarks.empty())
        FJournal.clear();
}

qint32 TPropertyStore::Int(TDispId id) const
{
    qint32 value = 0;
    Value(id).ToInteger(value);
    return value;
}

QString TPropertyStore::Str(TDispId id) const
{
    QString value;
    Value(id).ToWideString(value);
    return value;
}

bool TPropertyStore::Bool(TDispId id) const
{
    bool value = false;
    Value(id).ToWordBool(value);
    return value;
}
