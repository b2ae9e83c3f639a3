/*
 * Turns the register's key-update result and status into the text shown after a shift opens.
 */
#include "UpdateKeys.h"

#include "BinUtils.h"
#include "PrinterTypes.h"
#include "gnugettext.h"

QString GetUpdateKeysResult(int resultCode, int status)
{
    QString text;
    switch (resultCode) {
    // Example: result 0 with status 13 (binary 1101) gives a count of 3 and, with bit 0 set and
    // bit 1 clear, the shorter second line.
    case 0: text = GetRes("ОБНОВЛЕНО КЛЮЧЕЙ: %d, ОШИБОК НЕТ").replace(QLatin1String("%d"), QString::number(GetKeysCount(status))); break;
    case 254: text = GetRes("Обновление не требуется"); break;
    case 255: text = GetRes("НЕТ СВЯЗИ"); break;
    default: text = GetFNErrorDescription(resultCode); break;
    }
    // Bit 1 is tested first, so a status with both bits set gets only the support message.
    if (TestBit(status, 1))
        text += QStringLiteral("\r\n") +
                GetRes("Обновление ключей проверки не выполнено. Обратитесь в службу технической поддержки");
    else if (TestBit(status, 0))
        text += QStringLiteral("\r\n") + GetRes("Обновление ключей проверки не выполнено.");
    return text;
}
