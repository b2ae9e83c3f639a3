#include "ServicePages.h"

QList<TPageGroup> ServicePageGroups()
{
    return {
        {"Сервис"},
        {"БД чеков"},
        {"Прочее"},
        // The payment service's own name: never translated.
        {"Kasvel", false},
    };
}
