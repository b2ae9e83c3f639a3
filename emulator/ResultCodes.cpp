#include "ResultCodes.h"

#include <QHash>

QString ResultCodeText(int code)
{
    static const QHash<int, QString> texts{
        {0, QStringLiteral("Ошибок нет")},
        {-1, QStringLiteral("Нет связи")},
        {-2, QStringLiteral("Порт занят другим приложением")},
        {-41, QStringLiteral("Документ не найден")},
        {8, QStringLiteral("Нет запрошенных данных")},
        {51, QStringLiteral("Некорректный номер регистра")},
        {55, QStringLiteral("Команда не поддерживается")},
        {75, QStringLiteral("Идет подготовка печати")},
        {80, QStringLiteral("Идет печать предыдущей команды")},
        {93, QStringLiteral("Некорректный номер таблицы")},
    };
    return texts.value(code, QStringLiteral("Неизвестная ошибка"));
}
