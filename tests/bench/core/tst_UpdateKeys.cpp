/*
 * Checks GetUpdateKeysResult, which turns a code and a status into the text the pages write after
 * a shift is opened. Code 0 starts with the count of updated keys, 254 and 255 have their own
 * first lines, and the status can add a second line after CRLF.
 */
#include "TestRegistry.h"
#include "UpdateKeys.h"

#include <QTest>

// The key-update state as the pages write it after a shift is opened.
class TestUpdateKeys : public QObject
{
    Q_OBJECT

private slots:
    void updateKeysResult_data();
    void updateKeysResult();
};

void TestUpdateKeys::updateKeysResult_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("expected");
    QTest::newRow("updated, due") << 0 << 9 << "ОБНОВЛЕНО КЛЮЧЕЙ: 2, ОШИБОК НЕТ\r\nОбновление ключей проверки не выполнено.";
    QTest::newRow("updated") << 0 << 12 << "ОБНОВЛЕНО КЛЮЧЕЙ: 3, ОШИБОК НЕТ";
    QTest::newRow("not needed") << 254 << 0 << "Обновление не требуется";
    QTest::newRow("no link, urgent")
        << 255 << 2
        << "НЕТ СВЯЗИ\r\nОбновление ключей проверки не выполнено. Обратитесь в службу технической поддержки";
    QTest::newRow("due and urgent: the long message only")
        << 254 << 3
        << "Обновление не требуется\r\nОбновление ключей проверки не выполнено. Обратитесь в службу технической поддержки";
    // Other codes fall back to the storage's error texts, the ones GetFNErrorDescription gives,
    // including its unknown-code text.
    QTest::newRow("storage error") << 3 << 0 << "Отказ ФН";
    QTest::newRow("a code the storage's texts do not list") << 77 << 0 << "Неизвестный код ошибки";
}

void TestUpdateKeys::updateKeysResult()
{
    QFETCH(int, code);
    QFETCH(int, status);
    QFETCH(QString, expected);
    QCOMPARE(GetUpdateKeysResult(code, status), expected);
}

REGISTER_TEST(TestUpdateKeys)
#include "tst_UpdateKeys.moc"
