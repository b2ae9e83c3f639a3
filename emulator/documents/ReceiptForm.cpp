#include "ReceiptForm.h"

#include "EmulatedRegister.h"

#include <algorithm>
#include <iterator>

namespace {

// The work-mode bits (TRegisterState::WorkMode) a receipt's tags depend on.
constexpr int AutomaticMode = 0x04;
constexpr int InternetMode = 0x20;

// Table 17, field 28: the bit that leaves each tag the register makes itself out of the documents. Bit 12
// makes 1200 even where bit 4 leaves it out; bit 5 leaves out the subject a 1.05 register gives an item
// sent without one.
constexpr std::pair<int, int> LeftOut[] = {{0, 1048}, {1, 1018}, {2, 1009}, {3, 1187}, {4, 1200}, {10, 1199}, {11, 1060}};
constexpr int Made1200Bit = 12;
constexpr int Own1212Bit = 5;

// Table 17, field 12: the bit of each tag it decides on, and whether the bit puts on the paper what is
// left off without it, or keeps off what is printed without it. The user, the address, the place and
// the shift's and receipt's numbers (bits 0 to 2 and 14) are printed whatever their bits say, as the
// format's printed form holds them; bit 16 is of narrow receipt layouts, which the register has not.
struct TPrintBit
{
    int Bit;
    int Tag;
    bool PutsOn;
};
constexpr TPrintBit PrintBits[] = {
    {3, 1117, true},   {4, 1008, true},   {5, 1212, true},   {6, 1060, false},  {7, 1102, false},
    {7, 1103, false},  {7, 1104, false},  {7, 1105, false},  {7, 1106, false},  {7, 1107, false},
    {8, 1199, false},  {8, 1200, false},  {9, 1227, false},  {10, 1222, false}, {10, 1223, false},
    {10, 1005, false}, {10, 1016, false}, {10, 1026, false}, {10, 1044, false}, {10, 1073, false},
    {10, 1074, false}, {10, 1075, false}, {11, 1224, false}, {11, 1171, false}, {11, 1225, false},
    {11, 1226, false}, {12, 1229, false}, {13, 1230, false}, {15, 2106, false}, {17, 2108, false},
    {18, 1228, true},
};

bool BitSet(quint32 mask, int bit)
{
    return (mask & (1u << bit)) != 0;
}

// The taxation systems (tag 1055, a bit each) as the receipt prints them.
constexpr std::pair<int, const char *> TaxSystemNames[] = {{1, "ОСН"},  {2, "УСН ДОХОД"}, {4, "УСН ДОХОД-РАСХОД"},
                                                           {8, "ЕНВД"}, {16, "ЕСХН"},     {32, "ПСН"}};

QString TaxSystemName(int taxType)
{
    const auto found = std::find_if(std::cbegin(TaxSystemNames), std::cend(TaxSystemNames),
                                     [taxType](const auto &entry) { return entry.first == taxType; });
    return found != std::cend(TaxSystemNames) ? QString::fromUtf8(found->second) : QString::number(taxType);
}

// The tags the document's end prints by their names rather than as sent; the buyer's structure (1256)
// among them, whose name and INN it prints.
constexpr int FooterTags[] = {1021, 1008, 1117, 1227, 1228, 1256};

// The value of the document's tag as the receipt prints it, sent alone or in the buyer's structure;
// empty when it has none.
QString SentValue(const TFiscalDocument &document, int number)
{
    for (const TFiscalTag &tag : document.Tags()) {
        if (tag.Number == number)
            return tag.PrintedValue();
        if (tag.Number == 1256)
            for (const TFiscalTag &member : tag.Members)
                if (member.Number == number)
                    return member.PrintedValue();
    }
    return {};
}

} // namespace

TReceiptForm TReceiptForm::Of(TEmulatedRegister &device)
{
    TReceiptForm form;
    form.Storage = device.Profile().HasFiscalStorage();
    if (!form.Storage)
        return form;
    const TRegisterState &state = device.State();
    form.Version = DocumentFormat::Current(device);
    form.Settings = DocumentFormat::Settings(device);
    form.INN = state.INN;
    form.RegistrationNumber = state.RegistrationNumber;
    form.FNSerial = state.FNSerial;
    form.WorkMode = state.WorkMode;
    if (form.Automatic() && !state.RegistrationHistory.isEmpty())
        form.AutomatNumber = state.RegistrationHistory.last().AutomatNumber;
    return form;
}

bool TReceiptForm::Automatic() const
{
    return (WorkMode & AutomaticMode) != 0;
}

