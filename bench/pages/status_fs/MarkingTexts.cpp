/*
 * Turns the numeric codes of marking-code answers into Russian texts for the report. Most lookups
 * go through Pick, which indexes a static table and falls back to a default text outside it. Two
 * functions read bit sets instead, writing one quoted phrase per line, and MarkingTypeToStr
 * searches a table of type codes with translatable names. Only MarkingTypeToStr goes through
 * GetRes; the other texts are UTF-8 literals used as they stand.
 */
#include "MarkingTexts.h"

#include "gnugettext.h"

#include <QStringList>
#include <iterator>

namespace {

const char Unknown[] = "неизвестное значение";

// Example: with a table of 5 texts, value 4 gives texts[4], while 5 or -1 gives other; N comes
// from the array's size, so a longer table needs no other change.
template <size_t N> QString Pick(const char *const (&texts)[N], int value, const char *other = Unknown)
{
    return QString::fromUtf8(value >= 0 && value < int(N) ? texts[value] : other);
}

QString Phrase(const char *text)
{
    // Two spaces, then the text in double quotes.
    return QStringLiteral("  \"") + QString::fromUtf8(text) + QLatin1Char('"');
}

bool Bit(int bits, int bit)
{
    // Bit 0 is the lowest, e.g. Bit(6, 1) is true and Bit(6, 0) is false.
    return (bits >> bit & 1) != 0;
}

} // namespace

QString CheckItemLocalResultToStr(int bits)
{
    QString text = Phrase(Bit(bits, 0)
                              ? "код маркировки проверен фискальным накопителем с использованием ключа проверки КП"
                              : "код маркировки не может быть проверен фискальным накопителем с использованием ключа проверки КП");
    // Bit 1 set gives the positive result; bit 1 clear with bit 0 set gives the negative one; both
    // clear leaves only the first phrase. E.g. 3 gives checked plus positive, 1 checked plus
    // negative, 2 cannot-be-checked plus positive.
    if (Bit(bits, 1))
        text += QLatin1Char('\n') + Phrase("результат проверки КП КМ фискальным накопителем с использованием ключа проверки КП положительный");
    else if (Bit(bits, 0))
        text += QLatin1Char('\n') + Phrase("результат проверки КП КМ фискальным накопителем с использованием ключа проверки КП отрицательный");
    return text;
}

QString CheckItemLocalErrorToStr(int value)
{
    static const char *const texts[] = {"КМ проверен в ФН", "КМ данного типа не подлежит проверке в ФН",
                                        "ФН не содержит ключ проверки кода проверки этого КМ",
                                        "Проверка невозможна, так как отсутствуют теги 91 и / или 92 или их формат неверный",
                                        "Внутренняя ошибка в ФН при проверке этого КМ"};
    return Pick(texts, value);
}

QString MarkingTypeToStr2(int value)
{
    static const char *const texts[] = {
        "Тип КМ не идентифицирован", "Короткий КМ",
        "КМ со значением кода проверки длиной 88 символов, подлежащим проверке в ФН",
        "КМ со значением кода проверки длиной 44 символа, не подлежащим проверке в ФН",
        "КМ со значением кода проверки длиной 44 символа, подлежащим проверке в ФН",
        "КМ со значением кода проверки длиной 4 символа, не подлежащим проверке в ФН"};
    // 255 is tested before Pick because it lies outside the table and would otherwise give the
    // unknown text.
    return value == 255 ? QStringLiteral("КМ не подлежит проверке") : Pick(texts, value);
}

QString KMServerErrorCodeToStr(int value)
{
    switch (value) {
    case 0: return QStringLiteral("Ошибок нет");
    case 255: return QStringLiteral("Сервер не ответил в течение таймаута или онлайн-проверка не выполнялась");
    // Any other code, 32 included, gives an empty text.
    default: return QString();
    }
}

