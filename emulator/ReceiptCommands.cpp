// Shifts, receipts of both kinds, cash in and out, and the registers they move.
#include "BinUtils.h"
#include "CorrectionReceipt.h"
#include "ExtendedRegisters.h"
#include "FiscalStorage.h"
#include "PaymentKinds.h"
#include "ReceiptForm.h"
#include "ReceiptItems.h"
#include "ReceiptPaper.h"
#include "ReceiptTags.h"
#include "ResultCodes.h"
#include "SaleNotification.h"
#include "ShiftRegisters.h"
#include "ShiftReports.h"
#include "TaxRates.h"

#include <QtNumeric>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace {

namespace D = TarvinDispId;
using M = TTarvinMethod;
namespace SR = ShiftRegister;

// The largest sum in kopecks a Currency holds.
constexpr double MaxKopecks = double(std::numeric_limits<qint64>::max() / 100);
// The closings' payments, and the storage's totals by payment.
constexpr TDispId PaymentSumms[] = {D::Summ1,  D::Summ2,  D::Summ3,  D::Summ4,  D::Summ5,  D::Summ6,
                                    D::Summ7,  D::Summ8,  D::Summ9,  D::Summ10, D::Summ11, D::Summ12,
                                    D::Summ13, D::Summ14, D::Summ15, D::Summ16};
static_assert(std::size(PaymentSumms) == PaymentKind::PaymentCount);

// The driver's open numbering of CheckType (0 sale, 1 buy, 2 return of sale, 3 return of buy), which
// OpenCheck and the legacy items use, as the storage's receipt type; 0 for none. FNOperation sends the
// storage's type itself.
int ReceiptType(int checkType)
{
    static constexpr int types[] = {1, 3, 2, 4};
    return checkType >= 0 && checkType < 4 ? types[checkType] : 0;
}

// A model with a fiscal memory takes receipts as it is, unless a wrong inspector password blocked it;
// one with a fiscal storage once registered.
bool RegisterIsFiscal(const TCommandContext &c)
{
    const TRegisterState &state = c.Register.State();
    if (!c.Register.Profile().HasFiscalStorage())
        return !state.FiscalMemory.Blocked;
    return state.FNLifeState == TRegisterState::LifeFiscal;
}

// The document the storage keeps of the command's: a register with a fiscal memory makes none.
const TArchivedDocument *KeptDocument(TCommandContext &c, int type, Currency summ = {}, int checkType = 0, int session = 0)
{
    return c.Register.Profile().HasFiscalStorage() ? &AppendDocument(c, type, summ, checkType, session) : nullptr;
}

// The open-shift report; what the storage wants for it may have been begun with its tags.
int OpenShift(TCommandContext &c)
{
    TRegisterState &state = c.Register.State();
    if (!RegisterIsFiscal(c))
        return ResultCode::WrongFiscalState;
    if (state.SessionOpen || c.Register.Receipt().Open || c.Register.NonFiscalDocument())
        return ResultCode::NotInThisMode;
    TFiscalDocument &document = c.Register.Document();
    if (document.IsOpen() && document.Kind() != QStringLiteral("Отчет об открытии смены"))
        return ResultCode::NotInThisMode;
    if (!document.IsOpen())
        document.Open(QStringLiteral("Отчет об открытии смены"));
    state.SessionOpen = true;
    state.ReceiptNumber = 0;
    c.Register.UpdateKeys();
    const TStorageReport form = ShiftOpeningReport(c);
    const TArchivedDocument *report = KeptDocument(c, ShiftOpenedReport, {}, 0, state.SessionNumber + 1);
    OpenShiftRecord(state, report ? report->DateTime : WholeSeconds(c.Register.Now()));
    document.Close();
    c.Register.LastDocument() = document;
    if (report)
        ShowDocument(c, *report);
    c.Register.PrintDocument(form.Printout(report));
    return 0;
}

// The Z report: the shift closed in the storage and its sums cleared, the report printed at once or
// kept in the register's buffer (PrintZReportInBuffer) until PrintZReportFromBuffer prints it.
template <bool Buffered> int CloseShift(TCommandContext &c)
{
    TRegisterState &state = c.Register.State();
    if (!RegisterIsFiscal(c))
        return ResultCode::WrongFiscalState;
    TFiscalDocument &document = c.Register.Document();
    if (!state.SessionOpen || c.Register.Receipt().Open || c.Register.NonFiscalDocument()
        || (document.IsOpen() && document.Kind() != QStringLiteral("Отчет о закрытии смены")))
        return ResultCode::NotInThisMode;
    if (!document.IsOpen())
        document.Open(QStringLiteral("Отчет о закрытии смены"));
    state.SessionOpen = false;
    ++state.SessionNumber;
    ++state.OperationRegisters[SR::ShiftCount];
    AddClosedShift(state.CashRegisters);
    // A fiscalized fiscal memory records every shift closed.
    if (!c.Register.Profile().HasFiscalStorage() && !state.FiscalMemory.Fiscalizations.isEmpty())
        state.FiscalMemory.Shifts.append(FiscalMemoryRecord(state, c.Register.Now().date()));
    const TStorageReport form = ShiftClosingReport(c);
    const TArchivedDocument *report = KeptDocument(c, ShiftClosedReport, {}, 0, state.SessionNumber);
    document.Close();
    c.Register.LastDocument() = document;
    if (report)
        ShowDocument(c, *report);
    const QList<TPaperLine> printout = form.Printout(report);
    ClearShiftSums(state);
    if (Buffered)
        state.ZReportBuffer.append(printout);
    else
        c.Register.PrintDocument(printout);
    return 0;
}

