// Shifts, receipts of both kinds, cash in and out, and the registers they move.
#include "FiscalStorage.h"
#include "ResultCodes.h"
#include "TaxRates.h"

#include <array>
#include <cmath>

namespace {

namespace D = TarvinDispId;
using M = TTarvinMethod;

constexpr int CashInDrawer = 241;
constexpr int LastRegister = 255;
// Per receipt type (1 income .. 4 return of expense): its cash register and its receipt counter.
constexpr int ReceiptSumRegister[5] = {0, 242, 243, 244, 245};
constexpr int ReceiptCountRegister[5] = {0, 144, 145, 146, 147};
constexpr int ShiftCountRegister = 148;

// The driver's open numbering of CheckType (0 sale, 1 buy, 2 return of sale, 3 return of buy), which
// OpenCheck and the legacy items use, as the storage's receipt type; 0 for none. FNOperation sends the
// storage's type itself.
int ReceiptType(int checkType)
{
    static constexpr int types[] = {1, 3, 2, 4};
    return checkType >= 0 && checkType < 4 ? types[checkType] : 0;
}

// A model with a fiscal memory takes receipts as it is; one with a fiscal storage once registered.
bool IsFiscal(const TCommandContext &c)
{
    return !c.Register.Profile().HasFiscalStorage() || c.Register.State().FNLifeState == TRegisterState::LifeFiscal;
}

void Print(TCommandContext &c, const QString &text, int font = 1)
{
    c.Register.Tape().Append({TPaperLine::Printed, text, font, 1});
}

QString Amount(Currency value)
{
    return QStringLiteral("%1.%2").arg(value.Value / 10000).arg(std::abs(value.Value % 10000) / 100, 2, 10, QLatin1Char('0'));
}

// The open-shift report; what the storage wants for it may have been begun with its tags.
int OpenShift(TCommandContext &c)
{
    TRegisterState &state = c.Register.State();
    if (!IsFiscal(c))
        return ResultCode::WrongFiscalState;
    if (state.SessionOpen || c.Register.Receipt().Open)
        return ResultCode::NotInThisMode;
    TFiscalDocument &document = c.Register.Document();
    if (document.IsOpen() && document.Kind() != QStringLiteral("Отчет об открытии смены"))
        return ResultCode::NotInThisMode;
    if (!document.IsOpen())
        document.Open(QStringLiteral("Отчет об открытии смены"));
    state.SessionOpen = true;
    state.ReceiptNumber = 0;
    TArchivedDocument &report = AppendDocument(c, 2);
    report.Session = state.SessionNumber + 1;
    document.Close();
    c.Register.LastDocument() = document;
    ShowDocument(c, report);
    Print(c, QStringLiteral("ОТЧЕТ ОБ ОТКРЫТИИ СМЕНЫ"), 2);
    Print(c, QStringLiteral("Смена: %1").arg(state.SessionNumber + 1));
    return 0;
}

int CloseShift(TCommandContext &c)
{
    TRegisterState &state = c.Register.State();
    if (!IsFiscal(c))
        return ResultCode::WrongFiscalState;
    TFiscalDocument &document = c.Register.Document();
    if (!state.SessionOpen || c.Register.Receipt().Open
        || (document.IsOpen() && document.Kind() != QStringLiteral("Отчет о закрытии смены")))
        return ResultCode::NotInThisMode;
    if (!document.IsOpen())
        document.Open(QStringLiteral("Отчет о закрытии смены"));
    state.SessionOpen = false;
    ++state.SessionNumber;
    ++state.OperationRegisters[ShiftCountRegister];
    TArchivedDocument &report = AppendDocument(c, 5);
    report.Session = state.SessionNumber;
    document.Close();
    c.Register.LastDocument() = document;
    ShowDocument(c, report);
    Print(c, QStringLiteral("ОТЧЕТ О ЗАКРЫТИИ СМЕНЫ"), 2);
    Print(c, QStringLiteral("Смена: %1").arg(state.SessionNumber));
    Print(c, QStringLiteral("Чеков за смену: %1").arg(state.ReceiptNumber));
    return 0;
}

// Opens a receipt of the type; a closed shift is opened first, as the register does by itself.
int OpenReceipt(TCommandContext &c, int type)
{
    if (type == 0)
        return ResultCode::BadParameters;
    if (!IsFiscal(c))
        return ResultCode::WrongFiscalState;
    if (c.Register.Receipt().Open || c.Register.Document().IsOpen())
        return ResultCode::NotInThisMode;
    if (!c.Register.State().SessionOpen)
        if (const int code = OpenShift(c))
            return code;
    c.Register.Receipt() = TOpenReceipt{true, type, {}};
    c.Register.Document().Open(QStringLiteral("Кассовый чек"));
    // The items are printed with the receipt's close, each with the tags sent to it.
    static const char *const titles[] = {"", "ПРИХОД", "ВОЗВРАТ ПРИХОДА", "РАСХОД", "ВОЗВРАТ РАСХОДА"};
    Print(c, QStringLiteral("КАССОВЫЙ ЧЕК"), 2);
    Print(c, QString::fromUtf8(titles[type]));
    c.Changed = true;
    return 0;
}

int OpenCheck(TCommandContext &c)
{
    return OpenReceipt(c, ReceiptType(c.Props.Int(D::CheckType)));
}

// An item from the properties: its price times its quantity, or the sum given; its tax code 0 (none)
// to `lastTax`. BadParameters for an item the register refuses.
int ReadItem(TCommandContext &c, bool sumGiven, int lastTax, TReceiptItem &item)
{
    c.Props.Value(D::Price).ToCurrency(item.Price);
    c.Props.Value(D::Quantity).ToDouble(item.Quantity);
    item.Tax = c.Props.Int(D::Tax1);
    item.Department = c.Props.Int(D::Department);
    item.Name = c.Props.Str(D::StringForPrinting);
    if (!(item.Quantity > 0) || item.Quantity > 1e6 || item.Price.Value < 0 || item.Tax < 0 || item.Tax > lastTax)
        return ResultCode::BadParameters;
    if (sumGiven) {
        c.Props.Value(D::Summ1).ToCurrency(item.Summ);
    } else {
        // Price times quantity, to the kopeck, half away from zero.
        const double summ = double(item.Price.Value) * item.Quantity / 100.0;
        item.Summ.Value = qint64(std::llround(summ)) * 100;
    }
    return item.Summ.Value < 0 ? ResultCode::BadParameters : 0;
}

// An item of a receipt of the type: the first one opens the receipt, as the register does; a receipt
// of another type takes none, and a refused item opens nothing.
int AddItemOfType(TCommandContext &c, int type, bool sumGiven, int lastTax)
{
    TReceiptItem item;
    if (const int code = ReadItem(c, sumGiven, lastTax, item))
        return code;
    if (c.Register.Receipt().Open && c.Register.Receipt().CheckType != type)
        return ResultCode::NotInThisMode;
    if (!c.Register.Receipt().Open)
        if (const int code = OpenReceipt(c, type))
            return code;
    c.Register.Receipt().Items.append(item);
    c.Register.Document().AddItem();
    return 0;
}

// The item operation sends the storage's receipt type (1 income .. 4 return of expense) and any of
// the ten tax codes.
int FNOperation(TCommandContext &c)
{
    const int type = c.Props.Int(D::CheckType);
    if (type < 1 || type > 4)
        return ResultCode::BadParameters;
    return AddItemOfType(c, type, c.Props.Bool(D::Summ1Enabled), TaxCodeCount);
}

// Sale, Buy and the returns: the receipt type is the command's, the tax one of the register's groups.
template <int CheckType> int LegacyItem(TCommandContext &c)
{
    return AddItemOfType(c, ReceiptType(CheckType), false, LegacyTaxGroupCount);
}

int CheckSubTotal(TCommandContext &c)
{
    if (!c.Register.Receipt().Open)
        return ResultCode::NotInThisMode;
    c.Props.SetValue(D::Summ1, c.Register.Receipt().Total());
    return 0;
}

TFiscalTag Vln(int number, Currency value)
{
    return TFiscalTag{number, TFiscalTag::Vln, OleVariant(QString::number(value.Value / 100)), {}, {}};
}

// An item as the storage keeps it: its own tags, then those sent to it (agent, supplier ...).
TFiscalTag ItemStructure(const TReceiptItem &item, const QList<TFiscalTag> &sent)
{
    TFiscalTag position{1059, TFiscalTag::Structure, {}, {}, {}};
    position.Members = {TFiscalTag{1030, TFiscalTag::String, OleVariant(item.Name), {}, {}}, Vln(1079, item.Price),
                        TFiscalTag{1023, TFiscalTag::Fvln, OleVariant(item.Quantity), {}, {}}, Vln(1043, item.Summ)};
    if (item.Tax != 0)
        position.Members << TFiscalTag{1199, TFiscalTag::Byte, OleVariant(item.Tax), {}, {}};
    if (IsTaxed(item.Tax))
        position.Members << Vln(1200, IncludedTax(item.Summ, item.Tax));
    position.Members << sent;
    return position;
}

// The receipt's items and payments as the storage keeps them.
void AddReceiptTags(TCommandContext &c, Currency total, Currency cash, Currency electronic)
{
    TFiscalDocument &document = c.Register.Document();
    const QList<TReceiptItem> &items = c.Register.Receipt().Items;
    for (int i = 0; i < items.size() && i < document.ItemCount(); ++i)
        document.AddTag(ItemStructure(items[i], document.ItemTags()[i]));
    document.AddTag(TFiscalTag{1054, TFiscalTag::Byte, OleVariant(c.Register.Receipt().CheckType), {}, {}});
    document.AddTag(Vln(1020, total));
    document.AddTag(Vln(1031, cash));
    document.AddTag(Vln(1081, electronic));
}

// A tag as the receipt prints it, "1226: 500100732259"; a structure's members under it, indented.
void PrintTag(TCommandContext &c, const TFiscalTag &tag, const QString &indent)
{
    if (tag.Type != TFiscalTag::Structure || tag.Members.isEmpty()) {
        Print(c, QStringLiteral("%1%2: %3").arg(indent).arg(tag.Number).arg(tag.PrintedValue()));
        return;
    }
    Print(c, QStringLiteral("%1%2:").arg(indent).arg(tag.Number));
    for (const TFiscalTag &member : tag.Members)
        PrintTag(c, member, indent + QStringLiteral("  "));
}

void PrintItem(TCommandContext &c, const TReceiptItem &item, const QList<TFiscalTag> &sent)
{
    Print(c, item.Name);
    Print(c, QStringLiteral("%1 X %2 = %3").arg(item.Quantity).arg(Amount(item.Price), Amount(item.Summ)));
    if (item.Tax != 0)
        Print(c, TaxRateName(item.Tax));
    for (const TFiscalTag &tag : sent)
        PrintTag(c, tag, QStringLiteral("  "));
}

// Per tax code (index 1..10), the sum the closing gives for the receipt's line of that rate: its tax,
// or at 0% and without tax the sum at the rate. 0 leaves the register's own figure. The sums at 5%
// and 7% (codes 7 to 10) come only when the caller says it sends them.
using TTaxSums = std::array<Currency, TaxCodeCount + 1>;

TTaxSums GivenTaxSums(TCommandContext &c)
{
    static constexpr TDispId ids[TaxCodeCount] = {D::TaxValue1, D::TaxValue2, D::TaxValue3, D::TaxValue4,
                                                  D::TaxValue5, D::TaxValue6, D::TaxValue7, D::TaxValue8,
                                                  D::TaxValue9, D::TaxValue10};
    TTaxSums sums{};
    const int given = c.Props.Bool(D::AddTaxesEnabled) ? TaxCodeCount : LegacyTaxGroupCount;
    for (int code = 1; code <= given; ++code)
        c.Props.Value(ids[code - 1]).ToCurrency(sums[code]);
    return sums;
}

// A line for each rate the receipt has items at: the tax, computed once on the rate's whole sum, or
// the sum itself at 0% and without tax.
void PrintTaxTotals(TCommandContext &c, const TTaxSums &given)
{
    TTaxSums atRate{};
    std::array<bool, TaxCodeCount + 1> sold{};
    for (const TReceiptItem &item : c.Register.Receipt().Items) {
        atRate[item.Tax].Value += item.Summ.Value;
        sold[item.Tax] = true;
    }
    for (int code = 1; code <= TaxCodeCount; ++code) {
        if (!sold[code])
            continue;
        const Currency own = IsTaxed(code) ? IncludedTax(atRate[code], code) : atRate[code];
        Print(c, QStringLiteral("%1 =%2").arg(TaxTotalLabel(code), Amount(given[code].Value != 0 ? given[code] : own)));
    }
}

// CloseCheck takes the register's tax figures; FNCloseCheckEx may give its own (TaxValue1..10).
template <bool TaxSumsGiven> int CloseReceipt(TCommandContext &c)
{
    TOpenReceipt &receipt = c.Register.Receipt();
    if (!receipt.Open)
        return ResultCode::NotInThisMode;
    static constexpr TDispId payments[] = {D::Summ2,  D::Summ3,  D::Summ4,  D::Summ5,  D::Summ6,
                                           D::Summ7,  D::Summ8,  D::Summ9,  D::Summ10, D::Summ11,
                                           D::Summ12, D::Summ13, D::Summ14, D::Summ15, D::Summ16};
    Currency cash;
    c.Props.Value(D::Summ1).ToCurrency(cash);
    Currency electronic;
    for (const TDispId id : payments) {
        Currency payment;
        c.Props.Value(id).ToCurrency(payment);
        if (payment.Value < 0)
            return ResultCode::BadParameters;
        electronic.Value += payment.Value;
    }
    const Currency total = receipt.Total();
    if (cash.Value < 0 || electronic.Value > total.Value)
        return ResultCode::BadParameters;  // only cash gives change
    if (cash.Value + electronic.Value < total.Value)
        return ResultCode::PaymentTooSmall;
    const Currency change{cash.Value + electronic.Value - total.Value};

    TRegisterState &state = c.Register.State();
    const int type = receipt.CheckType;
    // Money comes into the drawer with income and with a return of expense.
    const bool moneyIn = type == 1 || type == 4;
    state.CashRegisters[CashInDrawer].Value += (moneyIn ? 1 : -1) * (cash.Value - change.Value);
    state.CashRegisters[ReceiptSumRegister[type]].Value += total.Value;
    state.NonClearable[type - 1].Value += total.Value;
    ++state.OperationRegisters[ReceiptCountRegister[type]];
    ++state.ReceiptNumber;

    for (int i = 0; i < receipt.Items.size() && i < c.Register.Document().ItemCount(); ++i)
        PrintItem(c, receipt.Items[i], c.Register.Document().ItemTags()[i]);
    Print(c, QStringLiteral("ИТОГ =%1").arg(Amount(total)), 2);
    if (cash.Value > 0)
        Print(c, QStringLiteral("НАЛИЧНЫМИ =%1").arg(Amount(cash)));
    if (electronic.Value > 0)
        Print(c, QStringLiteral("БЕЗНАЛИЧНЫМИ =%1").arg(Amount(electronic)));
    if (change.Value > 0)
        Print(c, QStringLiteral("СДАЧА =%1").arg(Amount(change)));
    PrintTaxTotals(c, TaxSumsGiven ? GivenTaxSums(c) : TTaxSums{});

    AddReceiptTags(c, total, Currency{cash.Value - change.Value}, electronic);
    const TArchivedDocument &document = AppendDocument(c, 3, total, type);
    c.Register.Document().Close();
    c.Register.LastDocument() = c.Register.Document();
    receipt = TOpenReceipt{};
    c.Props.SetValue(D::Change, change);
    ShowDocument(c, document);
    Print(c, QStringLiteral("ФД:%1 ФП:%2").arg(document.Number).arg(document.FiscalSign));
    c.Register.Tape().Append({TPaperLine::Cut, QStringLiteral("partial"), 1, 1});
    return 0;
}

int CancelReceipt(TCommandContext &c)
{
    if (!c.Register.Receipt().Open)
        return ResultCode::NotInThisMode;
    c.Register.Receipt() = TOpenReceipt{};
    c.Register.Document().Close();
    Print(c, QStringLiteral("ЧЕК АННУЛИРОВАН"), 2);
    return 0;
}

// The driver's way back to a register ready for work: whatever receipt or document was begun is
// cancelled.
int ResetECR(TCommandContext &c)
{
    if (c.Register.Receipt().Open)
        return CancelReceipt(c);
    c.Register.Document().Close();
    return 0;
}

template <bool Income> int CashInOut(TCommandContext &c)
{
    if (c.Register.Receipt().Open || c.Register.Document().IsOpen())
        return ResultCode::NotInThisMode;
    Currency summ;
    c.Props.Value(D::Summ1).ToCurrency(summ);
    Currency &drawer = c.Register.State().CashRegisters[CashInDrawer];
    if (summ.Value <= 0)
        return ResultCode::BadParameters;
    if (!Income && summ.Value > drawer.Value)
        return ResultCode::NotEnoughCash;
    drawer.Value += Income ? summ.Value : -summ.Value;
    c.Changed = true;
    Print(c, QStringLiteral("%1 =%2").arg(Income ? QStringLiteral("ВНЕСЕНИЕ") : QStringLiteral("ВЫПЛАТА"), Amount(summ)));
    return 0;
}

int GetCashReg(TCommandContext &c)
{
    const int number = c.Props.Int(D::RegisterNumber);
    if (number < 0 || number > LastRegister)
        return ResultCode::BadParameters;
    static const QHash<int, QString> names{{CashInDrawer, QStringLiteral("Накопление наличности в кассе")},
                                           {242, QStringLiteral("Приход за смену")},
                                           {243, QStringLiteral("Возврат прихода за смену")},
                                           {244, QStringLiteral("Расход за смену")},
                                           {245, QStringLiteral("Возврат расхода за смену")}};
    c.Props.SetValue(D::ContentsOfCashRegister, c.Register.State().CashRegisters.value(number));
    c.Props.SetValue(D::NameCashReg, names.value(number, QStringLiteral("Денежный регистр %1").arg(number)));
    return 0;
}

int GetOperationReg(TCommandContext &c)
{
    const int number = c.Props.Int(D::RegisterNumber);
    if (number < 0 || number > LastRegister)
        return ResultCode::BadParameters;
    static const QHash<int, QString> names{{144, QStringLiteral("Количество чеков прихода")},
                                           {145, QStringLiteral("Количество чеков возврата прихода")},
                                           {146, QStringLiteral("Количество чеков расхода")},
                                           {147, QStringLiteral("Количество чеков возврата расхода")},
                                           {ShiftCountRegister, QStringLiteral("Количество закрытых смен")}};
    c.Props.SetValue(D::ContentsOfOperationRegister, c.Register.State().OperationRegisters.value(number));
    c.Props.SetValue(D::NameOperationReg, names.value(number, QStringLiteral("Операционный регистр %1").arg(number)));
    return 0;
}

int FNGetNonClearableSumm(TCommandContext &c)
{
    const Currency *sums = c.Register.State().NonClearable;
    c.Props.SetValue(D::Summ1, sums[0]);
    c.Props.SetValue(D::Summ2, sums[1]);
    c.Props.SetValue(D::Summ3, sums[2]);
    c.Props.SetValue(D::Summ4, sums[3]);
    return 0;
}

// The receipt counters (registers 144 to 147) become what the fiscal storage counts: the receipts of
// each type in its archive.
int FNCountersSync(TCommandContext &c)
{
    if (!c.Register.Profile().HasFiscalStorage())
        return ResultCode::NotSupported;
    if (c.Register.Receipt().Open || c.Register.Document().IsOpen())
        return ResultCode::NotInThisMode;
    int counts[5] = {};
    for (const TArchivedDocument &document : c.Register.State().Archive)
        if (document.Type == 3 && document.CheckType >= 1 && document.CheckType <= 4)
            ++counts[document.CheckType];
    for (int type = 1; type <= 4; ++type)
        c.Register.State().OperationRegisters[ReceiptCountRegister[type]] = counts[type];
    return 0;
}

// Commands that change what lasts are saved after them.
template <int (*Handler)(TCommandContext &)> int Saved(TCommandContext &c)
{
    const int code = Handler(c);
    c.Changed = c.Changed || code == 0;
    return code;
}

} // namespace

