/*
 * Writes the storage's answer to the fiscalization query as the page's lines.
 * AddFiscalizationResult walks the answer from the heading through the identifiers, then the tax
 * system and both work-mode bytes broken into bit lines, the date and time, and the reason codes.
 * It ends with the document number and fiscal sign.
 */
#include "FNFiscalizationReport.h"

#include "DateTimeText.h"
#include "FNReport.h"
#include "MemoText.h"
#include "gnugettext.h"

QString ReasonCodeToStr(int code)
{
    switch (code) {
    // No reason given: the line keeps the code, with an empty text beside it.
    case 0: return QString();
    case 1: return GetRes("Замена ФН");
    case 2: return GetRes("Замена ОФД");
    case 3: return GetRes("Изменение реквизитов");
    case 4: return GetRes("Изменение настроек ККТ");
    default: return GetRes("Неизвестный код");
    }
}

void AddWorkMode(TMemoLines &lines, int workMode)
{
    // Eight labels here, two more than the status report's work mode in FNReport.cpp.
    AddBits(lines, N_("Режим работы"), workMode,
            {N_("Шифрование"), N_("Автономный режим"), N_("Автоматический режим"), N_("Применение в сфере услуг"),
             N_("Режим БСО"), N_("Применение в Интернет"), N_("ККТ в общественном питании"),
             N_("Оптовая торговля с организациями и ИП")});
}

void AddWorkModeEx(TMemoLines &lines, int workModeEx)
{
    AddBits(lines, N_("Расширенные признаки работы ККТ"), workModeEx,
            {N_("Продажа подакцизного товара"), N_("Признак проведения азартных игр"), N_("Признак проведения лотереи"),
             N_("Признак установки принтера в автомате"), N_("Признак торговли маркиров. товарами (1.2)"),
             N_("Признак ломбардной деятельности (1.2)"), N_("Признак страховой деятельности (1.2)"),
             N_("ККТ с торговым автоматом (1.2)")});
}

void AddFiscalizationResult(TMemoLines &lines, const TFNFiscalization &r, const QString &innOFD, int workModeEx,
                            bool byNumber)
{
    lines.AddMemoLine(byNumber ? GetRes("Запрос итогов фискализации ФН по номеру") : GetRes("Запрос итогов фискализации ФН"));
    lines.AddSeparator();
    lines.AddLine(GetRes("ИНН"), r.INN());
    // The answer's own INNOFD and WorkModeEx are not read here; the caller's values are written in
    // their place.
    lines.AddLine(GetRes("ИНН ОФД"), innOFD);
    lines.AddLine(GetRes("Рег. номер ККТ"), r.KKTRegistrationNumber());
    AddTaxSystem(lines, r.TaxType());
    AddWorkMode(lines, r.WorkMode());
    AddWorkModeEx(lines, workModeEx);
    // Date's property carries the day and Time's the time of day, so each is cut to its own part.
    lines.AddLine(GetRes("Дата"), DateToStr(r.Date().Date()));
    lines.AddLine(GetRes("Время"), TimeToStr(r.Time().Time()));
    lines.AddLine(GetRes("Код причины перерегистрации"),
                  NumberAndText(r.RegistrationReasonCode(), ReasonCodeToStr(r.RegistrationReasonCode())));
    AddRegistrationReasonCodeEx(lines, r.RegistrationReasonCodeEx());
    lines.AddLine(GetRes("Номер ФД"), Unsigned(r.DocumentNumber()));
    lines.AddLine(GetRes("Фискальный признак"), Unsigned(r.FiscalSign()));
}