// Opens a receipt of the type, or a correction receipt; a closed shift is opened first, as the
// register does by itself.
int OpenReceipt(TCommandContext &c, int type, bool correction = false)
{
    if (type == 0)
        return ResultCode::BadParameters;
    if (!RegisterIsFiscal(c))
        return ResultCode::WrongFiscalState;
    if (c.Register.DocumentOpen())
        return ResultCode::NotInThisMode;
    if (!c.Register.State().SessionOpen)
        if (const int code = OpenShift(c))
            return code;
    c.Register.Receipt() = TOpenReceipt{true, type, {}, correction};
    BeginWareReceipt(c.Register.State().Wares);
    c.Register.Document().Open(correction ? QStringLiteral("Кассовый чек коррекции") : QStringLiteral("Кассовый чек"));
    // The items are printed with the receipt's close, each with the tags sent to it.
    c.Register.BeginPrintout();
    PrintTitle(c, TReceiptForm::Of(c.Register), correction, type);
    // The open receipt is not kept across a restart: only a shift opened with it changed what is saved.
    return 0;
}

int OpenCheck(TCommandContext &c)
{
    return OpenReceipt(c, ReceiptType(c.Props.Int(D::CheckType)));
}

// A correction receipt numbers its type as OpenCheck does; its items then go in as a receipt's. Format
// 1.05 has no items in a correction receipt: a register of it builds its corrections from their sums.
int FNOpenCheckCorrection(TCommandContext &c)
{
    if (!TReceiptForm::Of(c.Register).Format12())
        return ResultCode::NotSupported;
    return OpenReceipt(c, ReceiptType(c.Props.Int(D::CheckType)), true);
}

// The legacy items (Sale ...) take one of the register's six tax groups and a quantity, an excisable
// one a tax group, its excise code and barcode; the item operation any of the ten tax codes, a
// fractional quantity, its own sum and tax, and its signs.
enum class TItemCommand { Legacy, Excise, Operation };

// A quantity given as a fraction less than one (format 1.2), both parts whole and past 0.
bool ReadFraction(TCommandContext &c, TReceiptItem &item)
{
    bool numeratorOk = false;
    bool denominatorOk = false;
    const qint64 numerator = c.Props.Str(D::Numerator).trimmed().toLongLong(&numeratorOk);
    const qint64 denominator = c.Props.Str(D::Denominator).trimmed().toLongLong(&denominatorOk);
    if (!numeratorOk || !denominatorOk || numerator <= 0 || numerator >= denominator)
        return false;
    item.Numerator = numerator;
    item.Denominator = denominator;
    item.Quantity = double(numerator) / double(denominator);
    return true;
}

bool IsMeasureUnit(int code)
{
    static constexpr int units[] = {0,  10, 11, 12, 20, 21, 22, 30, 31, 32, 40, 41,
                                    42, 50, 51, 70, 71, 72, 73, 80, 81, 82, 83, 255};
    return std::find(std::begin(units), std::end(units), code) != std::end(units);
}

// The signs of the item operation. 0 for the way of payment or the subject leaves the register's own,
// full payment (4) of goods (1), as it fills an item sent without them.
bool ReadSigns(TCommandContext &c, TItemSigns &signs)
{
    if (const int paymentType = c.Props.Int(D::PaymentTypeSign))
        signs.PaymentType = paymentType;
    if (const int subject = c.Props.Int(D::PaymentItemSign)) {
        signs.Subject = subject;
        signs.SubjectGiven = true;
    }
    signs.MeasureUnit = c.Props.Int(D::MeasureUnit);
    signs.GoodsStatus = c.Props.Int(D::ProductAssignedStatus);
    const bool paymentTypeOk = signs.PaymentType >= 1 && signs.PaymentType <= 7;
    const bool subjectOk = signs.Subject >= 1 && signs.Subject <= 33 && signs.Subject != 28 && signs.Subject != 29;
    // Only marked goods (subjects 30 to 33) have a status assigned.
    const bool marked = signs.Subject >= 30 && signs.Subject <= 33;
    const bool statusOk = signs.GoodsStatus == 0
                          || (marked && ((signs.GoodsStatus >= 1 && signs.GoodsStatus <= 6) || signs.GoodsStatus == 255));
    return paymentTypeOk && subjectOk && IsMeasureUnit(signs.MeasureUnit) && statusOk;
}

