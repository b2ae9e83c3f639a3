/*
 * Turns a result code into the Russian text the emulated register reports for it. One function
 * does this by looking the code up in a fixed table, which is built once and shared by every later
 * call. Codes below 0 are the driver's own errors. Codes 1 to 13 carry the fiscal storage's "ФН:"
 * prefix. Larger positive codes are the register's command errors.
 */
#include "ResultCodes.h"

#include <QHash>

// Any int may be passed. A code not in the table, whether positive or negative, gets the generic
// unknown-error text instead of an empty string.
QString ResultCodeText(int code)
{
    // A function-local static is built on the first call only, and C++ makes that first build safe
    // when threads race to it. Every key here is distinct, and 0, meaning no error, has a text
    // like any other code.
    static const QHash<int, QString> texts{
        {0, QStringLiteral("Ошибок нет")},
        {ResultCode::NoLink, QStringLiteral("Нет связи")},
        {ResultCode::PortBusy, QStringLiteral("Порт занят другим приложением")},
        {ResultCode::PortUnavailable, QStringLiteral("Порт недоступен")},
        {ResultCode::BadHexText, QStringLiteral("Ошибка преобразования HEX-строки в байты")},
        {ResultCode::PingFailed, QStringLiteral("Не удалось выполнить ping")},
        {ResultCode::FileWriteFailed, QStringLiteral("Ошибка записи файла")},
        {ResultCode::FileReadFailed, QStringLiteral("Ошибка чтения файла")},
        {ResultCode::NoSuchLogicalDevice, QStringLiteral("Логическое устройство не найдено")},
        {ResultCode::NoServerConnection, QStringLiteral("Нет подключения к серверу")},
        {ResultCode::UnknownModelParameter, QStringLiteral("Параметр модели не поддерживается")},
        {ResultCode::NoMoreDocuments, QStringLiteral("Документ не найден")},
        {ResultCode::StateNotKept, QStringLiteral("Состояние ККТ не сохранено")},
        {ResultCode::PaymentRefused, QStringLiteral("Платёжный сервис отклонил запрос")},
        {ResultCode::UnknownStorageCommand, QStringLiteral("ФН: Неизвестная команда, неверный формат посылки или неизвестные параметры")},
        {ResultCode::WrongFiscalState, QStringLiteral("ФН: Неверное состояние ФН")},
        {ResultCode::StorageFailure, QStringLiteral("ФН: Отказ ФН")},
        {ResultCode::NoData, QStringLiteral("ФН: Нет запрошенных данных")},
        {ResultCode::BadCommandParameters, QStringLiteral("ФН: Некорректное значение параметров команды")},
        {ResultCode::MissingData, QStringLiteral("ФН: Отсутствуют данные, необходимые для корректного учета в ФН")},
        {ResultCode::BadParameters, QStringLiteral("Некорректные параметры в команде")},
        {ResultCode::WrongPassword, QStringLiteral("Неверный пароль")},
        {ResultCode::NotInThisMode, QStringLiteral("Команда не поддерживается в данном режиме")},
        {ResultCode::PaymentTooSmall, QStringLiteral("Сумма оплаты меньше итога чека")},
        {ResultCode::ReceiptOpen, QStringLiteral("Открыт чек - операция невозможна")},
        {ResultCode::NotEnoughCash, QStringLiteral("Не хватает наличности в кассе")},
        {ResultCode::ReceiptOverflow, QStringLiteral("Переполнение итога чека")},
        {ResultCode::RegisterOverflow, QStringLiteral("Переполнение денежного регистра")},
        {ResultCode::DiscountTooLarge, QStringLiteral("Скидка превышает накопления в чеке")},
        {ResultCode::NegativeTotal, QStringLiteral("Отрицательный итог чека")},
        {ResultCode::SerialAlreadySet, QStringLiteral("Заводской номер уже введен")},
        {ResultCode::NotSupported, QStringLiteral("Команда не поддерживается в данной реализации")},
        {ResultCode::Preparing, QStringLiteral("Идет подготовка печати")},
        {ResultCode::Printing, QStringLiteral("Идет печать предыдущей команды")},
        {ResultCode::NoSuchTable, QStringLiteral("Некорректный номер таблицы")},
        {ResultCode::NotModelled, QStringLiteral("Команда не реализована в эмуляторе")},
    };
    // QHash::value returns its second argument for a missing key and adds nothing to the table, so
    // lookups never change it.
    return texts.value(code, QStringLiteral("Неизвестная ошибка"));
}
