/*
 * Left-pads with zeros or cuts to len; a nonpositive len gives empty.
 */
#include "StringUtils.h"

QString AddLeadingZeros(const QString &text, int len)
{
    if (len <= 0)
        return QString();
    if (text.size() >= len)
        return text.left(len);
    return QString(len - text.size(), u'0') + text;
}