// An item from the properties: its price times its quantity, or the sum given; its tax code 0 (none)
// to the command's last. A ware of the base gives its price, tax, department and text instead.
// BadParameters for an item the register refuses.
int ReadItem(TCommandContext &c, TItemCommand command, TReceiptItem &item, const TWare *ware = nullptr)
{
    const bool operation = command == TItemCommand::Operation;
    if (ware) {
        item.Price = ware->Price;
        item.Tax = ware->Taxes[0];
        item.Department = ware->Department;
        item.Name = ware->Text;
    } else {
        c.Props.Value(D::Price).ToCurrency(item.Price);
        item.Tax = c.Props.Int(D::Tax1);
        item.Department = c.Props.Int(D::Department);
        item.Name = c.Props.Str(D::StringForPrinting);
    }
    const int lastTax = operation ? TaxCodeCount : LegacyTaxGroupCount;
    if (item.Price.Value < 0 || item.Tax < 0 || item.Tax > lastTax || item.Department < 0
        || item.Department > SR::LastDepartment)
        return ResultCode::BadParameters;
    // A fraction replaces the quantity, which the page still sends.
    if (operation && c.Props.Bool(D::DivisionalQuantity)) {
        if (!ReadFraction(c, item))
            return ResultCode::BadParameters;
    } else if (command == TItemCommand::Excise) {
        // Each excisable piece carries a stamp of its own: the command sends no quantity.
        item.Excise = TExcise{c.Props.Int(D::ExciseCode), c.Props.Str(D::BarCode)};
        if (item.Excise->Code < 0)
            return ResultCode::BadParameters;
    } else {
        c.Props.Value(D::Quantity).ToDouble(item.Quantity);
        if (!(item.Quantity > 0) || item.Quantity > 1e6)
            return ResultCode::BadParameters;
    }
    if (operation && !ReadSigns(c, item.Signs.emplace()))
        return ResultCode::BadParameters;

    if (operation && c.Props.Bool(D::Summ1Enabled)) {
        c.Props.Value(D::Summ1).ToCurrency(item.Summ);
    } else {
        // Price times quantity, to the kopeck, half away from zero; a fraction exactly.
        const long double kopecks =
            item.Denominator > 0 ? static_cast<long double>(item.Price.Value) * item.Numerator / item.Denominator / 100
                                 : static_cast<long double>(item.Price.Value) * item.Quantity / 100;
        if (kopecks > MaxKopecks)
            return ResultCode::ReceiptOverflow;
        item.Summ.Value = qint64(std::llround(kopecks)) * 100;
    }
    if (item.Summ.Value < 0)
        return ResultCode::BadParameters;

    // The item's own tax: not below 0 nor past its sum, and none at a rate without tax.
    if (operation && c.Props.Bool(D::TaxValueEnabled)) {
        Currency tax;
        c.Props.Value(D::TaxValue).ToCurrency(tax);
        if (tax.Value < 0 || tax.Value > item.Summ.Value || (tax.Value != 0 && !IsTaxed(item.Tax)))
            return ResultCode::BadParameters;
        item.GivenTax = tax;
    }
    return 0;
}

// Every line of the receipt has its place for the tags sent to it.
void AddLine(TCommandContext &c, const TReceiptItem &line)
{
    c.Register.Receipt().Items.append(line);
    c.Register.Document().AddItem();
}

// An item of a receipt of the type: the first one opens the receipt, as the register does; a receipt
// of another type takes none, and a refused item opens nothing.
int AddItemOfType(TCommandContext &c, int type, TItemCommand command)
{
    // A legacy sale by ware code (UseWareCode) sells the base's entry and moves its sums.
    const TWare *ware = nullptr;
    if (command == TItemCommand::Legacy && c.Props.Bool(D::UseWareCode)) {
        const TWareBase &wares = c.Register.State().Wares;
        const auto found = wares.constFind(c.Props.Int(D::WareCode));
        if (found == wares.cend())
            return ResultCode::BadParameters;
        ware = &*found;
    }
    TReceiptItem item;
    if (const int code = ReadItem(c, command, item, ware))
        return code;
    TOpenReceipt &receipt = c.Register.Receipt();
    if (receipt.Open && receipt.CheckType != type)
        return ResultCode::NotInThisMode;
    qint64 total = 0;
    if (receipt.Open && qAddOverflow(receipt.Total().Value, item.Summ.Value, &total))
        return ResultCode::ReceiptOverflow;
    // The receipt's sum and the shift's it joins at the close have to fit.
    if (ware) {
        const qint64 inReceipt = receipt.Open ? ware->ReceiptSums[type - 1].Value : 0;
        qint64 sum = 0;
        if (qAddOverflow(inReceipt, item.Summ.Value, &sum) || qAddOverflow(sum, ware->ShiftSums[type - 1].Value, &sum))
            return ResultCode::RegisterOverflow;
    }
    if (!receipt.Open)
        if (const int code = OpenReceipt(c, type))
            return code;
    AddLine(c, item);
    // Found anew: opening the receipt changed the base.
    if (ware)
        c.Register.State().Wares[c.Props.Int(D::WareCode)].ReceiptSums[type - 1].Value += item.Summ.Value;
    return 0;
}

// The item operation sends the storage's receipt type (1 income .. 4 return of expense).
int FNOperation(TCommandContext &c)
{
    const int type = c.Props.Int(D::CheckType);
    if (type < 1 || type > 4)
        return ResultCode::BadParameters;
    return AddItemOfType(c, type, TItemCommand::Operation);
}

// Sale, Buy and the returns: the receipt type is the command's.
template <int CheckType> int LegacyItem(TCommandContext &c)
{
    return AddItemOfType(c, ReceiptType(CheckType), TItemCommand::Legacy);
}

// A storno reverses an item of the open receipt of its type: a line of the item's sum taken off the
// total, which may not fall below 0. It opens no receipt.
int AddStorno(TCommandContext &c, int type, TItemCommand command)
{
    TOpenReceipt &receipt = c.Register.Receipt();
    if (!receipt.Open || receipt.CheckType != type)
        return ResultCode::NotInThisMode;
    TReceiptItem line;
    if (const int code = ReadItem(c, command, line))
        return code;
    if (line.Summ > receipt.Total())
        return ResultCode::NegativeTotal;
    line.Kind = TLineKind::Storno;
    line.Summ.Value = -line.Summ.Value;
    AddLine(c, line);
    return 0;
}

int Storno(TCommandContext &c)
{
    return AddStorno(c, c.Register.Receipt().CheckType, TItemCommand::Legacy);
}

// An excisable item of a receipt of the type OperationType names (0 to 3, numbered as OpenCheck's),
// or the storno of one (16 to 19).
int ExcisableOperation(TCommandContext &c)
{
    const int operation = c.Props.Int(D::OperationType);
    const bool storno = operation >= 16 && operation <= 19;
    const int type = ReceiptType(storno ? operation - 16 : operation);
    if (type == 0)
        return ResultCode::BadParameters;
    return storno ? AddStorno(c, type, TItemCommand::Excise) : AddItemOfType(c, type, TItemCommand::Excise);
}

