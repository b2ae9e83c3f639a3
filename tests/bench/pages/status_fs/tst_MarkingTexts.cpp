/*
 * Checks the text decoders for the marking-code answers in one table-driven test: each row holds a
 * decoder's output for one code next to the text expected. The rows take known codes and codes
 * just past or between them, so each decoder's handling of an unknown code is pinned. Most
 * decoders give "неизвестное значение" for one, while KMServerErrorCodeToStr and
 * MarkingTypeexToStr give an empty string.
 */
#include "MarkingTexts.h"
#include "TestRegistry.h"

#include <QTest>

// The words for what the marking-code commands answer, each decoder at its edges.
class TestMarkingTexts : public QObject
{
    Q_OBJECT

private slots:
    void decoders_data();
    void decoders();
};

// The multi-part decoders return one quoted line per part, each indented by two spaces and joined
// by newlines.
void TestMarkingTexts::decoders_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // Local result 0 gives one line, while 1 and 2 each give a second line on the check's outcome.
    QTest::newRow("local result 0") << CheckItemLocalResultToStr(0)
        << "  \"код маркировки не может быть проверен фискальным накопителем с использованием ключа проверки КП\"";
    QTest::newRow("local result 1") << CheckItemLocalResultToStr(1)
        << "  \"код маркировки проверен фискальным накопителем с использованием ключа проверки КП\"\n"
           "  \"результат проверки КП КМ фискальным накопителем с использованием ключа проверки КП отрицательный\"";
    QTest::newRow("local result 2") << CheckItemLocalResultToStr(2)
        << "  \"код маркировки не может быть проверен фискальным накопителем с использованием ключа проверки КП\"\n"
           "  \"результат проверки КП КМ фискальным накопителем с использованием ключа проверки КП положительный\"";
    QTest::newRow("local error 3") << CheckItemLocalErrorToStr(3)
        << "Проверка невозможна, так как отсутствуют теги 91 и / или 92 или их формат неверный";
    // Local error 3 is known, 5 is not.
    QTest::newRow("local error 5") << CheckItemLocalErrorToStr(5) << "неизвестное значение";
    // MarkingTypeToStr2 knows 5 and 255 but not 6, which lies between them.
    QTest::newRow("type2 5") << MarkingTypeToStr2(5) << "КМ со значением кода проверки длиной 4 символа, не подлежащим проверке в ФН";
    QTest::newRow("type2 255") << MarkingTypeToStr2(255) << "КМ не подлежит проверке";
    QTest::newRow("type2 6") << MarkingTypeToStr2(6) << "неизвестное значение";
    QTest::newRow("server 0") << KMServerErrorCodeToStr(0) << "Ошибок нет";
    QTest::newRow("server 255") << KMServerErrorCodeToStr(255)
        << "Сервер не ответил в течение таймаута или онлайн-проверка не выполнялась";
    // An unknown server error code gives an empty string, not the unknown-value text.
    QTest::newRow("server 32") << KMServerErrorCodeToStr(32) << "";
    // 0x15 (binary 10101) and 0x0A (01010) set opposite bits among the low five, and each gives
    // five lines. Every one of those bits is written whether set or clear, choosing between two
    // texts.
    QTest::newRow("server status 0x15") << KMServerCheckingStatusToStr(0x15)
        << "  \"код маркировки проверен\"\n"
           "  \"результат проверки КП КМ отрицательный или код маркировки не был проверен\"\n"
           "  \"проверка статуса ОИСМ выполнена\"\n"
           "  \"от ОИСМ получены сведения, что планируемый статус товара некорректен или сведения о статусе товара от ОИСМ не получены\"\n"
           "  \"результат проверки КП КМ сформирован ККТ, работающей в автономном режиме\"";
    QTest::newRow("server status 0x0A") << KMServerCheckingStatusToStr(0x0A)
        << "  \"код маркировки не был проверен ФН и (или) ОИСМ\"\n"
           "  \"результат проверки КП КМ положительный\"\n"
           "  \"сведения о статусе товара от ОИСМ не получены\"\n"
           "  \"от ОИСМ получены сведения, что планируемый статус товара корректен\"\n"
           "  \"результат проверки КП КМ и статуса товара сформирован ККТ, работающей в режиме передачи данных\"";
    // Reasons 1 and 7 are known while 0 and 6 are not, so the known codes are not one run from 0.
    QTest::newRow("reason 1") << ReasonErrorToStr(1) << "Неверный фискальный признак";
    QTest::newRow("reason 6") << ReasonErrorToStr(6) << "неизвестное значение";
    QTest::newRow("reason 7") << ReasonErrorToStr(7) << "Неверная длина ответа";
    QTest::newRow("reason 0") << ReasonErrorToStr(0) << "неизвестное значение";
    QTest::newRow("kind 3") << MarkingTypeexToStr(3) << "КМ-44";
    QTest::newRow("kind 255") << MarkingTypeexToStr(255) << "GS-1 без маркировки";
    // An unknown kind gives an empty string.
    QTest::newRow("kind 4") << MarkingTypeexToStr(4) << "";
    // MarkingTypeToStr takes a type and a kind. Type 0 has its own text, and 17485 appends the
    // kind's name after "Код GS1 Data Matrix: ", leaving nothing after the colon for an unnamed
    // kind such as 7.
    QTest::newRow("type 0") << MarkingTypeToStr(0, 0) << "Нераспознанный код";
    QTest::newRow("type Data Matrix") << MarkingTypeToStr(17485, 2) << "Код GS1 Data Matrix: Табачный";
    QTest::newRow("type Data Matrix, kind unnamed") << MarkingTypeToStr(17485, 7) << "Код GS1 Data Matrix: ";
    // Type 50462 gives a fixed text that ignores the kind.
    QTest::newRow("type 50462") << MarkingTypeToStr(50462, 2) << "Код EGAIS 3.0 Data Matrix";
    QTest::newRow("type 1") << MarkingTypeToStr(1, 0) << "Неизвестный тип";
    QTest::newRow("check status 4") << MCCheckStatusToStr(4) << "получен ответ на запрос о статусе КМ в команде B6h";
    // A negative check status falls to the unknown text, as a too-large one does.
    QTest::newRow("check status -1") << MCCheckStatusToStr(-1) << "неизвестное значение";
    QTest::newRow("notification status 1") << MCNotificationStatusToStr(1) << "начато формирование уведомления о реализации";
    QTest::newRow("notification status 2") << MCNotificationStatusToStr(2) << "неизвестное значение";
    QTest::newRow("storage 3") << MCStorageSizeToStr(3) << "более чем 90%";
    QTest::newRow("storage 4") << MCStorageSizeToStr(4) << "неизвестное значение";
}

// Compares the text made in decoders_data with the text expected.
void TestMarkingTexts::decoders()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(text, expected);
}

REGISTER_TEST(TestMarkingTexts)
#include "tst_MarkingTexts.moc"
