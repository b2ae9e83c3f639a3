#include "RegistrationFields.h"

#include "BinUtils.h"
#include "RegParams.h"
#include "ZeltFile.h"
#include "untUtils.h"
#include "wizard/untDriver.h"

namespace {

// A text the registration writes, where it goes and what the user knows it by.
struct TRegistrationText
{
    QString TRegParams::*Text;
    int OldTable;  // the logical table of the older layout
    int NewTable;  // of the newer one (model parameter 28)
    int Field;
    bool (*Written)(const TRegParams &);  // null: always written
    const char *Caption;  // the page field it is typed in
    // Client-firm mode: the parameter file's attribute it is read from, or the client-firm page's field;
    // null: a text those never give.
    const char *ZeltName;
    bool FromZeltFile;
};

// In the registration's order. The client firm's cashier is its position and name, typed apart.
const TRegistrationText Texts[] = {
    {&TRegParams::User, 18, 18, 7, nullptr, "Наименование организации", "наименование пользователя", true},
    {&TRegParams::Cashier, 18, 18, 8, nullptr, "Имя оператора", "ФИО кассира", false},
    {&TRegParams::Address, 18, 18, 9, nullptr, "Адрес организации", "Адрес", true},
    {&TRegParams::OFDName, 18, 18, 10, nullptr, "Имя ОФД", "наименование ОФД", true},
    {&TRegParams::OFDUrl, 18, 18, 11, nullptr, "URL ОФД", nullptr, false},
    {&TRegParams::OFDINN, 18, 18, 12, nullptr, "ИНН ОФД", "ИНН ОФД", true},
    {&TRegParams::TaxOfficeURL, 18, 18, 13, nullptr, "URL налог. органа", "Сайт ФНС", false},
    {&TRegParams::PayPlace, 18, 18, 14, nullptr, "Место расчетов", "место расчетов", true},
    {&TRegParams::SenderEmail, 18, 18, 15, nullptr, "E-mail отправителя", "Адрес отправителя", false},
    {&TRegParams::AutomatNumber, 24, 16, 1, AutomaticMode, "Номер автомата", "Номер автомата", false},
    {&TRegParams::OFDServer, 19, 19, 1, LinkedToOperator, "Сервер ОФД", "Сервер ОФД", true},
    {&TRegParams::ServerKM, 19, 19, 5, WithMarking, "Сервер KM", nullptr, false},
};

[[noreturn]] void Refuse(const TRegistrationText &entry, const QString &text, bool zeltMode)
{
    if (!zeltMode || !entry.ZeltName)
        RaiseBadField(QString::fromUtf8(entry.Caption));
    const QString name = QString::fromUtf8(entry.ZeltName);
    if (entry.FromZeltFile)
        TZeltAttrs::RaiseBadValue(name, text);
    RaiseBadField(name);
}

} // namespace

bool AutomaticMode(const TRegParams &p)
{
    return TestBit(p.WorkMode, WorkModeAutomat);
}

bool LinkedToOperator(const TRegParams &p)
{
    return p.OFDEnabled;
}

bool WithMarking(const TRegParams &p)
{
    return p.FFD == FFD12;
}

void CheckRegistrationTexts(const TRegParams &params, bool newLayout, bool zeltMode)
{
    for (const TRegistrationText &entry : Texts) {
        const QString &text = params.*entry.Text;
        // An empty text fits any field: the register need not be asked.
        if (text.isEmpty() || (entry.Written && !entry.Written(params)))
            continue;
        if (text.size() > DriverFieldSize(newLayout ? entry.NewTable : entry.OldTable, 1, entry.Field))
            Refuse(entry, text, zeltMode);
    }
}
