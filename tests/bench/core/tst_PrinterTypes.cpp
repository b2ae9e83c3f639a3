/*
 * Checks the three code-to-text functions of the fiscal storage: the document type as the search
 * numbers it, the document type as the status numbers it, and the error description. Each _data
 * slot fills the code and expected columns through the helpers in the anonymous namespace, and
 * each test compares one function's text for that code. Unlisted codes give a fallback text, which
 * differs between document types and errors. A last test collects every text again under
 * TEnglishMode and compares them code by code.
 */
#include "EnglishMode.h"
#include "PrinterTypes.h"
#include "TestRegistry.h"

#include <QTest>

// The fiscal storage's code texts.
class TestPrinterTypes : public QObject
{
    Q_OBJECT

private slots:
    void findDocumentType_data();
    void findDocumentType();
    void statusDocumentType_data();
    void statusDocumentType();
    void fnErrorDescription_data();
    void fnErrorDescription();
    void formsAndTheirCorrectionsDiffer();
    void documentTypesTranslateErrorsDoNot();
};

namespace {

// Both document type functions give this text for any code they do not list.
const QString UnknownType = QStringLiteral("Неизвестный тип документа");

// Every table here uses the same two columns, code and expected text.
void AddCodeTextColumns()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("expected");
}

void AddRow(int code, const char *text)
{
    // Rows are named by the code in decimal, and the UTF-8 literal is turned into a QString.
    QTest::addRow("%d", code) << code << QString::fromUtf8(text);
}

} // namespace

void TestPrinterTypes::findDocumentType_data()
{
    AddCodeTextColumns();
    AddRow(0, "Нет открытого документа");
    AddRow(1, "Отчет о регистрации");
    AddRow(2, "Отчет об открытии смены");
    AddRow(3, "Кассовый чек");
    AddRow(4, "Бланк строгой отчетности");
    AddRow(5, "Отчет о закрытии смены");
    AddRow(6, "Отчет о закрытии фискального накопителя");
    AddRow(7, "Подтверждение оператора");
    AddRow(11, "Отчет об изменении параметров регистрации");
    AddRow(21, "Отчет о текущем состоянии расчетов");
    AddRow(31, "Кассовый чек коррекции");
    AddRow(41, "Бланк строгой отчетности коррекции");
    // Gaps between listed codes (8, 10, 12) and the values -1 and 256 all fall back to the unknown
    // type text.
    for (const int code : {8, 10, 12, -1, 256})
        QTest::addRow("unknown %d", code) << code << UnknownType;
}

void TestPrinterTypes::findDocumentType()
{
    QFETCH(int, code);
    QFETCH(QString, expected);
    QCOMPARE(FNFindDocumentTypeToStr(code), expected);
}

void TestPrinterTypes::statusDocumentType_data()
{
    AddCodeTextColumns();
    // The status numbers documents differently from the search: a receipt is 0x04 here and 3
    // there.
    AddRow(0x00, "Нет открытого документа");
    AddRow(0x01, "Отчет о регистрации");
    AddRow(0x02, "Отчет об открытии смены");
    AddRow(0x04, "Кассовый чек");
    AddRow(0x08, "Отчет о закрытии смены");
    AddRow(0x10, "Отчет о закрытии фискального накопителя");
    AddRow(0x11, "Бланк строгой отчетности");
    AddRow(0x12, "Отчет об изменении параметров регистрации в связи с заменой ФН");
    AddRow(0x13, "Отчет об изменении параметров регистрации");
    AddRow(0x14, "Кассовый чек коррекции");
    AddRow(0x15, "Бланк строгой отчетности коррекции");
    AddRow(0x17, "Отчет о текущем состоянии расчетов");
    // 3 is a receipt in the search's numbering, not in the status's; 0x16 lies inside the status codes.
    for (const int code : {3, 0x16, 0x18, 255})
        QTest::addRow("unknown %d", code) << code << UnknownType;
}

void TestPrinterTypes::statusDocumentType()
{
    QFETCH(int, code);
    QFETCH(QString, expected);
    QCOMPARE(FNStatusDocumentTypeToStr(code), expected);
}

