#pragma once

#include "ModelProfile.h"

// A register of the default model with only two device tables, the second without rows: table 3 is
// past its last. Kept for the whole run, as the emulated register keeps its model by reference.
inline const TModelProfile &SmallRegister()
{
    static const TModelProfile profile = [] {
        TModelProfile small = DefaultModelProfile();
        small.Key = QStringLiteral("small");
        const TFieldDef password{QStringLiteral("Пароль"), false, 4, 0, 99999999, 0, {30, 1}};
        const TFieldDef name{QStringLiteral("Имя"), true, 21, 0, 0, QString(),
                             {QStringLiteral("АДМИНИСТРАТОР"), QStringLiteral("КАССИР 1")}};
        const TFieldDef reserve{QStringLiteral("Резерв"), false, 1, 0, 1, 0, {}};
        small.Tables = {{1, QStringLiteral("Кассиры"), 2, {password, name}}, {2, QStringLiteral("Резерв"), 0, {reserve}}};
        return small;
    }();
    return profile;
}
