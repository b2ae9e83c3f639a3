#include "RegistrationNumberRule.h"

#include "BinUtils.h"

// The check part is the CRC-CCITT of the 42 padded characters; its at most five digits are padded
// to six.
QString RegistrationNumberFor(const QString &ordinal, const QString &inn, const QString &serial)
{
    const QString padded = ordinal.rightJustified(10, QLatin1Char('0'));
    const QString checked = padded + inn.rightJustified(12, QLatin1Char('0')) + serial.rightJustified(20, QLatin1Char('0'));
    return padded + QString::number(CRCCITT16(checked.toLatin1())).rightJustified(6, QLatin1Char('0'));
}

bool RegistrationNumberFits(const QString &number, const QString &inn, const QString &serial)
{
    // The size test comes first, so a shorter number never matches a recomputed, padded one.
    return number.size() == 16 && number == RegistrationNumberFor(number.left(10), inn, serial);
}
