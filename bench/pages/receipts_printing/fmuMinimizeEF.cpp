#include "fmuMinimizeEF.h"

namespace {

// Bits 6 to 9 and from 13 up have no box. Bit 12 forms tag 1200 where bit 4 suppresses it: the
// register settles that, not the page.
constexpr TMaskBit Bits[] = {
    {0, "chkBit0", "Не формировать тег 1048  \"Наименование пользователя\""},
    {1, "chkBit1", "Не формировать тег 1018 \"ИНН пользователя\""},
    {2, "chkBit2", "Не формировать тег 1009 \"Адрес расчетов\""},
    {3, "chkBit3", "Не формировать тег 1187 \"Место расчетов\""},
    {4, "chkBit4", "Не формировать тег 1200 \"Сумма НДС за предмет расчета\""},
    {5, "chkBit5", "Не формировать автоматически тег 1212 \"Признак предмета расчета\" (только для ФФД 1.05)"},
    {10, "chkBit10", "Не формировать тег 1199 \"Ставка НДС\""},
    {11, "chkBit11", "Не формировать тег 1060 \"Адрес сайта ФНС\""},
    {12, "chkBit12", "Формировать тег 1200 \"Сумма НДС за предмет расчета\""},
};

} // namespace

TfmMinimizeEF::TfmMinimizeEF(QWidget *parent) : TBitMaskPage(28, "Значение Т17 П28:", Bits, parent) {}
