#include "PaymentTexts.h"

#include "gnugettext.h"

#include <array>

QString StatusCodeToStr(int status)
{
    static const std::array<const char *, 9> texts{
        "новый",
        "создан в процессинге",
        "в процессе выполнения в процессинге",
        "успешно выполнен",
        "ошибка",
        "отменен",
        "частично возвращен",
        "возвращен полностью",
        "в процессе возврата",
    };
    if (status < 1 || status > int(texts.size()))
        return GetRes("Неизвестный");
    return GetRes(texts[size_t(status - 1)]);
}

QString GetCenterAlignedString(const QString &text, int width)
{
    if (width < text.size())
        return text;
    return QString((width - text.size()) / 2, QLatin1Char(' ')) + text;
}
