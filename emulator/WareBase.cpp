/*
 * Keeps each ware entry's sums in step with receipts and shifts, and turns the ware base into the
 * saved state's JSON and back. BeginWareReceipt zeroes every entry's receipt sums,
 * CloseWareReceipt adds them into the shift sums type by type, and CloseWareShift zeroes the shift
 * sums, so they are meant to be called in that order over a receipt's and a shift's life. Reading
 * builds a separate map and assigns it to `wares` only once every key and entry has passed, so a
 * failed read leaves the caller's base untouched.
 */
#include "WareBase.h"

#include "SavedValues.h"

#include <QJsonArray>
#include <QJsonObject>
#include <algorithm>

namespace SV = SavedValues;

bool TWare::IsValid() const
{
    // Group 0 means no tax; groups above LastTaxGroup are rejected.
    const auto taxOk = [](int tax) { return tax >= 0 && tax <= LastTaxGroup; };
    // Currency counts 100 units to the kopeck, so `% 100` rejects a price finer than a kopeck: a
    // Value of 123456 fails, while 123400 passes.
    return Department >= 0 && Department <= LastDepartment && Price.Value >= 0 && Price.Value <= LargestPrice && Price.Value % 100 == 0
           && Text.size() <= TextLength && std::all_of(Taxes.begin(), Taxes.end(), taxOk);
}

void BeginWareReceipt(TWareBase &wares)
{
    for (TWare &ware : wares)
        ware.ReceiptSums = {};
}

void CloseWareReceipt(TWareBase &wares)
{
    // Index i holds receipt type i + 1 in both arrays, so sums add up type by type; the receipt
    // sums are kept, not cleared.
    for (TWare &ware : wares)
        for (std::size_t type = 0; type < ware.ShiftSums.size(); ++type)
            ware.ShiftSums[type].Value += ware.ReceiptSums[type].Value;
}

void CloseWareShift(TWareBase &wares)
{
    for (TWare &ware : wares)
        ware.ShiftSums = {};
}

namespace {

QJsonArray MoneyArray(const std::array<Currency, 4> &sums)
{
    QJsonArray json;
    for (const Currency &sum : sums)
        json.append(SV::Money(sum));
    return json;
}

// Four sums, none below 0: a sale's register only grows.
bool ReadSums(const QJsonValue &json, std::array<Currency, 4> &sums)
{
    const QJsonArray list = json.toArray();
    if (!json.isArray() || list.size() != qsizetype(sums.size()))
        return false;
    // Any negative sum fails the whole read.
    for (std::size_t i = 0; i < sums.size(); ++i)
        if (!SV::ReadMoney(list[qsizetype(i)], sums[i]) || sums[i].Value < 0)
            return false;
    return true;
}

bool ReadWare(const QJsonObject &json, TWare &ware)
{
    const QJsonArray taxes = json.value("taxes").toArray();
    if (!SV::ReadWhole(json.value("department"), 0, TWare::LastDepartment, ware.Department)
        || !SV::ReadMoney(json.value("price"), ware.Price) || !json.value("text").isString()
        || taxes.size() != qsizetype(ware.Taxes.size()) || !ReadSums(json.value("receipt"), ware.ReceiptSums)
        || !ReadSums(json.value("shift"), ware.ShiftSums))
        return false;
    // The receipt's sums join the shift's as it closes: their sum has to fit.
    for (std::size_t i = 0; i < ware.ShiftSums.size(); ++i) {
        qint64 joined = 0;
        // The joined value is thrown away; the check only proves that a later CloseWareReceipt
        // cannot overflow this pair.
        if (qAddOverflow(ware.ShiftSums[i].Value, ware.ReceiptSums[i].Value, &joined))
            return false;
    }
    // Length is not checked here; IsValid below rejects a text longer than TextLength.
    ware.Text = json.value("text").toString();
    for (std::size_t i = 0; i < ware.Taxes.size(); ++i)
        if (!SV::ReadWhole(taxes[qsizetype(i)], 0, TWare::LastTaxGroup, ware.Taxes[i]))
            return false;
    // Rechecks what the reads alone do not cover, such as whole kopecks, LargestPrice and text
    // length.
    return ware.IsValid();
}

} // namespace

QJsonValue WareBaseJson(const TWareBase &wares)
{
    QJsonObject json;
    for (auto it = wares.cbegin(); it != wares.cend(); ++it) {
        QJsonArray taxes;
        for (int tax : it->Taxes)
            taxes.append(tax);
        // JSON keys are strings, so each code is written in plain decimal, which ReadWareBase
        // checks for when it reads.
        json.insert(QString::number(it.key()), QJsonObject{{"department", it->Department},
                                                           {"price", SV::Money(it->Price)},
                                                           {"text", it->Text},
                                                           {"taxes", taxes},
                                                           {"receipt", MoneyArray(it->ReceiptSums)},
                                                           {"shift", MoneyArray(it->ShiftSums)}});
    }
    return json;
}

bool ReadWareBase(const QJsonValue &json, TWareBase &wares)
{
    // An absent value is a state saved before the base was kept: it succeeds and leaves `wares` as
    // it was.
    if (json.isUndefined())
        return true;
    if (!json.isObject())
        return false;
    TWareBase read;
    const QJsonObject object = json.toObject();
    for (auto it = object.begin(); it != object.end(); ++it) {
        bool number = false;
        const int code = it.key().toInt(&number);
        TWare ware;
        // The round-trip test rejects keys that toInt accepts but that were never written, such as
        // "007", which reads as 7 but prints as "7".
        if (!number || QString::number(code) != it.key() || code < TWare::FirstCode || code > TWare::LastCode
            || !it.value().isObject() || !ReadWare(it.value().toObject(), ware))
            return false;
        read.insert(code, ware);
    }
    // Reached only when every entry passed, so the caller's base is never left half replaced.
    wares = read;
    return true;
}
