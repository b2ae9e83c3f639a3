/*
 * Holds two constant tables keyed by tag number and looks rows up by binary search. Dictionary
 * gives, per number, the type, greatest length and name that GetTagDescription reports; Names
 * gives the label and display kind a document's text uses. A number may be in one table and not
 * the other: 1290 is only in Dictionary, 1001 only in Names. Compile-time checks keep both tables
 * sorted by Number, which the search in FindByNumber depends on. Both lookups return a pointer
 * into the static arrays, valid for the whole run, or nullptr.
 */
#include "TagDictionary.h"

#include <algorithm>
#include <iterator>

namespace {

// In number order.
constexpr TTagDescription Dictionary[] = {
    {1008, 7, 64, "адрес электронной почты или телефон покупателя"},
    {1012, 6, 4, "дата, время"},
    {1020, 3, 6, "сумма расчета, указанного в чеке (БСО)"},
    {1023, 11, 8, "количество предмета расчета"},
    {1030, 7, 128, "наименование предмета расчета"},
    {1040, 2, 4, "номер фискального документа"},
    {1055, 0, 1, "применяемая система налогообложения"},
    {1057, 0, 1, "признак агента"},
    {1059, 8, 1024, "предмет расчета"},
    {1084, 8, 320, "дополнительный реквизит пользователя"},
    {1162, 9, 32, "код товара"},
    {1229, 4, 6, "акциз"},
    {1290, 5, 4, "признаки условий применения ККТ"},
    {2108, 0, 1, "мера количества предмета расчета"},
};

// The tags the storage's documents carry and the receipt pages send, in number order.
constexpr TTagName Names[] = {
    {1001, TTagShown::Number, "ПРИЗНАК АВТОМАТИЧЕСКОГО РЕЖИМА"},
    {1002, TTagShown::Number, "ПРИЗНАК АВТОНОМНОГО РЕЖИМА"},
    {1005, TTagShown::Text, "АДРЕС ОПЕРАТОРА ПЕРЕВОДА"},
    {1008, TTagShown::Text, "ТЕЛЕФОН ИЛИ ЭЛ. АДРЕС ПОКУПАТЕЛЯ"},
    {1009, TTagShown::Text, "АДРЕС РАСЧЕТОВ"},
    {1011, TTagShown::Number, "ЧАСОВАЯ ЗОНА"},
    {1012, TTagShown::UnixTime, "ДАТА, ВРЕМЯ"},
    {1016, TTagShown::Text, "ИНН ОПЕРАТОРА ПЕРЕВОДА"},
    {1017, TTagShown::Text, "ИНН ОФД"},
    {1018, TTagShown::Text, "ИНН ПОЛЬЗОВАТЕЛЯ"},
    {1020, TTagShown::Money, "СУММА РАСЧЕТА, УКАЗАННОГО В ЧЕКЕ"},
    {1021, TTagShown::Text, "КАССИР"},
    {1023, TTagShown::Fvln, "КОЛИЧЕСТВО"},
    {1026, TTagShown::Text, "НАИМЕНОВАНИЕ ОПЕРАТОРА ПЕРЕВОДА"},
    {1030, TTagShown::Text, "НАИМЕНОВАНИЕ ПРЕДМЕТА РАСЧЕТА"},
    {1031, TTagShown::Money, "СУММА ПО ЧЕКУ НАЛИЧНЫМИ"},
    {1036, TTagShown::Text, "НОМЕР АВТОМАТА"},
    {1037, TTagShown::Text, "РЕГ. НОМЕР ККТ"},
    {1038, TTagShown::Number, "НОМЕР СМЕНЫ"},
    {1040, TTagShown::Number, "НОМЕР ФД"},
    {1041, TTagShown::Text, "НОМЕР ФН"},
    {1043, TTagShown::Money, "СТОИМОСТЬ ПРЕДМЕТА РАСЧЕТА"},
    {1044, TTagShown::Text, "ОПЕРАЦИЯ ПЛАТЕЖНОГО АГЕНТА"},
    {1046, TTagShown::Text, "НАИМЕНОВАНИЕ ОФД"},
    {1048, TTagShown::Text, "НАИМЕНОВАНИЕ ПОЛЬЗОВАТЕЛЯ"},
    {1050, TTagShown::Number, "ПРИЗНАК ИСЧЕРПАНИЯ РЕСУРСА ФН"},
    {1051, TTagShown::Number, "ПРИЗНАК НЕОБХОДИМОСТИ СРОЧНОЙ ЗАМЕНЫ ФН"},
    {1052, TTagShown::Number, "ПРИЗНАК ЗАПОЛНЕНИЯ ПАМЯТИ ФН"},
    {1053, TTagShown::Number, "ПРИЗНАК ПРЕВЫШЕНИЯ ВРЕМЕНИ ОЖИДАНИЯ ОТВЕТА ОФД"},
    {1054, TTagShown::Number, "ПРИЗНАК РАСЧЕТА"},
    {1055, TTagShown::Number, "ПРИМЕНЕННАЯ СИСТЕМА НАЛОГООБЛОЖЕНИЯ"},
    {1056, TTagShown::Number, "ПРИЗНАК ШИФРОВАНИЯ"},
    {1057, TTagShown::Number, "ПРИЗНАК АГЕНТА"},
    {1059, TTagShown::Structure, "ПРЕДМЕТ РАСЧЕТА"},
    {1060, TTagShown::Text, "АДРЕС САЙТА ФНС"},
    {1062, TTagShown::Number, "СИСТЕМЫ НАЛОГООБЛОЖЕНИЯ"},
    {1073, TTagShown::Text, "ТЕЛЕФОН ПЛАТЕЖНОГО АГЕНТА"},
    {1074, TTagShown::Text, "ТЕЛЕФОН ОПЕРАТОРА ПО ПРИЕМУ ПЛАТЕЖЕЙ"},
    {1075, TTagShown::Text, "ТЕЛЕФОН ОПЕРАТОРА ПЕРЕВОДА"},
    {1077, TTagShown::FiscalSign, "ФПД"},
    {1079, TTagShown::Money, "ЦЕНА ЗА ЕДИНИЦУ"},
    {1081, TTagShown::Money, "СУММА ПО ЧЕКУ БЕЗНАЛИЧНЫМИ"},
    {1082, TTagShown::Money, "СУММА ОПЛАТЫ В БЕЗНАЛИЧНОМ ПОРЯДКЕ"},
    {1084, TTagShown::Structure, "ДОПОЛНИТЕЛЬНЫЙ РЕКВИЗИТ ПОЛЬЗОВАТЕЛЯ"},
    {1085, TTagShown::Text, "НАИМЕНОВАНИЕ ДОПОЛНИТЕЛЬНОГО РЕКВИЗИТА ПОЛЬЗОВАТЕЛЯ"},
    {1086, TTagShown::Text, "ЗНАЧЕНИЕ ДОПОЛНИТЕЛЬНОГО РЕКВИЗИТА ПОЛЬЗОВАТЕЛЯ"},
    {1097, TTagShown::Number, "КОЛИЧЕСТВО НЕПЕРЕДАННЫХ ФД"},
    {1098, TTagShown::UnixTime, "ДАТА ПЕРВОГО ИЗ НЕПЕРЕДАННЫХ ФД"},
    {1101, TTagShown::Number, "КОД ПРИЧИНЫ ПЕРЕРЕГИСТРАЦИИ"},
    {1102, TTagShown::Money, "СУММА НДС ЧЕКА ПО СТАВКЕ 20%"},
    {1103, TTagShown::Money, "СУММА НДС ЧЕКА ПО СТАВКЕ 10%"},
    {1104, TTagShown::Money, "СУММА РАСЧЕТА ПО ЧЕКУ С НДС ПО СТАВКЕ 0%"},
    {1105, TTagShown::Money, "СУММА РАСЧЕТА ПО ЧЕКУ БЕЗ НДС"},
    {1106, TTagShown::Money, "СУММА НДС ЧЕКА ПО РАСЧ. СТАВКЕ 20/120"},
    {1107, TTagShown::Money, "СУММА НДС ЧЕКА ПО РАСЧ. СТАВКЕ 10/110"},
    {1108, TTagShown::Number, "ПРИЗНАК РАСЧЕТОВ В СЕТИ ИНТЕРНЕТ"},
    {1109, TTagShown::Number, "ПРИЗНАК РАСЧЕТОВ ЗА УСЛУГИ"},
    {1110, TTagShown::Number, "ПРИЗНАК АС БСО"},
    {1111, TTagShown::Number, "ОБЩЕЕ КОЛИЧЕСТВО ФД ЗА СМЕНУ"},
    {1117, TTagShown::Text, "АДРЕС ЭЛ. ПОЧТЫ ОТПРАВИТЕЛЯ ЧЕКА"},
    {1118, TTagShown::Number, "КОЛИЧЕСТВО КАССОВЫХ ЧЕКОВ (БСО) ЗА СМЕНУ"},
    {1126, TTagShown::Number, "ПРИЗНАК ПРОВЕДЕНИЯ ЛОТЕРЕИ"},
    {1129, TTagShown::Structure, "СЧЕТЧИКИ ОПЕРАЦИЙ «ПРИХОД»"},
    {1130, TTagShown::Structure, "СЧЕТЧИКИ ОПЕРАЦИЙ «ВОЗВРАТ ПРИХОДА»"},
    {1131, TTagShown::Structure, "СЧЕТЧИКИ ОПЕРАЦИЙ «РАСХОД»"},
    {1132, TTagShown::Structure, "СЧЕТЧИКИ ОПЕРАЦИЙ «ВОЗВРАТ РАСХОДА»"},
    {1133, TTagShown::Structure, "СЧЕТЧИКИ ОПЕРАЦИЙ ПО ЧЕКАМ КОРРЕКЦИИ (БСО КОРРЕКЦИИ)"},
    {1134, TTagShown::Number, "КОЛИЧЕСТВО ЧЕКОВ (БСО) И ЧЕКОВ КОРРЕКЦИИ (БСО КОРРЕКЦИИ) СО ВСЕМИ ПРИЗНАКАМИ РАСЧЕТОВ"},
    {1135, TTagShown::Number, "КОЛИЧЕСТВО ЧЕКОВ (БСО) ПО ПРИЗНАКУ РАСЧЕТОВ"},
    {1136, TTagShown::Money, "ИТОГОВАЯ СУММА В ЧЕКАХ (БСО) НАЛИЧНЫМИ"},
    {1138, TTagShown::Money, "ИТОГОВАЯ СУММА В ЧЕКАХ (БСО) БЕЗНАЛИЧНЫМИ"},
    {1139, TTagShown::Money, "СУММА НДС ПО СТАВКЕ 20%"},
    {1140, TTagShown::Money, "СУММА НДС ПО СТАВКЕ 10%"},
    {1141, TTagShown::Money, "СУММА НДС ПО РАСЧ. СТАВКЕ 20/120"},
    {1142, TTagShown::Money, "СУММА НДС ПО РАСЧ. СТАВКЕ 10/110"},
    {1143, TTagShown::Money, "СУММА РАСЧЕТОВ С НДС ПО СТАВКЕ 0%"},
    {1144, TTagShown::Number, "КОЛИЧЕСТВО ЧЕКОВ КОРРЕКЦИИ (БСО КОРРЕКЦИИ)"},
    {1145, TTagShown::Structure, "СЧЕТЧИКИ КОРРЕКЦИЙ «ПРИХОД»"},
    {1146, TTagShown::Structure, "СЧЕТЧИКИ КОРРЕКЦИЙ «РАСХОД»"},
    {1157, TTagShown::Structure, "СЧЕТЧИКИ ИТОГОВ ФН"},
    {1162, TTagShown::Bytes, "КОД ТОВАРА"},
    {1171, TTagShown::Text, "ТЕЛЕФОН ПОСТАВЩИКА"},
    {1173, TTagShown::Number, "ТИП КОРРЕКЦИИ"},
    {1174, TTagShown::Structure, "ОСНОВАНИЕ ДЛЯ КОРРЕКЦИИ"},
    {1177, TTagShown::Text, "ОПИСАНИЕ КОРРЕКЦИИ"},
    {1178, TTagShown::UnixTime, "ДАТА СОВЕРШЕНИЯ КОРРЕКТИРУЕМОГО РАСЧЕТА"},
    {1179, TTagShown::Text, "НОМЕР ДОКУМЕНТА ОСНОВАНИЯ ДЛЯ КОРРЕКЦИИ"},
    {1183, TTagShown::Money, "СУММА РАСЧЕТОВ БЕЗ НДС"},
    {1187, TTagShown::Text, "МЕСТО РАСЧЕТОВ"},
    {1192, TTagShown::Text, "ДОПОЛНИТЕЛЬНЫЙ РЕКВИЗИТ ЧЕКА"},
    {1193, TTagShown::Number, "ПРИЗНАК ПРОВЕДЕНИЯ АЗАРТНЫХ ИГР"},
    {1194, TTagShown::Structure, "СЧЕТЧИКИ ИТОГОВ СМЕНЫ"},
    {1199, TTagShown::Number, "СТАВКА НДС"},
    {1200, TTagShown::Money, "СУММА НДС ЗА ПРЕДМЕТ РАСЧЕТА"},
    {1201, TTagShown::Money, "ОБЩАЯ ИТОГОВАЯ СУММА В ЧЕКАХ (БСО)"},
    {1203, TTagShown::Text, "ИНН КАССИРА"},
    {1205, TTagShown::Number, "КОДЫ ПРИЧИН ИЗМЕНЕНИЯ СВЕДЕНИЙ О ККТ"},
    {1207, TTagShown::Number, "ПРИЗНАК ТОРГОВЛИ ПОДАКЦИЗНЫМИ ТОВАРАМИ"},
    {1209, TTagShown::Number, "ВЕРСИЯ ФФД"},
    {1212, TTagShown::Number, "ПРИЗНАК ПРЕДМЕТА РАСЧЕТА"},
    {1214, TTagShown::Number, "ПРИЗНАК СПОСОБА РАСЧЕТА"},
    {1215, TTagShown::Money, "СУММА ПО ЧЕКУ ПРЕДОПЛАТОЙ"},
    {1216, TTagShown::Money, "СУММА ПО ЧЕКУ ПОСТОПЛАТОЙ"},
    {1217, TTagShown::Money, "СУММА ПО ЧЕКУ ВСТРЕЧНЫМ ПРЕДОСТАВЛЕНИЕМ"},
    {1218, TTagShown::Money, "ИТОГОВАЯ СУММА В ЧЕКАХ (БСО) ПРЕДОПЛАТАМИ (АВАНСАМИ)"},
    {1219, TTagShown::Money, "ИТОГОВАЯ СУММА В ЧЕКАХ (БСО) ПОСТОПЛАТАМИ (КРЕДИТАМИ)"},
    {1220, TTagShown::Money, "ИТОГОВАЯ СУММА В ЧЕКАХ (БСО) ВСТРЕЧНЫМИ ПРЕДОСТАВЛЕНИЯМИ"},
    {1221, TTagShown::Number, "ПРИЗНАК УСТАНОВКИ ПРИНТЕРА В АВТОМАТЕ"},
    {1222, TTagShown::Number, "ПРИЗНАК АГЕНТА ПО ПРЕДМЕТУ РАСЧЕТА"},
    {1223, TTagShown::Structure, "ДАННЫЕ АГЕНТА"},
    {1224, TTagShown::Structure, "ДАННЫЕ ПОСТАВЩИКА"},
    {1225, TTagShown::Text, "НАИМЕНОВАНИЕ ПОСТАВЩИКА"},
    {1226, TTagShown::Text, "ИНН ПОСТАВЩИКА"},
    {1227, TTagShown::Text, "ПОКУПАТЕЛЬ (КЛИЕНТ)"},
    {1228, TTagShown::Text, "ИНН ПОКУПАТЕЛЯ (КЛИЕНТА)"},
    {1232, TTagShown::Structure, "СЧЕТЧИКИ КОРРЕКЦИЙ «ВОЗВРАТ ПРИХОДА»"},
    {1233, TTagShown::Structure, "СЧЕТЧИКИ КОРРЕКЦИЙ «ВОЗВРАТ РАСХОДА»"},
    {1235, TTagShown::Structure, "СВЕДЕНИЯ ОБ ОПЛАТЕ В БЕЗНАЛИЧНОМ ПОРЯДКЕ"},
    {1236, TTagShown::Number, "ПРИЗНАК СПОСОБА ОПЛАТЫ В БЕЗНАЛИЧНОМ ПОРЯДКЕ"},
    {1237, TTagShown::Text, "ИДЕНТИФИКАТОРЫ БЕЗНАЛИЧНОЙ ОПЛАТЫ"},
    {1238, TTagShown::Text, "ДОПОЛНИТЕЛЬНЫЕ СВЕДЕНИЯ О БЕЗНАЛИЧНОЙ ОПЛАТЕ"},
    {1243, TTagShown::Text, "ДАТА РОЖДЕНИЯ ПОКУПАТЕЛЯ (КЛИЕНТА)"},
    {1244, TTagShown::Text, "ГРАЖДАНСТВО"},
    {1245, TTagShown::Text, "КОД ВИДА ДОКУМЕНТА, УДОСТОВЕРЯЮЩЕГО ЛИЧНОСТЬ"},
    {1246, TTagShown::Text, "ДАННЫЕ ДОКУМЕНТА, УДОСТОВЕРЯЮЩЕГО ЛИЧНОСТЬ"},
    {1254, TTagShown::Text, "АДРЕС ПОКУПАТЕЛЯ (КЛИЕНТА)"},
    {1256, TTagShown::Structure, "СВЕДЕНИЯ О ПОКУПАТЕЛЕ (КЛИЕНТЕ)"},
    {1260, TTagShown::Structure, "ОТРАСЛЕВОЙ РЕКВИЗИТ ПРЕДМЕТА РАСЧЕТА"},
    {1261, TTagShown::Structure, "ОТРАСЛЕВОЙ РЕКВИЗИТ ЧЕКА"},
    {1262, TTagShown::Text, "ИДЕНТИФИКАТОР ФОИВ"},
    {1263, TTagShown::Text, "ДАТА ДОКУМЕНТА ОСНОВАНИЯ"},
    {1264, TTagShown::Text, "НОМЕР ДОКУМЕНТА ОСНОВАНИЯ"},
    {1265, TTagShown::Text, "ЗНАЧЕНИЕ ОТРАСЛЕВОГО РЕКВИЗИТА"},
    {1270, TTagShown::Structure, "ОПЕРАЦИОННЫЙ РЕКВИЗИТ ЧЕКА"},
    {1271, TTagShown::Number, "ИДЕНТИФИКАТОР ОПЕРАЦИИ"},
    {1272, TTagShown::Text, "ДАННЫЕ ОПЕРАЦИИ"},
    {1273, TTagShown::UnixTime, "ДАТА, ВРЕМЯ ОПЕРАЦИИ"},
    {1291, TTagShown::Structure, "ДРОБНОЕ КОЛИЧЕСТВО"},
    {1293, TTagShown::Number, "ЧИСЛИТЕЛЬ"},
    {1294, TTagShown::Number, "ЗНАМЕНАТЕЛЬ"},
    {2000, TTagShown::Text, "КОД МАРКИРОВКИ"},
    {2104, TTagShown::Number, "КОЛИЧЕСТВО НЕПЕРЕДАННЫХ УВЕДОМЛЕНИЙ"},
    {2108, TTagShown::Number, "МЕРА КОЛИЧЕСТВА ПРЕДМЕТА РАСЧЕТА"},
    {2110, TTagShown::Number, "ПРИСВОЕННЫЙ СТАТУС ТОВАРА"},
};

// Works for any row type with an int Number. With a strict `<`, two adjacent rows with the same
// number still count as sorted, so a duplicate is not caught here; lookup then returns the first
// of them.
template <class T, std::size_t N> constexpr bool InNumberOrder(const T (&rows)[N])
{
    return std::is_sorted(std::begin(rows), std::end(rows), [](const T &a, const T &b) { return a.Number < b.Number; });
}
// Adding a row out of order stops the build, rather than letting lower_bound step past rows and
// miss numbers that are present.
static_assert(InNumberOrder(Dictionary));
static_assert(InNumberOrder(Names));

// lower_bound gives the first row whose Number is not below `number`. Searching Dictionary for
// 1013 lands on the 1020 row, whose number differs, so the result is nullptr. 1012 lands on its
// own row, and 3000 runs past the end.
template <class T, std::size_t N> const T *FindByNumber(const T (&rows)[N], int number)
{
    // The comparator takes the row first and the searched number second, the argument order
    // lower_bound uses when the value is not itself a row.
    const auto found = std::lower_bound(std::begin(rows), std::end(rows), number,
                                        [](const T &row, int n) { return row.Number < n; });
    // The end check must come first, since reading Number through the end iterator is undefined. A
    // number below every row, such as 0, lands on the first row and fails the equality.
    return found != std::end(rows) && found->Number == number ? found : nullptr;
}

} // namespace

// Dictionary has fourteen rows; for example, 1084 gives type 8, length 320 and its name as a UTF-8
// string. GetTagDescription answers BadCommandParameters when this returns nullptr.
const TTagDescription *FindTagDescription(int number)
{
    // The array decays to no copy: FindByNumber takes it by reference, so its size N is known and
    // the pointer returned points into the static table.
    return FindByNumber(Dictionary, number);
}

// Names covers far more numbers than Dictionary. For example, 1023 is shown as Fvln and 1291 as
// Structure, whose members 1293 and 1294 are shown as Number. A nullptr result means the text
// shows the tag by its number alone.
const TTagName *FindTagName(int number)
{
    return FindByNumber(Names, number);
}