// What a line adds to the receipt's total: its sum, or the sum taken off.
constexpr int Sign(TLineKind kind)
{
    return kind == TLineKind::Item || kind == TLineKind::Charge || kind == TLineKind::StornoDiscount ? 1 : -1;
}

// A discount or a charge on the subtotal (Summ1, whole kopecks, at one of the six tax groups), or the
// storno of one, printed with the receipt. Discounts may not take the total below 0, nor a storno
// reverse more than stands.
template <TLineKind Kind> int Adjust(TCommandContext &c)
{
    TOpenReceipt &receipt = c.Register.Receipt();
    const bool hasItems = std::any_of(receipt.Items.cbegin(), receipt.Items.cend(),
                                      [](const TReceiptItem &line) { return line.Kind == TLineKind::Item; });
    if (!receipt.Open || !hasItems)
        return ResultCode::NotInThisMode;
    TReceiptItem line;
    line.Kind = Kind;
    c.Props.Value(D::Summ1).ToCurrency(line.Summ);
    line.Tax = c.Props.Int(D::Tax1);
    line.Name = c.Props.Str(D::StringForPrinting);
    if (line.Summ.Value <= 0 || line.Summ.Value % 100 != 0 || line.Tax < 0 || line.Tax > LegacyTaxGroupCount)
        return ResultCode::BadParameters;
    constexpr bool storno = Kind == TLineKind::StornoDiscount || Kind == TLineKind::StornoCharge;
    if (storno) {
        constexpr TLineKind given = Kind == TLineKind::StornoDiscount ? TLineKind::Discount : TLineKind::Charge;
        qint64 standing = 0;
        for (const TReceiptItem &earlier : receipt.Items)
            if (earlier.Kind == given || earlier.Kind == Kind)
                standing += Sign(given) * earlier.Summ.Value;
        if (line.Summ.Value > standing)
            return ResultCode::BadParameters;
    }
    const qint64 total = receipt.Total().Value;
    if (Sign(Kind) < 0 && line.Summ.Value > total)
        return Kind == TLineKind::Discount ? ResultCode::DiscountTooLarge : ResultCode::NegativeTotal;
    qint64 sum = 0;
    if (Sign(Kind) > 0 && qAddOverflow(total, line.Summ.Value, &sum))
        return ResultCode::ReceiptOverflow;
    line.Summ.Value *= Sign(Kind);
    AddLine(c, line);
    return 0;
}

int CheckSubTotal(TCommandContext &c)
{
    if (!c.Register.Receipt().Open)
        return ResultCode::NotInThisMode;
    c.Props.SetValue(D::Summ1, c.Register.Receipt().Total());
    return 0;
}

// The tax sums the closing gives (TTaxSums).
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

// ОСН, УСН доход, УСН доход - расход, ЕНВД (a storage registered with it still takes it), ЕСХН, ПСН
constexpr int KnownTaxTypes = 1 | 2 | 4 | 8 | 16 | 32;

// The receipt's taxation system (tag 1055): a single one of those the register was registered with
// (TRegisterState::TaxType, a bit each). 0 leaves the choice to the register, which can make it only
// when it was registered with one. 0 for a value the register refuses.
int ReceiptTaxType(int given, int registered)
{
    const int taxType = given == 0 ? registered : given;
    const bool single = taxType > 0 && (taxType & (taxType - 1)) == 0;
    return single && (taxType & KnownTaxTypes) != 0 && (taxType & registered) != 0 ? taxType : 0;
}

// The taxation system of a document whose command names none and cannot be refused for it (the legacy
// closings, the older correction build): the register's single one, or the first of those it was
// registered with; 0 for a register registered with none.
int RegisteredTaxType(int registered)
{
    const int known = registered & KnownTaxTypes;
    return known & -known;
}

// Adds to a register of the map, or leaves it as it was: false when it would overflow.
bool AddTo(QMap<int, Currency> &registers, int number, qint64 value)
{
    qint64 sum = 0;
    if (qAddOverflow(registers.value(number).Value, value, &sum))
        return false;
    if (value != 0)
        registers[number] = Currency{sum};
    return true;
}

// What a closing reads beside the receipt and its payments.
struct TClosing
{
    int Payments;    // Summ1 .. Summ<Payments>
    bool Legacy;     // the legacy closings: a discount on the receipt in percent (DiscountOnCheck)
    bool Absolutes;  // a discount and a charge as sums (DiscountValue, ChargeValue)
    bool Kpk;        // answers the receipt's control code (KPKStr)
    bool Storage;    // the storage's own: tax sums, rounding, taxation system, a text before the total
};

constexpr TClosing LegacyClosing{4, true, false, false, false};
constexpr TClosing LegacyClosingEx{16, true, false, false, false};
constexpr TClosing KpkClosing{4, true, false, true, false};
constexpr TClosing AbsoluteClosing{4, true, true, false, false};
constexpr TClosing StorageClosing{16, false, false, false, true};

TReceiptItem AdjustmentLine(TLineKind kind, const QString &text, qint64 summ)
{
    TReceiptItem line;
    line.Kind = kind;
    line.Name = text;
    line.Summ.Value = Sign(kind) * summ;
    return line;
}

