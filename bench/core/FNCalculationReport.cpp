/*
 * Writes four labelled lines from a record already read, never touching the driver; the separate
 * date and time combine into one text.
 */
#include "FNCalculationReport.h"

#include "DateTimeText.h"
#include "MemoText.h"
#include "gnugettext.h"

void AddFNCalculationReport(TMemoLines &lines, const TFNCalculationReport &r)
{
    lines.AddLine(GetRes("Номер ФД"), Unsigned(r.DocumentNumber()));
    lines.AddLine(GetRes("Фискальный признак"), Unsigned(r.FiscalSign()));
    lines.AddLine(GetRes("Кол-во неподтвержденных документов"), Unsigned(r.DocumentCount()));
    lines.AddLine(GetRes("Дата первого неподтвержденного документа"), DriverDateTimeToStr(r.Date(), r.Time()));
}
