// The ware base: entries kept by code, and the sums legacy sales by code moved (ReceiptCommands.cpp).
#include "CommandContext.h"
#include "ResultCodes.h"

namespace {

namespace D = TarvinDispId;

constexpr TDispId TaxIds[] = {D::Tax1, D::Tax2, D::Tax3, D::Tax4};

bool IsWareCode(int code)
{
    return code >= TWare::FirstCode && code <= TWare::LastCode;
}

// The entry of the code given; nullptr for a code the base has none of.
TWare *FindWare(TCommandContext &c)
{
    const auto found = c.Register.State().Wares.find(c.Props.Int(D::WareCode));
    return found == c.Register.State().Wares.end() ? nullptr : &*found;
}

int ReadWare(TCommandContext &c)
{
    const TWare *ware = FindWare(c);
    if (!ware)
        return ResultCode::BadParameters;
    c.Props.SetValue(D::Department, ware->Department);
    c.Props.SetValue(D::Price, ware->Price);
    c.Props.SetValue(D::StringForPrinting, ware->Text);
    for (std::size_t i = 0; i < std::size(TaxIds); ++i)
        c.Props.SetValue(TaxIds[i], ware->Taxes[i]);
    return 0;
}

// A new code makes an entry, a known one is rewritten; its sums stay with it.
int UpdateWare(TCommandContext &c)
{
    const int code = c.Props.Int(D::WareCode);
    if (!IsWareCode(code))
        return ResultCode::BadParameters;
    TWare ware = c.Register.State().Wares.value(code);
    ware.Department = c.Props.Int(D::Department);
    if (c.Props.Value(D::Price).ToCurrency(ware.Price).Failed() || ware.Price.Value < 0)
        return ResultCode::BadParameters;
    // The register keeps kopecks: a finer price is rounded, half up.
    if (ware.Price.Value > TWare::LargestPrice)
        return ResultCode::BadParameters;
    ware.Price.Value = (ware.Price.Value + 50) / 100 * 100;
    ware.Text = c.Props.Str(D::StringForPrinting);
    for (std::size_t i = 0; i < std::size(TaxIds); ++i)
        ware.Taxes[i] = c.Props.Int(TaxIds[i]);
    if (!ware.IsValid())
        return ResultCode::BadParameters;
    c.Register.State().Wares.insert(code, ware);
    c.Changed = true;
    return 0;
}

int RemoveWare(TCommandContext &c)
{
    if (!c.Register.State().Wares.remove(c.Props.Int(D::WareCode)))
        return ResultCode::BadParameters;
    c.Changed = true;
    return 0;
}

int GetWareBaseCashRegs(TCommandContext &c)
{
    const TWare *ware = FindWare(c);
    if (!ware)
        return ResultCode::BadParameters;
    static constexpr TDispId receipt[] = {D::RegSaleRec, D::RegSaleReturnRec, D::RegBuyRec, D::RegBuyReturnRec};
    static constexpr TDispId shift[] = {D::RegSaleSession, D::RegSaleReturnSession, D::RegBuySession,
                                        D::RegBuyReturnSession};
    // Index by the storage's receipt type: income, return of income, expense, return of expense.
    for (std::size_t i = 0; i < std::size(receipt); ++i) {
        c.Props.SetValue(receipt[i], ware->ReceiptSums[i]);
        c.Props.SetValue(shift[i], ware->ShiftSums[i]);
    }
    return 0;
}

} // namespace

void AddWareCommands(TCommandTable &table)
{
    using M = TTarvinMethod;
    table[int(M::ReadWare)] = ReadWare;
    table[int(M::UpdateWare)] = UpdateWare;
    table[int(M::RemoveWare)] = RemoveWare;
    table[int(M::GetWareBaseCashRegs)] = GetWareBaseCashRegs;
}