// The lines the closing adds to the receipt: the discount on the receipt, a percent of its subtotal
// (0 to 99.99), then the absolute discount and charge, in kopecks. Discounts may not take the total
// below 0. 0, or the code of the refusal.
int ClosingLines(TCommandContext &c, TClosing closing, QList<TReceiptItem> &lines)
{
    const qint64 subtotal = c.Register.Receipt().Total().Value;
    if (closing.Legacy) {
        double percent = 0;
        c.Props.Value(D::DiscountOnCheck).ToDouble(percent);
        if (!(percent >= 0 && percent <= 99.99))
            return ResultCode::BadParameters;
        const qint64 kopecks = std::llround(static_cast<long double>(subtotal / 100) * percent / 100);
        if (kopecks > 0)
            lines << AdjustmentLine(TLineKind::Discount, QStringLiteral("%1%").arg(percent, 0, 'f', 2), kopecks * 100);
    }
    if (closing.Absolutes) {
        Currency discount;
        Currency charge;
        c.Props.Value(D::DiscountValue).ToCurrency(discount);
        c.Props.Value(D::ChargeValue).ToCurrency(charge);
        if (discount.Value < 0 || charge.Value < 0 || discount.Value % 100 != 0 || charge.Value % 100 != 0)
            return ResultCode::BadParameters;
        if (discount.Value > 0)
            lines << AdjustmentLine(TLineKind::Discount, {}, discount.Value);
        if (charge.Value > 0)
            lines << AdjustmentLine(TLineKind::Charge, {}, charge.Value);
    }
    qint64 total = subtotal;
    for (const TReceiptItem &line : lines) {
        if (qAddOverflow(total, line.Summ.Value, &total))
            return ResultCode::ReceiptOverflow;
        if (total < 0)
            return ResultCode::DiscountTooLarge;
    }
    return 0;
}

// The receipt's control code as a register with a protected journal prints it: the code's number and
// a six-digit value. A storage's receipt gives its document's number and the end of its fiscal sign; a
// register with a fiscal memory numbers the codes by the receipts it closed and computes the value over
// the receipt's number, total and time.
QString ControlCode(TCommandContext &c, const TArchivedDocument *document, Currency total)
{
    quint32 number = 0;
    quint32 value = 0;
    if (document) {
        number = quint32(document->Number);
        value = document->FiscalSign;
    } else {
        const TRegisterState &state = c.Register.State();
        number = CounterValue(state.OperationRegisters, SR::CounterPairs(false)[SR::ReceiptsCounter]);
        value = CRCCITT16(QByteArray::number(number) + '|' + QByteArray::number(total.Value) + '|'
                          + c.Register.Now().toString(Qt::ISODate).toLatin1());
    }
    return QStringLiteral("%1 #%2").arg(number, 8, 10, QLatin1Char('0')).arg(value % 1000000, 6, 10, QLatin1Char('0'));
}