bool TReceiptForm::Makes(int tag) const
{
    const quint32 bits = Settings.Minimized;
    if (tag == 1200 && BitSet(bits, Made1200Bit))
        return true;
    if (tag == 1212)
        return Format12() || !BitSet(bits, Own1212Bit);
    return std::none_of(std::cbegin(LeftOut), std::cend(LeftOut),
                        [&](const auto &entry) { return entry.second == tag && BitSet(bits, entry.first); });
}

bool TReceiptForm::Prints(int tag) const
{
    const auto found = std::find_if(std::cbegin(PrintBits), std::cend(PrintBits),
                                    [tag](const TPrintBit &entry) { return entry.Tag == tag; });
    return found == std::cend(PrintBits) || BitSet(Settings.Printed, found->Bit) == found->PutsOn;
}

void AddRegisterTags(TFiscalDocument &document, const TReceiptForm &form, int shift, int receipt)
{
    if (!form.Storage)
        return;
    // A value emptied in the tables since the registration is left out: the register keeps selling, and
    // keeps no tag empty.
    const auto add = [&](int number, const QString &value) {
        if (form.Makes(number) && !value.isEmpty() && !document.HasTag(number))
            document.AddTag(TFiscalTag::OfText(number, value));
    };
    add(1048, form.Settings.User);
    add(1018, form.INN);
    add(1037, form.RegistrationNumber);
    add(1009, form.Settings.Address);
    add(1187, form.Settings.Place);
    add(1021, form.Settings.Cashier);
    if (form.Automatic())
        add(1036, form.AutomatNumber);
    if (document.HasTag(1008) || (form.WorkMode & InternetMode))
        add(1117, form.Settings.SenderEmail);
    add(1060, form.Settings.TaxSite);
    document.AddTag(TFiscalTag::OfUInt32(1042, quint32(receipt)));
    document.AddTag(TFiscalTag::OfUInt32(1038, quint32(shift)));
}

QStringList HeaderLines(const TReceiptForm &form)
{
    QStringList lines;
    if (!form.Storage)
        return lines;
    if (!form.Settings.User.isEmpty())
        lines << form.Settings.User;
    if (!form.Settings.Address.isEmpty())
        lines << QStringLiteral("АДРЕС РАСЧЕТОВ: ") + form.Settings.Address;
    if (!form.Settings.Place.isEmpty())
        lines << QStringLiteral("МЕСТО РАСЧЕТОВ: ") + form.Settings.Place;
    return lines;
}

QStringList FooterLines(const TReceiptForm &form, const TFiscalDocument &document, int taxType, int shift,
                        int receipt, const QDateTime &dateTime)
{
    QStringList lines;
    if (!form.Storage)
        return lines;
    const auto add = [&](const char *label, const QString &value) {
        if (!value.isEmpty())
            lines << QString::fromUtf8(label) + value;
    };
    add("КАССИР: ", SentValue(document, 1021));
    if (taxType != 0)
        add("СНО: ", TaxSystemName(taxType));
    add("ИНН: ", form.INN);
    add("РН ККТ: ", form.RegistrationNumber);
    add("ФН: ", form.FNSerial);
    add("СМЕНА: ", QString::number(shift));
    add("ЧЕК: ", QString::number(receipt));
    add("ДАТА, ВРЕМЯ: ", dateTime.toString(QStringLiteral("dd.MM.yyyy hh:mm")));
    if (form.Automatic())
        add("НОМЕР АВТОМАТА: ", form.AutomatNumber);
    if (form.Prints(1008))
        add("ТЕЛ. ИЛИ ЭЛ. АДР. ПОКУПАТЕЛЯ: ", SentValue(document, 1008));
    if (form.Prints(1117))
        add("ЭЛ. АДР. ОТПРАВИТЕЛЯ: ", SentValue(document, 1117));
    if (form.Prints(1227))
        add("ПОКУПАТЕЛЬ: ", SentValue(document, 1227));
    if (form.Prints(1228))
        add("ИНН ПОКУПАТЕЛЯ: ", SentValue(document, 1228));
    if (form.Prints(1060))
        add("САЙТ ФНС: ", form.Settings.TaxSite);
    return lines;
}

bool PrintedInFooter(int tag)
{
    return std::find(std::cbegin(FooterTags), std::cend(FooterTags), tag) != std::cend(FooterTags);
}

void GatherCorrectionBasis(TFiscalDocument &document)
{
    if (document.HasTag(1174))
        return;
    const QList<TFiscalTag> basis = document.TakeTags({1177, 1178, 1179});
    if (!basis.isEmpty())
        document.AddTag(TFiscalTag{1174, TFiscalTag::Structure, {}, basis, {}});
}

QString CorrectionTypeText(const TFiscalDocument &document)
{
    return SentValue(document, 1173) == QLatin1String("1") ? QStringLiteral("ПО ПРЕДПИСАНИЮ")
                                                           : QStringLiteral("САМОСТОЯТЕЛЬНО");
}