void AddReceiptCommands(TCommandTable &table)
{
    const std::pair<M, TCommandHandler> handlers[] = {
        {M::OpenSession, Saved<OpenShift>},
        {M::FNOpenSession, Saved<OpenShift>},
        {M::PrintReportWithCleaning, Saved<CloseShift>},
        {M::FNCloseSession, Saved<CloseShift>},
        {M::OpenCheck, OpenCheck},
        {M::FNOperation, FNOperation},
        {M::Sale, LegacyItem<0>},
        {M::Buy, LegacyItem<1>},
        {M::ReturnSale, LegacyItem<2>},
        {M::ReturnBuy, LegacyItem<3>},
        {M::CheckSubTotal, CheckSubTotal},
        {M::CloseCheck, Saved<CloseReceipt<false>>},
        {M::FNCloseCheckEx, Saved<CloseReceipt<true>>},
        {M::CancelCheck, CancelReceipt},
        {M::SysAdminCancelCheck, CancelReceipt},
        {M::ResetECR, ResetECR},
        {M::FNCountersSync, Saved<FNCountersSync>},
        {M::CashIncome, CashInOut<true>},
        {M::CashOutcome, CashInOut<false>},
        {M::GetCashReg, GetCashReg},
        {M::GetOperationReg, GetOperationReg},
        {M::FNGetNonClearableSumm, FNGetNonClearableSumm},
    };
    for (const auto &[method, handler] : handlers)
        table[int(method)] = handler;
}
