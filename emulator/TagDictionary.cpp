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

static_assert(std::is_sorted(std::begin(Dictionary), std::end(Dictionary),
                             [](const TTagDescription &a, const TTagDescription &b) { return a.Number < b.Number; }));

} // namespace

const TTagDescription *FindTagDescription(int number)
{
    const auto found = std::lower_bound(std::begin(Dictionary), std::end(Dictionary), number,
                                        [](const TTagDescription &d, int n) { return d.Number < n; });
    return found != std::end(Dictionary) && found->Number == number ? found : nullptr;
}