// The legacy closings take the register's tax figures and print nothing of their own beside their
// discounts and charge. FNCloseCheckEx may give the tax sums (TaxValue1..10), take up to 99 kopecks
// off the total (RoundingSumm), name the taxation system (TaxType) and print a text before the total
// (StringForPrinting).
template <TClosing Closing> int CloseReceipt(TCommandContext &c)
{
    TOpenReceipt &receipt = c.Register.Receipt();
    if (!receipt.Open)
        return ResultCode::NotInThisMode;
    TRegisterState &state = c.Register.State();
    const TReceiptForm form = TReceiptForm::Of(c.Register);
    const int rounding = Closing.Storage ? c.Props.Int(D::RoundingSumm) : 0;
    const int taxType = Closing.Storage ? ReceiptTaxType(c.Props.Int(D::TaxType), state.TaxType)
                        : form.Storage  ? RegisteredTaxType(state.TaxType)
                                        : 0;
    if (rounding < 0 || rounding > 99 || (Closing.Storage && taxType == 0))
        return ResultCode::BadParameters;
    QList<TReceiptItem> lines = receipt.Items;
    QList<TReceiptItem> added;
    if (const int code = ClosingLines(c, Closing, added))
        return code;
    lines << added;
    static_assert(Closing.Payments >= 1 && Closing.Payments <= PaymentKind::PaymentCount);
    // Cash, and what is paid otherwise: only cash gives change.
    PaymentKind::TPayments payments{};
    Currency otherwise;
    for (int i = 0; i < Closing.Payments; ++i) {
        Currency &payment = payments[i];
        c.Props.Value(PaymentSumms[i]).ToCurrency(payment);
        if (payment.Value < 0 || (i > 0 && qAddOverflow(otherwise.Value, payment.Value, &otherwise.Value)))
            return ResultCode::BadParameters;
    }
    const Currency cash = payments[0];
    Currency beforeRounding;
    for (const TReceiptItem &line : lines)
        beforeRounding.Value += line.Summ.Value;
    // The buyer pays the total less the rounding; the items keep their sums.
    const Currency total{beforeRounding.Value - rounding * 100};
    qint64 paid = 0;
    if (total.Value < 0 || otherwise.Value > total.Value || qAddOverflow(cash.Value, otherwise.Value, &paid))
        return ResultCode::BadParameters;
    if (paid < total.Value)
        return ResultCode::PaymentTooSmall;
    const Currency change{paid - total.Value};

    const int type = receipt.CheckType;
    const TSettledItems items = SettledItems(lines, beforeRounding);
    if (!TagsFit(c, items, form))
        return ResultCode::BadCommandParameters;
    // Money comes into the drawer with income and with a return of expense. A correction receipt
    // moves the drawer and the storage's totals, but not the shift's registers, which count the
    // storage's receipts alone (FNCountersSync). The departments and rates take the items' sums.
    const bool moneyIn = type == 1 || type == 4;
    QMap<int, Currency> registers = state.CashRegisters;
    Currency nonClearable = state.NonClearable[type - 1];
    bool fits = AddTo(registers, SR::CashInDrawer, (moneyIn ? 1 : -1) * (cash.Value - change.Value))
                && !qAddOverflow(nonClearable.Value, total.Value, &nonClearable.Value);
    if (!receipt.Correction) {
        fits = fits && AddTo(registers, SR::ReceiptSum[type], total.Value);
        for (const auto &[index, item] : items) {
            if (item.Department >= 1 && item.Department <= SR::LastDepartment)
                fits = fits && AddTo(registers, SR::DepartmentSum(type, item.Department), item.Summ.Value);
            if (item.Tax >= 1 && item.Tax <= TaxCodeCount)
                fits = fits && AddTo(registers, SR::TaxTurnover(type, item.Tax), item.Summ.Value)
                       && AddTo(registers, SR::TaxSum(type, item.Tax), ItemTax(item).Value);
        }
    }
    TReceiptMove move;
    move.Type = type;
    move.Correction = receipt.Correction;
    move.Total = total;
    move.Payments = payments;
    move.Payments[0] = Currency{cash.Value - change.Value};
    move.Lines = int(lines.size());
    for (const auto &[index, item] : items)
        if (item.Tax >= 1 && item.Tax <= ExtendedRegister::BlockTaxCodes)
            move.Taxes[item.Tax].Value += ItemTax(item).Value;
    if (!fits || !AddReceipt(registers, move))
        return ResultCode::RegisterOverflow;
    state.CashRegisters = registers;
    state.NonClearable[type - 1] = nonClearable;
    if (!receipt.Correction)
        ++state.OperationRegisters[SR::ReceiptCount[type]];
    const auto pairs = SR::CounterPairs(c.Register.Profile().HasFiscalStorage());
    AddToCounter(state.OperationRegisters, pairs[SR::ReceiptsCounter], 1);
    AddToCounter(state.OperationRegisters, pairs[SR::LinesCounter], lines.size());
    CountReceipt(state, c.Register.Now(), type, total, receipt.Correction);

    // A correction's type is of the user's own accord unless it was sent.
    if (receipt.Correction)
        CorrectionHead(c, form, 0);
    const QMap<int, Currency> taxes = TaxTotals(items, Closing.Storage ? GivenTaxSums(c) : TTaxSums{});
    PrintReceiptBody(c, form, lines,
                     {Closing.Storage ? c.Props.Str(D::StringForPrinting) : QString(), rounding, total,
                      PaymentKind::SumByKind(payments), change},
                     taxes);

    AddReceiptTags(c, form, items, total, PaymentKind::SumByKind(move.Payments), taxType, taxes);
    const TArchivedDocument *document = KeptDocument(c, receipt.Correction ? 31 : 3, total, type);
    if (document)
        StoreSaleNotification(c, *document);
    c.Register.Document().Close();
    c.Register.LastDocument() = c.Register.Document();
    receipt = TOpenReceipt{};
    CloseWareReceipt(state.Wares);
    c.Props.SetValue(D::Change, change);
    if (Closing.Kpk)
        c.Props.SetValue(D::KPKStr, ControlCode(c, document, total));
    if (document)
        ShowDocument(c, *document);
    PrintDocumentEnd(c, form, document, taxType);
    return 0;
}

// A correction receipt of format 1.05 is begun in the storage, takes the tags of its basis (1177 to
// 1179) and is built whole from its sums: it has no items. Its shift opens as a receipt's does.
const QString CorrectionKind = QStringLiteral("Кассовый чек коррекции");

// Begun and not built yet; a correction receipt opened for items (FNOpenCheckCorrection) is not one.
bool CorrectionBegun(TCommandContext &c)
{
    const TFiscalDocument &document = c.Register.Document();
    return !c.Register.Receipt().Open && document.IsOpen() && document.Kind() == CorrectionKind;
}

int FNBeginCorrectionReceipt(TCommandContext &c)
{
    if (!RegisterIsFiscal(c))
        return ResultCode::WrongFiscalState;
    if (c.Register.DocumentOpen())
        return ResultCode::NotInThisMode;
    if (!c.Register.State().SessionOpen)
        if (const int code = OpenShift(c))
            return code;
    c.Register.Document().Open(CorrectionKind);
    return 0;
}

// The full build: Summ1 the total, Summ2..Summ6 its payments by kind, Summ7..Summ12 the sums of the tax codes
// 1 to 6 and, when AddTaxesEnabled, Summ17..Summ20 those of 7 to 10.
int ReadCorrection2(TCommandContext &c, TCorrection &correction)
{
    static constexpr TDispId payments[PaymentKind::Count] = {D::Summ2, D::Summ3, D::Summ4, D::Summ5, D::Summ6};
    static constexpr TDispId taxes[TaxCodeCount] = {D::Summ7,  D::Summ8,  D::Summ9,  D::Summ10, D::Summ11,
                                                    D::Summ12, D::Summ17, D::Summ18, D::Summ19, D::Summ20};
    correction.Type = c.Props.Int(D::CalculationSign);
    correction.CorrectionType = c.Props.Int(D::CorrectionType);
    correction.TaxType = ReceiptTaxType(c.Props.Int(D::TaxType), c.Register.State().TaxType);
    for (size_t i = 0; i < std::size(payments); ++i)
        c.Props.Value(payments[i]).ToCurrency(correction.Payments[i]);
    const int given = c.Props.Bool(D::AddTaxesEnabled) ? TaxCodeCount : LegacyTaxGroupCount;
    for (int code = 1; code <= given; ++code)
        c.Props.Value(taxes[code - 1]).ToCurrency(correction.Taxes[code]);
    const bool known = correction.CorrectionType == 0 || correction.CorrectionType == 1;
    return known && correction.TaxType != 0 ? 0 : ResultCode::BadParameters;
}