QString KMServerCheckingStatusToStr(int bits)
{
    static const char *const phrases[][2] = {
        {"код маркировки не был проверен ФН и (или) ОИСМ", "код маркировки проверен"},
        {"результат проверки КП КМ отрицательный или код маркировки не был проверен", "результат проверки КП КМ положительный"},
        {"сведения о статусе товара от ОИСМ не получены", "проверка статуса ОИСМ выполнена"},
        {"от ОИСМ получены сведения, что планируемый статус товара некорректен или сведения о статусе товара от ОИСМ не получены",
         "от ОИСМ получены сведения, что планируемый статус товара корректен"},
        {"результат проверки КП КМ и статуса товара сформирован ККТ, работающей в режиме передачи данных",
         "результат проверки КП КМ сформирован ККТ, работающей в автономном режиме"}};
    QStringList lines;
    // Five bits, each giving exactly one phrase: the second column when set, the first when clear;
    // e.g. 3 gives the set-bit phrases for bits 0 and 1 and the clear-bit ones for bits 2 to 4.
    for (int bit = 0; bit < int(std::size(phrases)); ++bit)
        lines << Phrase(phrases[bit][Bit(bits, bit)]);
    return lines.join(QLatin1Char('\n'));
}

QString ReasonErrorToStr(int value)
{
    // Indices 0 and 6 hold the unknown text too, so the table stays indexed by the code itself.
    static const char *const texts[] = {Unknown,
                                        "Неверный фискальный признак",
                                        "Неверный формат ответа",
                                        "Неверный номер запроса в ответе",
                                        "Неверный номер ФН",
                                        "Неверный CRC блока данных",
                                        Unknown,
                                        "Неверная длина ответа"};
    return Pick(texts, value);
}

QString MarkingTypeexToStr(int value)
{
    static const char *const texts[] = {"КМ-88", "Симметричный", "Табачный", "КМ-44"};
    // The default here is an empty text, not the unknown one; 255 has its own text.
    return value == 255 ? QStringLiteral("GS-1 без маркировки") : Pick(texts, value, "");
}

QString MarkingTypeToStr(int type, int extendedType)
{
    struct TName
    {
        int Type;
        TResText Text;
    };
    static constexpr TName names[] = {{0, N_("Нераспознанный код")},       {17672, N_("Код EAN-8, UPC-E")},
                                      {17677, N_("Код EAN-13, UPC-A")},    {18702, N_("Код ITF-14")},
                                      {17485, N_("Код GS1 Data Matrix")},  {20232, N_("ОСУ EAN-8")},
                                      {20237, N_("ОСУ EAN-13")},           {20238, N_("ОСУ GTIN ITF14")},
                                      {21062, N_("Код мехового изделия")}, {50452, N_("Код EGAIS 2.0 PDF14")},
                                      {50462, N_("Код EGAIS 3.0 Data Matrix")}};
    // A linear search; only the GS1 Data Matrix entry appends the extended type after a colon,
    // e.g. 17485 with extended type 3 gives its name then ": КМ-44".
    for (const TName &name : names)
        if (name.Type == type)
            return type == 17485 ? GetRes(name.Text) + QStringLiteral(": ") + MarkingTypeexToStr(extendedType)
                                 : GetRes(name.Text);
    return GetRes("Неизвестный тип");
}

QString MCCheckStatusToStr(int value)
{
    static const char *const texts[] = {"работа с КМ временно заблокирована", "нет КМ на проверке",
                                        "передан КМ в команде B1h",
                                        "сформирован запрос о статусе КМ в команде B5h",
                                        "получен ответ на запрос о статусе КМ в команде B6h"};
    return Pick(texts, value);
}

QString MCNotificationStatusToStr(int value)
{
    static const char *const texts[] = {"уведомление о реализации не формируется",
                                        "начато формирование уведомления о реализации"};
    return Pick(texts, value);
}

QString MCStorageSizeToStr(int value)
{
    static const char *const texts[] = {"менее чем 50%", "от 50 до 80%", "от 80 до 90%", "более чем 90%"};
    // Four fill bands; any other value gives the unknown text.
    return Pick(texts, value);
}
