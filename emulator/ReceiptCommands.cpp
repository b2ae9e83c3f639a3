// Shifts, receipts of both kinds, cash in and out, and the registers they move.
#include "FiscalStorage.h"
#include "ResultCodes.h"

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

// The driver's CheckType (0 sale, 1 buy, 2 return of sale, 3 return of buy) as the storage's type.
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

// An item from the properties: its price times its quantity, or the sum given.
int AddItem(TCommandContext &c, bool sumGiven)
{
    TOpenReceipt &receipt = c.Register.Receipt();
    if (!receipt.Open)
        return ResultCode::NotInThisMode;
    TReceiptItem item;
    c.Props.Value(D::Price).ToCurrency(item.Price);
    c.Props.Value(D::Quantity).ToDouble(item.Quantity);
    item.Tax = c.Props.Int(D::Tax1);
    item.Department = c.Props.Int(D::Department);
    item.Name = c.Props.Str(D::StringForPrinting);
    if (!(item.Quantity > 0) || item.Quantity > 1e6 || item.Price.Value < 0 || item.Tax < 0 || item.Tax > 6)
        return ResultCode::BadParameters;
    if (sumGiven) {
        c.Props.Value(D::Summ1).ToCurrency(item.Summ);
    } else {
        // Price times quantity, to the kopeck, half away from zero.
        const double summ = double(item.Price.Value) * item.Quantity / 100.0;
        item.Summ.Value = qint64(std::llround(summ)) * 100;
    }
    if (item.Summ.Value < 0)
        return ResultCode::BadParameters;
    receipt.Items.append(item);
    c.Register.Document().AddItem();
    Print(c, item.Name);
    Print(c, QStringLiteral("%1 X %2 = %3").arg(item.Quantity).arg(Amount(item.Price), Amount(item.Summ)));
    return 0;
}

// An item opens the receipt of its operation type when none is open, as the register does.
int FNOperation(TCommandContext &c)
{
    if (!c.Register.Receipt().Open)
        if (const int code = OpenReceipt(c, ReceiptType(c.Props.Int(D::CheckType))))
            return code;
    return AddItem(c, c.Props.Bool(D::Summ1Enabled));
}

// Sale, Buy and the returns open their receipt with the first item.
template <int CheckType> int LegacyItem(TCommandContext &c)
{
    const int type = ReceiptType(CheckType);
    if (c.Register.Receipt().Open && c.Register.Receipt().CheckType != type)
        return ResultCode::NotInThisMode;
    if (!c.Register.Receipt().Open)
        if (const int code = OpenReceipt(c, type))
            return code;
    return AddItem(c, false);
}

int CheckSubTotal(TCommandContext &c)
{
    if (!c.Register.Receipt().Open)
        return ResultCode::NotInThisMode;
    c.Props.SetValue(D::Summ1, c.Register.Receipt().Total());
    return 0;
}

// The receipt's items and payments as the storage keeps them.
void AddReceiptTags(TCommandContext &c, Currency total, Currency cash, Currency electronic)
{
    TFiscalDocument &document = c.Register.Document();
    const auto vln = [](int number, Currency value) {
        return TFiscalTag{number, TFiscalTag::Vln, OleVariant(QString::number(value.Value / 100)), {}, {}};
    };
    for (int i = 0; i < c.Register.Receipt().Items.size() && i < document.ItemCount(); ++i) {
        const TReceiptItem &item = c.Register.Receipt().Items[i];
        TFiscalTag position{1059, TFiscalTag::Structure, {}, {}, {}};
        position.Members = {TFiscalTag{1030, TFiscalTag::String, OleVariant(item.Name), {}, {}}, vln(1079, item.Price),
                            TFiscalTag{1023, TFiscalTag::Fvln, OleVariant(item.Quantity), {}, {}},
                            vln(1043, item.Summ), TFiscalTag{1199, TFiscalTag::Byte, OleVariant(item.Tax), {}, {}}};
        document.AddItemTag(position);
    }
    document.AddTag(TFiscalTag{1054, TFiscalTag::Byte, OleVariant(c.Register.Receipt().CheckType), {}, {}});
    document.AddTag(vln(1020, total));
    document.AddTag(vln(1031, cash));
    document.AddTag(vln(1081, electronic));
}

int CloseReceipt(TCommandContext &c)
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

    AddReceiptTags(c, total, Currency{cash.Value - change.Value}, electronic);
    const TArchivedDocument &document = AppendDocument(c, 3, total, type);
    c.Register.Document().Close();
    c.Register.LastDocument() = c.Register.Document();
    receipt = TOpenReceipt{};
    c.Props.SetValue(D::Change, change);
    ShowDocument(c, document);
    Print(c, QStringLiteral("ИТОГ =%1").arg(Amount(total)), 2);
    if (cash.Value > 0)
        Print(c, QStringLiteral("НАЛИЧНЫМИ =%1").arg(Amount(cash)));
    if (electronic.Value > 0)
        Print(c, QStringLiteral("БЕЗНАЛИЧНЫМИ =%1").arg(Amount(electronic)));
    if (change.Value > 0)
        Print(c, QStringLiteral("СДАЧА =%1").arg(Amount(change)));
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
        {M::CloseCheck, Saved<CloseReceipt>},
        {M::FNCloseCheckEx, Saved<CloseReceipt>},
        {M::CancelCheck, CancelReceipt},
        {M::SysAdminCancelCheck, CancelReceipt},
        {M::CashIncome, CashInOut<true>},
        {M::CashOutcome, CashInOut<false>},
        {M::GetCashReg, GetCashReg},
        {M::GetOperationReg, GetOperationReg},
        {M::FNGetNonClearableSumm, FNGetNonClearableSumm},
    };
    for (const auto &[method, handler] : handlers)
        table[int(method)] = handler;
}