// The older build: the total of CheckType in cash, under the register's taxation system.
int ReadCorrection(TCommandContext &c, TCorrection &correction)
{
    correction.Type = c.Props.Int(D::CheckType);
    c.Props.Value(D::Summ1).ToCurrency(correction.Payments[PaymentKind::Cash]);
    correction.TaxType = RegisteredTaxType(c.Register.State().TaxType);
    return 0;
}

// Builds the correction begun: its payments add up to its total; it moves the drawer and the
// storage's totals as a correction receipt closed with items does, and is printed and archived.
template <int (*Read)(TCommandContext &, TCorrection &)> int BuildCorrection(TCommandContext &c)
{
    if (!CorrectionBegun(c))
        return ResultCode::NotInThisMode;
    TCorrection correction;
    c.Props.Value(D::Summ1).ToCurrency(correction.Total);
    if (const int code = Read(c, correction))
        return code;
    const int type = correction.Type;
    qint64 paid = 0;
    bool valid = (type == 1 || type == 3) && correction.Total.Value >= 0;
    for (const Currency &payment : correction.Payments)
        valid = valid && payment.Value >= 0 && !qAddOverflow(paid, payment.Value, &paid);
    for (const Currency &tax : correction.Taxes)
        valid = valid && tax.Value >= 0;
    if (!valid || paid != correction.Total.Value)
        return ResultCode::BadParameters;

    TRegisterState &state = c.Register.State();
    TReceiptMove move;
    move.Type = type;
    move.Correction = true;
    move.Total = correction.Total;
    for (int kind = 0; kind < PaymentKind::Count; ++kind)
        move.Payments[PaymentKind::Kinds[kind].FirstPayment - 1] = correction.Payments[kind];
    QMap<int, Currency> registers = state.CashRegisters;
    Currency nonClearable = state.NonClearable[type - 1];
    if (!AddTo(registers, SR::CashInDrawer, (type == 1 ? 1 : -1) * correction.Payments[PaymentKind::Cash].Value)
        || qAddOverflow(nonClearable.Value, correction.Total.Value, &nonClearable.Value) || !AddReceipt(registers, move))
        return ResultCode::RegisterOverflow;
    state.CashRegisters = registers;
    state.NonClearable[type - 1] = nonClearable;
    AddToCounter(state.OperationRegisters, SR::CounterPairs(true)[SR::ReceiptsCounter], 1);
    CountReceipt(state, c.Register.Now(), type, correction.Total, true);

    const TReceiptForm form = TReceiptForm::Of(c.Register);
    TFiscalDocument &document = c.Register.Document();
    BuildCorrectionDocument(c, form, correction);
    const TArchivedDocument &archived = AppendDocument(c, 31, correction.Total, type);
    document.Close();
    c.Register.LastDocument() = document;
    ShowDocument(c, archived);
    c.Props.SetValue(D::ReceiptNumber, state.ReceiptNumber);
    PrintDocumentEnd(c, form, &archived, correction.TaxType);
    return 0;
}

int CancelReceipt(TCommandContext &c)
{
    if (!c.Register.Receipt().Open)
        return ResultCode::NotInThisMode;
    Currency summ;
    for (const TReceiptItem &line : c.Register.Receipt().Items)
        summ.Value += line.Summ.Value;
    AddCancelled(c.Register.State().CashRegisters, summ);
    BeginWareReceipt(c.Register.State().Wares);  // a cancelled sale moved nothing
    c.Changed = true;
    c.Register.Receipt() = TOpenReceipt{};
    c.Register.Document().Close();
    PrintLaidOut(c, QStringLiteral("ЧЕК АННУЛИРОВАН"), 2);
    return 0;
}

// The driver's way back to a register ready for work: whatever receipt or document was begun is
// cancelled.
int ResetECR(TCommandContext &c)
{
    if (c.Register.Receipt().Open)
        return CancelReceipt(c);
    c.Register.Document().Close();
    c.Register.SetNonFiscalDocument(0);
    return 0;
}

template <bool Income> int CashInOut(TCommandContext &c)
{
    if (c.Register.DocumentOpen())
        return ResultCode::NotInThisMode;
    Currency summ;
    c.Props.Value(D::Summ1).ToCurrency(summ);
    QMap<int, Currency> &registers = c.Register.State().CashRegisters;
    if (summ.Value <= 0)
        return ResultCode::BadParameters;
    if (!Income && summ > registers.value(SR::CashInDrawer))
        return ResultCode::NotEnoughCash;
    QMap<int, Currency> moved = registers;
    if (!AddTo(moved, SR::CashInDrawer, Income ? summ.Value : -summ.Value) || !AddCashOperation(moved, Income, summ))
        return ResultCode::RegisterOverflow;
    registers = moved;
    AddToCounter(c.Register.State().OperationRegisters,
                 SR::CounterPairs(c.Register.Profile().HasFiscalStorage())[SR::CashCounter], 1);
    c.Changed = true;
    c.Register.PrintDocument({{TPaperLine::Printed,
                               QStringLiteral("%1 =%2").arg(Income ? QStringLiteral("ВНЕСЕНИЕ") : QStringLiteral("ВЫПЛАТА"),
                                                            Amount(summ)),
                               1, 1}});
    return 0;
}

int GetCashReg(TCommandContext &c)
{
    const int number = c.Props.Int(D::RegisterNumber);
    if (number < 0 || number > SR::LastRegister)
        return ResultCode::BadParameters;
    c.Props.SetValue(D::ContentsOfCashRegister, c.Register.State().CashRegisters.value(number));
    c.Props.SetValue(D::NameCashReg, CashRegisterName(number));
    return 0;
}