void TestPrinterTypes::fnErrorDescription_data()
{
    AddCodeTextColumns();
    AddRow(0x01, "Неизвестная команда, неверный формат посылки или неизвестные параметры");
    AddRow(0x02, "Другое состояние ФН");
    AddRow(0x03, "Отказ ФН");
    AddRow(0x04, "Отказ КС");
    AddRow(0x05, "Параметры команды не соответствуют сроку жизни ФН");
    AddRow(0x06, "Архив ФН переполнен");
    AddRow(0x07, "Неверные дата и/или время");
    AddRow(0x08, "Нет запрошенных данных");
    AddRow(0x09, "Некорректное значение параметров команды");
    AddRow(0x0A, "Некорректная команда");
    AddRow(0x0B, "Неразрешенные реквизиты");
    AddRow(0x0C, "Дублирование данных");
    AddRow(0x0D, "Отсутствуют данные, необходимые для корректного учета в ФН");
    AddRow(0x0E, "Количество позиций в документе превысило допустимый предел");
    AddRow(0x10, "Превышение размеров TLV данных");
    AddRow(0x11, "Нет транспортного соединения");
    AddRow(0x12, "Исчерпан ресурс ФН");
    AddRow(0x14, "Ограничение ресурса ФН");
    AddRow(0x15, "Исчерпан ресурс Ожидания передачи сообщения");
    AddRow(0x16, "Продолжительность смены более 24 часов");
    AddRow(0x17, "Некорректные данные о промежутке времени между фискальными документами");
    AddRow(0x18, "Некорректный реквизит, переданный ККТ в ФН");
    AddRow(0x19, "Реквизит не соответствует установкам при регистрации");
    AddRow(0x20, "Ошибка при обработке ответа в ФН");
    AddRow(0x21, "Нет связи с ФН. Фатальная ошибка !!!");
    AddRow(0x23, "Ошибка сервиса обновления ключей проверки кодов маркировки");
    AddRow(0x24, "Неизвестный ответ сервиса обновления ключей проверки");
    AddRow(0x30, "ФН не отвечает");
    AddRow(0x79, "Ошибка часов");
    AddRow(0xA0, "Запрещена работа с маркированным товарами");
    AddRow(0xA1, "Неверная последовательность команд группы Bxh");
    AddRow(0xA2, "Работа с маркированными товарами временно заблокирована");
    AddRow(0xA3, "Переполнена таблица хранения КМ");
    AddRow(0xAA, "В блоке TLV отсутствуют необходимые реквизиты");
    AddRow(0xAC, "В реквизите 2007 содержится КМ, который ранее не проверялся в ФН");
    // Gaps in the table (0x0F, 0x13) and the values 0 and 0xFF get the error function's own
    // unknown text, not the document one.
    for (const int code : {0, 0x0F, 0x13, 0xFF})
        QTest::addRow("unknown %d", code) << code << QStringLiteral("Неизвестный код ошибки");
}

void TestPrinterTypes::fnErrorDescription()
{
    QFETCH(int, code);
    QFETCH(QString, expected);
    QCOMPARE(GetFNErrorDescription(code), expected);
}

void TestPrinterTypes::formsAndTheirCorrectionsDiffer()
{
    // A form and its correction must not share a text: 4 against 41 in the search's numbering,
    // 0x11 against 0x15 in the status's.
    QVERIFY(FNFindDocumentTypeToStr(4) != FNFindDocumentTypeToStr(41));
    QVERIFY(FNStatusDocumentTypeToStr(0x11) != FNStatusDocumentTypeToStr(0x15));
}

// Every document type has an English text in the catalogue; the storage's error texts stay as they are.
void TestPrinterTypes::documentTypesTranslateErrorsDoNot()
{
    QStringList russian;
    QStringList english;
    // For each code from 0 to 0x2F three texts are appended in a fixed order: search type, status
    // type, error.
    const auto collect = [](QStringList &texts) {
        for (int code = 0; code < 0x30; ++code)
            texts << FNFindDocumentTypeToStr(code) << FNStatusDocumentTypeToStr(code) << GetFNErrorDescription(code);
    };
    collect(russian);
    {
        // englishMode exists only inside this block, so the Russian texts are collected before it
        // and the comparisons run after it is destroyed.
        TEnglishMode englishMode;
        collect(english);
    }
    QCOMPARE(english.size(), russian.size());
    for (qsizetype i = 0; i < russian.size(); ++i) {
        // Index 3*code+2 holds the error text: code 5 fills indices 15, 16 and 17, and 17 % 3 ==
        // 2.
        const bool isError = i % 3 == 2;
        // Error texts must match exactly. Both type texts, the unknown one included, must differ
        // in English.
        QVERIFY2((english[i] == russian[i]) == isError, qPrintable(russian[i] + QStringLiteral(" / ") + english[i]));
    }
}

REGISTER_TEST(TestPrinterTypes)
#include "tst_PrinterTypes.moc"
