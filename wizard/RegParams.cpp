/*
 * Prints the registration report from the controller's shared TRegParams onto a slip. Bit fields
 * become lines through tables of bit and text, printed in table order for each set bit. FirstTime,
 * NewFN and the FFD code decide which conditional rows appear.
 */
#include "RegParams.h"

#include "BinUtils.h"
#include "DateTimeText.h"
#include "RegistrationTexts.h"
#include "Slip.h"
#include "untController.h"
#include "untUtils.h"

namespace {

// Each entry pairs a bit number with its text; the leading space indents the line under its
// heading.
const TBitText TaxSystemTexts[] = {
    {0, " [ОСН]"}, {1, " [УСН доход]"}, {2, " [УСН доход минус расход]"}, {3, " [ЕНВД]"}, {4, " [ЕСХН]"}, {5, " [ПСН]"},
};

const TBitText WorkModeTexts[] = {
    {0, " [Шифрование]"},
    {1, " [Автономный режим]"},
    {2, " [Автоматический режим]"},
    {3, " [Примен. в сф. услуг]"},
    {4, " [Режим БСО]"},
    {5, " [Примен. в Интернет]"},
    {6, " [ККТ в общественном питании]"},
    {7, " [Оптовая торговля с организациями и ИП]"},
};

const TBitText WorkModeExTexts[] = {
    {0, " [Продажа подакцизного товара]"},
    {1, " [Проведение азартных игр]"},
    {2, " [Проведение лотереи]"},
    {3, " [Установка принтера в автомате]"},
    {4, " [Торговля маркированными товарами]"},
    {5, " [Ломбардная деятельность]"},
    {6, " [Страховая деятельность]"},
    {7, " [ККТ с торговым автоматом]"},
};

const TBitText AgentTexts[] = {
    {0, " [Банк. плат. агент]"}, {1, " [Банк. плат. субагент]"}, {2, " [Плат. агент]"}, {3, " [Плат. субагент]"},
    {4, " [Поверенный]"},        {5, " [Комиссионер]"},          {6, " [Агент]"},
};

// The tables hold UTF-8 literals, converted here.
QString Text(const char *text)
{
    return QString::fromUtf8(text);
}

// The array reference keeps the table's size. TaxSystem 0b000011 prints two lines, for bits 0 and
// 1.
template <size_t N> void AddBitLines(TSlip &slip, const TBitText (&texts)[N], quint32 value)
{
    for (const TBitText &item : texts)
        if (TestBit(value, item.Bit))
            slip.AddStr(Text(item.Text));
}

void WriteWorkMode(TSlip &slip, const TRegParams &p)
{
    slip.AddStr(QStringLiteral("Режим работы"));
    for (const TBitText &item : WorkModeTexts) {
        if (!TestBit(p.WorkMode, item.Bit))
            continue;
        slip.AddStr(Text(item.Text));
        // The automat number goes right under the automatic mode's line and only when that bit is
        // set.
        if (item.Bit == WorkModeAutomat)
            slip.AddPair(QStringLiteral(" Номер автомата"), p.AutomatNumber);
    }
    AddBitLines(slip, WorkModeExTexts, p.WorkModeEx);
}

} // namespace

void WriteRegReport(TSlip &slip, bool full)
{
    const TRegParams &p = Controller().RegParams;
    if (full) {
        slip.AddStr(QStringLiteral("ОТЧЕТ О РЕГИСТРАЦИИ"), true);
        slip.AddPair(QStringLiteral("Дата, Время:"), DateTimeToStr(p.DateTime));
        slip.AddPair(QStringLiteral("Номер ФД:"), QString::number(p.DocNumber));
        slip.AddPair(QStringLiteral("ФПД:"), p.FiscalSign);
    }
    slip.AddPair(QStringLiteral("РНМ ККТ:"), p.RNM);
    slip.AddPair(QStringLiteral("ЗН ККТ:"), p.KKTSerial);
    slip.AddPair(QStringLiteral("ЗН ФН:"), p.FNSerial);
    slip.AddPair(QStringLiteral("Пользователь:"), p.User);
    slip.AddPair(QStringLiteral("ИНН пользователя:"), p.INN);
    slip.AddPair(QStringLiteral("Кассир:"), p.Cashier);
    if (!p.CashierINN.isEmpty())
        slip.AddPair(QStringLiteral("ИНН кассира:"), p.CashierINN);
    slip.AddPair(QStringLiteral("Адрес расчета:"), p.Address);
    slip.AddPair(QStringLiteral("Место расчета:"), p.PayPlace);
    slip.AddPair(QStringLiteral("E-mail отправит.:"), p.SenderEmail);
    slip.AddPair(QStringLiteral("Сайт налог. органа:"), p.TaxOfficeURL);
    slip.AddPair(QStringLiteral("Версия ФФД:"), FFDName(p.FFD));
    // The reason appears only for a re-registration that is not a change of FN.
    if (!p.FirstTime && !p.NewFN)
        slip.AddPair(QStringLiteral("Причина перерегистр.:"), ReasonTypeName(p.ReasonCode));
    // The extended codes are printed for format codes above FFD105.
    if (!p.FirstTime && p.FFD > 2)
        WriteReasonCodesEx(slip, p.ReasonCodesEx);
    slip.AddPair(QStringLiteral("Имя ОФД:"), p.OFDName);
    slip.AddPair(QStringLiteral("ИНН ОФД:"), p.OFDINN);
    if (!p.OFDUrl.isEmpty())
        slip.AddPair(QStringLiteral("Сайт ОФД:"), p.OFDUrl);
    slip.AddPair(QStringLiteral("Сервер ОФД:"), p.OFDServer);
    slip.AddPair(QStringLiteral("Порт ОФД:"), QString::number(p.OFDPort));
    // Code 4 is FFD12, the only version whose report has the marking server rows.
    if (p.FFD == 4) {
        slip.AddPair(QStringLiteral("Сервер КМ:"), p.ServerKM);
        slip.AddPair(QStringLiteral("Порт КМ:"), QString::number(p.PortKM));
    }
    slip.AddStr(QStringLiteral("Системы налогообложения"));
    AddBitLines(slip, TaxSystemTexts, p.TaxSystem);
    WriteWorkMode(slip, p);
    slip.AddStr(QStringLiteral("Признак агента"));
    // With no bit set, the table below prints nothing, so this line stands alone; with any bit
    // set, only the bits are listed.
    if (p.Agent == 0)
        slip.AddStr(QStringLiteral(" Нет"));
    AddBitLines(slip, AgentTexts, p.Agent);
}

void WriteReasonCodesEx(TSlip &slip, quint32 value)
{
    slip.AddStr(QStringLiteral("Расширенные коды причин изменения сведений о ККТ:"));
    // Each set bit prints its own number beside its text, in the order RegistrationReasonTexts
    // gives.
    for (const TReasonText &item : RegistrationReasonTexts())
        if (TestBit(value, item.Bit))
            slip.AddStr(QStringLiteral("  %1 [%2]").arg(item.Bit).arg(Text(item.Text.Msgid())));
}