int GetCashRegEx(TCommandContext &c)
{
    const int number = c.Props.Int(D::RegisterNumber);
    if (number < ExtendedRegister::First || number > ExtendedRegister::Last)
        return ResultCode::BadParameters;
    c.Props.SetValue(D::ContentsOfCashRegister, ExtendedRegisterValue(c.Register.State(), number));
    c.Props.SetValue(D::NameCashRegEx, ExtendedRegisterName(number));
    return 0;
}

int GetOperationReg(TCommandContext &c)
{
    const int number = c.Props.Int(D::RegisterNumber);
    if (number < 0 || number >= c.Register.Profile().OperationRegisterCount)
        return ResultCode::BadParameters;
    c.Props.SetValue(D::ContentsOfOperationRegister, c.Register.State().OperationRegisters.value(number));
    c.Props.SetValue(D::NameOperationReg, OperationRegisterName(number));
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

// A receipt type's totals per payment (Summ1..Summ16), or for CheckType 5 the corrections' totals
// per type (Summ1..Summ4, the rest 0). Summ1..Summ16 of a type add up to FNGetNonClearableSumm's.
int FNGetNonClearableSummEx(TCommandContext &c)
{
    using namespace ExtendedRegister;
    static constexpr int CorrectionType = 5;
    const int type = c.Props.Int(D::CheckType);
    if (type < 1 || type > CorrectionType)
        return ResultCode::BadParameters;
    const QMap<int, Currency> &registers = c.Register.State().CashRegisters;
    for (int index = 0; index < PaymentCount; ++index) {
        const int number = type == CorrectionType ? (index < 4 ? TotalCorrectionSum(index + 1) : 0)
                                                  : TotalPayment(type, index + 1);
        c.Props.SetValue(PaymentSumms[index], number ? registers.value(number) : Currency{});
    }
    return 0;
}

// The registers' counters become what the fiscal storage counts: the receipt counters (operation
// registers 144 to 147) and the extended count registers of receipts, corrections and shifts, from the
// documents in its archive. Sums and the counts the storage does not keep stay.
int FNCountersSync(TCommandContext &c)
{
    if (!c.Register.Profile().HasFiscalStorage())
        return ResultCode::NotSupported;
    if (c.Register.DocumentOpen())
        return ResultCode::NotInThisMode;
    const TKindCounts kinds = c.Register.State().Archive.Kinds();
    for (int type = 1; type <= 4; ++type)
        c.Register.State().OperationRegisters[SR::ReceiptCount[type]] = kinds.value({3, type});
    SyncStorageCounts(c.Register.State());
    return 0;
}

} // namespace

void AddReceiptCommands(TCommandTable &table)
{
    const std::pair<M, TCommandHandler> handlers[] = {
        {M::OpenSession, Saved<OpenShift>},
        {M::FNOpenSession, Saved<OpenShift>},
        {M::PrintReportWithCleaning, Saved<CloseShift<false>>},
        {M::FNCloseSession, Saved<CloseShift<false>>},
        {M::PrintZReportInBuffer, Saved<CloseShift<true>>},
        {M::OpenCheck, OpenCheck},
        {M::FNOpenCheckCorrection, StorageOnly<FNOpenCheckCorrection>},
        {M::FNBeginCorrectionReceipt, StorageOnly<FNBeginCorrectionReceipt>},
        {M::FNBuildCorrectionReceipt, StorageOnly<Saved<BuildCorrection<ReadCorrection>>>},
        {M::FNBuildCorrectionReceipt2, StorageOnly<Saved<BuildCorrection<ReadCorrection2>>>},
        {M::FNOperation, StorageOnly<FNOperation>},
        {M::Sale, LegacyItem<0>},
        {M::SaleEx, LegacyItem<0>},
        {M::Buy, LegacyItem<1>},
        {M::ReturnSale, LegacyItem<2>},
        {M::ReturnBuy, LegacyItem<3>},
        {M::Storno, Storno},
        {M::ExcisableOperation, ExcisableOperation},
        {M::Discount, Adjust<TLineKind::Discount>},
        {M::Charge, Adjust<TLineKind::Charge>},
        {M::StornoDiscount, Adjust<TLineKind::StornoDiscount>},
        {M::StornoCharge, Adjust<TLineKind::StornoCharge>},
        {M::CheckSubTotal, CheckSubTotal},
        {M::CloseCheck, Saved<CloseReceipt<LegacyClosing>>},
        {M::CloseCheckEx, Saved<CloseReceipt<LegacyClosingEx>>},
        {M::CloseCheckWithKPK, Saved<CloseReceipt<KpkClosing>>},
        {M::CloseCheckBel, Saved<CloseReceipt<AbsoluteClosing>>},
        {M::FNCloseCheckEx, StorageOnly<Saved<CloseReceipt<StorageClosing>>>},
        {M::CancelCheck, CancelReceipt},
        {M::SysAdminCancelCheck, CancelReceipt},
        {M::ResetECR, ResetECR},
        {M::FNCountersSync, Saved<FNCountersSync>},
        {M::CashIncome, CashInOut<true>},
        {M::CashOutcome, CashInOut<false>},
        {M::GetCashReg, GetCashReg},
        {M::GetCashRegEx, GetCashRegEx},
        {M::FNGetNonClearableSummEx, StorageOnly<FNGetNonClearableSummEx>},
        {M::GetOperationReg, GetOperationReg},
        {M::FNGetNonClearableSumm, FNGetNonClearableSumm},
    };
    for (const auto &[method, handler] : handlers)
        table[int(method)] = handler;
}
