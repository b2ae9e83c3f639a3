/*
 * Turns a payment status code into its translated text and centres a text in a fixed width by
 * padding it on the left.
 */
#include "PaymentTexts.h"

#include "gnugettext.h"

#include <array>

QString StatusCodeToStr(int status)
{
    // N_ only marks the texts for translation; GetRes translates them when they are returned.
    static constexpr std::array<TResText, 9> texts{
        N_("новый"),
        N_("создан в процессинге"),
        N_("в процессе выполнения в процессинге"),
        N_("успешно выполнен"),
        N_("ошибка"),
        N_("отменен"),
        N_("частично возвращен"),
        N_("возвращен полностью"),
        N_("в процессе возврата"),
    };
    // Code 1 is texts[0] and code 9 is texts[8]; 0, negative values and 10 or more fall to the
    // unknown text.
    if (status < 1 || status > int(texts.size()))
        return GetRes("Неизвестный");
    return GetRes(texts[size_t(status - 1)]);
}

QString GetCenterAlignedString(const QString &text, int width)
{
    if (width < text.size())
        return text;
    // Width 10 and "abc" give three blanks (7 div 2) before the text, with nothing added after it.
    return QString((width - text.size()) / 2, QLatin1Char(' ')) + text;
}
