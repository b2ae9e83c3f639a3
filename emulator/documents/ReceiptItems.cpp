/*
 * Turns a receipt's lines into what the storage takes. SettledItems applies stornos to matching
 * items, then spreads the difference from the receipt total over the items and drops items
 * reversed whole. Each item keeps its line index, which picks the tags sent for that line.
 * ItemStructure builds the item's 1059 structure from the item and those sent tags. TagsFit
 * encodes the document's tags and each item's structure and rejects any encoding longer than
 * 0xFFFF bytes.
 */
#include "ReceiptItems.h"

#include "TaxRates.h"

#include <algorithm>

namespace {

// Quantities are kept to thousandths: what is left below that is none.
constexpr double NoQuantity = 1e-6;

// part * rest / whole, rounded down, whole past 0.
qint64 FloorShare(qint64 part, qint64 whole, qint64 rest)
{
    // The product is formed in 128 bits, so part * rest cannot overflow 64 bits before the
    // division.
    const __int128 product = static_cast<__int128>(part) * rest;
    __int128 share = product / whole;
    // Division truncates toward zero, so a negative inexact quotient is stepped down to the floor:
    // 3 * -5 / 10 gives -1, corrected to -2.
    if (product % whole != 0 && product < 0)
        --share;
    return qint64(share);
}

} // namespace

TFiscalTag Vln(int number, qint64 value)
{
    return TFiscalTag{number, TFiscalTag::Vln, OleVariant(QString::number(value)), {}, {}};
}

TFiscalTag Vln(int number, Currency value)
{
    // Value divided by 100 and truncated: a Value of 1050000 is written as 10500.
    return Vln(number, value.Value / 100);
}

Currency ItemTax(const TReceiptItem &item)
{
    // An untaxed rate yields zero. Otherwise an explicitly given tax wins over the one computed
    // from the sum.
    return IsTaxed(item.Tax) ? item.GivenTax.value_or(IncludedTax(item.Summ, item.Tax)) : Currency{};
}

TFiscalTag ItemStructure(const TReceiptItem &item, const QList<TFiscalTag> &sent, const TReceiptForm &form)
{
    TFiscalTag position{1059, TFiscalTag::Structure, {}, {}, {}};
    position.Members = {TFiscalTag{1030, TFiscalTag::String, OleVariant(item.Name), {}, {}}, Vln(1079, item.Price),
                        TFiscalTag{1023, TFiscalTag::Fvln, OleVariant(item.Quantity), {}, {}}};
    // The fraction structure (1291) goes in only in format 1.2 and only for a fractional line.
    if (item.Denominator > 0 && form.Format12())
        position.Members << TFiscalTag{1291, TFiscalTag::Structure, {},
                                       {Vln(1293, item.Numerator), Vln(1294, item.Denominator)}, {}};
    position.Members << Vln(1043, item.Summ);
    if (item.Tax != 0 && form.Makes(1199))
        position.Members << TFiscalTag::OfByte(1199, FormatTaxRate(item.Tax));
    if (IsTaxed(item.Tax) && form.Makes(1200))
        position.Members << Vln(1200, ItemTax(item));
    const TItemSigns signs = item.Signs.value_or(TItemSigns{});
    position.Members << TFiscalTag::OfByte(1214, signs.PaymentType);
    // The subject is written when the item sent it, or when the settings still have the register
    // make it.
    if (signs.SubjectGiven || form.Makes(1212))
        position.Members << TFiscalTag::OfByte(1212, signs.Subject);
    if (form.Format12()) {
        position.Members << TFiscalTag::OfByte(2108, signs.MeasureUnit);
        if (signs.GoodsStatus != 0)
            position.Members << TFiscalTag::OfByte(2110, signs.GoodsStatus);
    }
    // Tags sent for the line go last, after the register's own members.
    position.Members << sent;
    return position;
}

TSettledItems SettledItems(const QList<TReceiptItem> &lines, Currency total)
{
    TSettledItems items;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const TReceiptItem &line = lines[i];
        if (line.Kind == TLineKind::Item)
            items.append({i, line});
        if (line.Kind != TLineKind::Storno)
            continue;
        // Searches back from the newest item. Fractional items never match. A storno matches only
        // while the item keeps more quantity than it removes and its sum stays at or above zero.
        const auto reversed = std::find_if(items.rbegin(), items.rend(), [&line](const auto &entry) {
            const TReceiptItem &item = entry.second;
            return item.Denominator == 0 && item.Price == line.Price && item.Tax == line.Tax
                   && item.Department == line.Department && item.Quantity > line.Quantity - NoQuantity
                   && item.Summ.Value + line.Summ.Value >= 0;
        });
        // A storno that matches nothing changes no item; its sum shows up in `rest` below.
        if (reversed != items.rend()) {
            reversed->second.Quantity -= line.Quantity;
            reversed->second.Summ.Value += line.Summ.Value;
        }
    }
    qint64 settled = 0;
    for (const auto &[index, item] : items)
        settled += item.Summ.Value;
    if (const qint64 rest = total.Value - settled; rest != 0 && !items.isEmpty()) {
        qint64 given = 0;
        for (qsizetype k = 0; k + 1 < items.size(); ++k) {
            TReceiptItem &item = items[k].second;
            // Shares are computed in hundredths of Value and rounded down. Example: items 300000
            // and 700000, total 900000. Then rest is -100000 and the first share is floor(3000 *
            // -1000 / 10000) = -300, that is -30000. With a settled sum of zero or less, every
            // share is 0.
            const qint64 share = settled > 0 ? FloorShare(item.Summ.Value / 100, settled / 100, rest / 100) * 100 : 0;
            item.Summ.Value += share;
            given += share;
        }
        // The last item absorbs what the rounded shares left, so the sums add up to `total`
        // exactly; in the example it gets -70000.
        items.last().second.Summ.Value += rest - given;
    }
    // Runs after the spreading: only items left with no quantity and a zero sum are dropped.
    items.removeIf([](const auto &entry) { return entry.second.Quantity < NoQuantity && entry.second.Summ.Value == 0; });
    return items;
}

bool TagsFit(TCommandContext &c, const TSettledItems &items, const TReceiptForm &form)
{
    const TFiscalDocument &document = c.Register.Document();
    // One buffer is reused for every encoding; only its size after each successful Encode is
    // checked.
    QByteArray value;
    for (const TFiscalTag &tag : document.Tags())
        if (tag.Encode(value) && value.size() > 0xFFFF)
            return false;
    for (const auto &[index, item] : items)
        if (ItemStructure(item, document.ItemTags().value(index), form).Encode(value) && value.size() > 0xFFFF)
            return false;
    return true;
}
