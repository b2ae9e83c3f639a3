/*
 * Checks the memo lines written for the fiscal storage's answers: the status block, the life-state
 * bits, the simple decoders, each document type, the registration and reason bits, free resources,
 * the OKP key update answer and large 32-bit numbers. FormatFN starts from FNLines(), lets one Add
 * function write into it and returns the line list, so tests can compare or slice whole lines.
 * init sets the Russian locale before each test function and cleanup restores the system locale;
 * the expected dates and the comma in amounts depend on it. Most tests are data-driven, with _data
 * building rows of inputs and expected lines.
 */
#include "FNReport.h"
#include "TestRegistry.h"

#include <QLocale>
#include <QTest>

namespace {

// Returning the list rather than a joined string lets statusBlock drop its first lines with mid
// and lets the data rows add lists together.
QStringList FormatFN(const std::function<void(TMemoLines &)> &add)
{
    TMemoLines lines = FNLines();
    add(lines);
    return lines.Lines();
}

} // namespace

// How the fiscal storage's answers are written, from chosen values.
class TestFNReport : public QObject
{
    Q_OBJECT

private slots:
    void init() { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }
    // Each test function gets the Russian locale afresh, and the system locale comes back
    // afterwards.
    void cleanup() { QLocale::setDefault(QLocale::system()); }

    void statusBlock();
    void lifeStateBits_data();
    void lifeStateBits();
    void decoders_data();
    void decoders();
    void documentByType_data();
    void documentByType();
    void registrationDocumentBits();
    void registrationReasonBits_data();
    void registrationReasonBits();
    void freeResource_data();
    void freeResource();
    void okpKeysAnswer_data();
    void okpKeysAnswer();
    void numbersAboveTwoToTheThirtyFirstStayPositive();
};

void TestFNReport::statusBlock()
{
    TFNStatus s;
    // State 3 makes AddFNStatus write the life-state block first; that block is skipped below and
    // checked in lifeStateBits.
    s.FNLifeState = 3;
    s.FNCurrentDocument = 4;
    s.FNDocumentData = 1;
    s.FNSessionState = 1;
    // 10 is expected as "0Ah, 10": the raw flags in two hex digits, then in decimal.
    s.FNWarningFlags = 10;
    s.Date = TDateTime::FromDate(QDate(2025, 5, 6));
    s.Time = TDateTime::FromTime(QTime(9, 30, 0));
    s.SerialNumber = QStringLiteral("9999078900001234");
    // 4000000000 is stored wrapped to a negative qint32 and is expected back unsigned.
    s.DocumentNumber = qint32(4000000000u);
    // mid(7) drops the life-state block, which is seven lines: separator, heading, four bit lines
    // and a separator, as lifeStateBits shows.
    QCOMPARE(FormatFN([&](TMemoLines &l) { AddFNStatus(l, s); }).mid(7), QStringList({
        " Текущий документ        : 04h, Кассовый чек",
        " Данные документа        : 01h, Получены данные документа",
        " Состояние смены         : 01h, Смена открыта",
        " Флаги предупреждения    : 0Ah, 10",
        " Дата и время ФН         : 06.05.2025 09:30:00",
        " Номер ФН                : 9999078900001234",
        " Номер последнего ФД     : 4000000000",
    }));
}

void TestFNReport::lifeStateBits_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QStringList>("expected");
    // 3 sets bits 0 and 1, so only the first two of the four life-state lines read [да]; the value
    // is written as "03h, 3".
    QTest::newRow("3") << 3
                       << QStringList{" ----------------------------------------",
                                      " Состояние фазы жизни    : 03h, 3",
                                      "   Проведена настройка ФН: [да]",
                                      "   Открыт фискальный режим: [да]",
                                      "   Закрыт фискальный режим: [нет]",
                                      "   Закончена передача фискальных данных в ОФД: [нет]",
                                      " ----------------------------------------"};
    // 15 sets all four bits, and 0 below sets none; the hex form always has two digits.
    QTest::newRow("15") << 15
                        << QStringList{" ----------------------------------------",
                                       " Состояние фазы жизни    : 0Fh, 15",
                                       "   Проведена настройка ФН: [да]",
                                       "   Открыт фискальный режим: [да]",
                                       "   Закрыт фискальный режим: [да]",
                                       "   Закончена передача фискальных данных в ОФД: [да]",
                                       " ----------------------------------------"};
    QTest::newRow("0") << 0
                       << QStringList{" ----------------------------------------",
                                      " Состояние фазы жизни    : 00h, 0",
                                      "   Проведена настройка ФН: [нет]",
                                      "   Открыт фискальный режим: [нет]",
                                      "   Закрыт фискальный режим: [нет]",
                                      "   Закончена передача фискальных данных в ОФД: [нет]",
                                      " ----------------------------------------"};
}

void TestFNReport::lifeStateBits()
{
    QFETCH(int, state);
    QFETCH(QStringList, expected);
    QCOMPARE(FormatFN([&](TMemoLines &l) { AddFNLifeState(l, state); }), expected);
}

void TestFNReport::decoders_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("data 0") << FNDocumentDataToStr(0) << "Нет данных документа";
    // A value with no name, here 255, gives the unknown-value text, as session state 2 does.
    QTest::newRow("data 255") << FNDocumentDataToStr(255) << "Неизвестное значение";
    QTest::newRow("session 0") << FNSessionStateToStr(0) << "Смена закрыта";
    QTest::newRow("session 2") << FNSessionStateToStr(2) << "Неизвестное значение";
    QTest::newRow("version 0") << FNVersionTypeToStr(0) << "Отладочная версия";
    QTest::newRow("version 1") << FNVersionTypeToStr(1) << "Серийная версия";
    // The OSU decoder puts the number before its text; 255 has a text of its own, and 7 falls to
    // the unknown-answer text.
    QTest::newRow("OSU 0") << OSUSupportStatusToStr(0) << "0, ФН поддерживает ОСУ, функция не активна";
    QTest::newRow("OSU 1") << OSUSupportStatusToStr(1) << "1, ФН поддерживает ОСУ, функция активна";
    QTest::newRow("OSU 255") << OSUSupportStatusToStr(255) << "255, ФН не поддерживает ОСУ";
    QTest::newRow("OSU 7") << OSUSupportStatusToStr(7) << "7, Неизвестный код ответа";
}

void TestFNReport::decoders()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(text, expected);
}

// Every found document: its type and ticket lines, then the lines of its type's renderer.
void TestFNReport::documentByType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("expected");
    // These three lines follow the type and ticket lines of every type with a renderer; the fiscal
    // sign 3000000000 is printed unsigned.
    const QStringList head{" Дата                    : 02.03.2025 10:11:12", " Номер ФД                : 7",
                           " Фискальный признак      : 3000000000"};
    // Shift opening and closing add only the shift number, 12.
    QTest::newRow("2 shift opening") << 2
                                     << QStringList{" Тип фиск. документа     : 2, Отчет об открытии смены",
                                                    " Получена ли квитанция из ОФД: [да]"}
                                            + head + QStringList{" Номер смены             : 12"};
    QTest::newRow("5 shift closing") << 5
                                     << QStringList{" Тип фиск. документа     : 5, Отчет о закрытии смены",
                                                    " Получена ли квитанция из ОФД: [да]"}
                                            + head + QStringList{" Номер смены             : 12"};
    QTest::newRow("3 receipt") << 3
                               << QStringList{" Тип фиск. документа     : 3, Кассовый чек",
                                              " Получена ли квитанция из ОФД: [да]"}
                                      + head
                                      + QStringList{" Тип операции            : 1", " Сумма операции          : 123,45"};
    // The correction receipt, 31, gets the same operation lines as the receipt, 3.
    QTest::newRow("31 correction") << 31
                                   << QStringList{" Тип фиск. документа     : 31, Кассовый чек коррекции",
                                                  " Получена ли квитанция из ОФД: [да]"}
                                          + head
                                          + QStringList{" Тип операции            : 1",
                                                        " Сумма операции          : 123,45"};
    QTest::newRow("6 closing") << 6
                               << QStringList{" Тип фиск. документа     : 6, Отчет о закрытии фискального накопителя",
                                              " Получена ли квитанция из ОФД: [да]"}
                                      + head
                                      + QStringList{" ИНН                     : 7700000000",
                                                    " Рег. номер ККТ          : 0000000001045587"};
    QTest::newRow("21 settlements")
        << 21
        << QStringList{" Тип фиск. документа     : 21, Отчет о текущем состоянии расчетов",
                       " Получена ли квитанция из ОФД: [да]"}
               + head
               + QStringList{" Кол-во неподтвержд. документов: 4",
                             " Дата 1-го неподтвержд. документа: 01.03.2025"};
    // Types 7 and 41 end after the type and ticket lines, with no date, number or sign.
    QTest::newRow("7 confirmation") << 7
                                    << QStringList{" Тип фиск. документа     : 7, Подтверждение оператора",
                                                   " Получена ли квитанция из ОФД: [да]"};
    QTest::newRow("41 correction form")
        << 41
        << QStringList{" Тип фиск. документа     : 41, Бланк строгой отчетности коррекции",
                       " Получена ли квитанция из ОФД: [да]"};
}

void TestFNReport::documentByType()
{
    QFETCH(int, type);
    QFETCH(QStringList, expected);
    TFNDocument d;
    d.DocumentType = type;
    d.OFDTicketReceived = true;
    d.Date = TDateTime::FromDate(QDate(2025, 3, 2));
    d.Time = TDateTime::FromTime(QTime(10, 11, 12));
    d.DocumentNumber = 7;
    // The fiscal sign is set past INT_MAX, so every row checks its unsigned print.
    d.FiscalSign = qint32(3000000000u);
    d.SessionNumber = 12;
    d.OperationType = 1;
    // The raw value 1234500 prints as "123,45", so the raw amount holds four decimal places; the
    // comma comes from the Russian locale.
    d.Summ1 = Currency::FromRaw(1234500);
    // Every field is filled for every row; each type's renderer prints only its own ones, as the
    // expected lists show.
    d.INN = QStringLiteral("7700000000");
    d.KKTRegistrationNumber = QStringLiteral("0000000001045587");
    d.DocumentCount = 4;
    d.Date2 = TDateTime::FromDate(QDate(2025, 3, 1));
    QCOMPARE(FormatFN([&](TMemoLines &l) { AddFNDocument(l, d); }), expected);
}

void TestFNReport::registrationDocumentBits()
{
    TFNDocument d;
    d.DocumentType = 11;
    // No Time is set here, and the date line shows the date alone, unlike the date-and-time line
    // in documentByType.
    d.Date = TDateTime::FromDate(QDate(2025, 3, 2));
    d.DocumentNumber = 1;
    d.FiscalSign = 5;
    d.INN = QStringLiteral("7700000000");
    d.INNOFD = QStringLiteral("7704358518");
    d.KKTRegistrationNumber = QStringLiteral("0000000001045587");
    // 0b100001 = 33 sets bits 0 and 5, the first and the last tax lines, as in the fiscalization
    // result.
    d.TaxType = 0b100001;
    // 0b10 sets bit 1 only, the second of six work-mode lines; 0b1000 below sets bit 3, the fourth
    // of four extended lines.
    d.WorkMode = 0b000010;
    d.WorkModeEx = 0b1000;
    // Code 4 is expected as a bare "4", with no text after it, unlike the fiscalization result's
    // reason line.
    d.RegistrationReasonCode = 4;
    // 0b11 sets bits 0 and 1, so two reason lines follow the number 3.
    d.RegistrationReasonCodeEx = 0b11;
    QCOMPARE(FormatFN([&](TMemoLines &l) { AddFNDocument(l, d); }), QStringList({
        " Тип фиск. документа     : 11, Отчет об изменении параметров регистрации",
        " Получена ли квитанция из ОФД: [нет]",
        " Дата                    : 02.03.2025",
        " Номер ФД                : 1",
        " Фискальный признак      : 5",
        " ИНН                     : 7700000000",
        " ИНН ОФД                 : 7704358518",
        " Рег. номер ККТ          : 0000000001045587",
        " Код сист. налогообложения: 33",
        "   ОСН                                   : [да]",
        "   УСН доход                             : [нет]",
        "   УСН доход минус расход                : [нет]",
        "   ЕНВД                                  : [нет]",
        "   ЕСХН                                  : [нет]",
        "   Патент                                : [да]",
        " Режим работы            : 2",
        "   Шифрование                            : [нет]",
        "   Автономный режим                      : [да]",
        "   Автоматический режим                  : [нет]",
        "   Применение в сфере услуг              : [нет]",
        "   Режим БСО                             : [нет]",
        "   Применение в Интернет                 : [нет]",
        " Расширенные признаки работы ККТ: 8",
        "   Продажа подакцизного товара           : [нет]",
        "   Признак проведения азартных игр       : [нет]",
        "   Признак проведения лотереи            : [нет]",
        "   Признак установки принтера в автомате : [да]",
        " Код причины перерегистрации: 4",
        " Код причины изменения сведений о ККТ: 3",
        "   Замена фискального накопителя         : [да]",
        "   Замена оператора фискальных данных    : [да]",
    }));
}

void TestFNReport::registrationReasonBits_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QStringList>("expected");
    // Code 0 yields the number line alone, with no bit lines.
    QTest::newRow("none") << 0 << QStringList{" Код причины изменения сведений о ККТ: 0"};
    // 0x80400000 = 2151677952 sets bits 31 and 22; only bit 31 has a name, so bit 22 adds no line.
    QTest::newRow("bit 31 and unnamed bit 22")
        << int(0x80400000u)
        << QStringList{" Код причины изменения сведений о ККТ: 2151677952",
                       "   Иные причины                          : [да]"};
    // 1 << 21 = 2097152, a single named bit with one line.
    QTest::newRow("bit 21") << (1 << 21)
                            << QStringList{" Код причины изменения сведений о ККТ: 2097152",
                                           "   Изменение версии ФФД                  : [да]"};
}

void TestFNReport::registrationReasonBits()
{
    QFETCH(int, code);
    QFETCH(QStringList, expected);
    QCOMPARE(FormatFN([&](TMemoLines &l) { AddRegistrationReasonCodeEx(l, code); }), expected);
}

void TestFNReport::freeResource_data()
{
    QTest::addColumn<int>("percentage");
    QTest::addColumn<QStringList>("third");
    // A percentage of -1 leaves out the third line, while 0 still writes it as "0 %".
    QTest::newRow("none") << -1 << QStringList{};
    QTest::newRow("zero") << 0
                          << QStringList{" Процент заполнения оласти хранения увед. о реализации маркир. товара: 0 %"};
    QTest::newRow("some") << 42
                          << QStringList{" Процент заполнения оласти хранения увед. о реализации маркир. товара: 42 %"};
}

void TestFNReport::freeResource()
{
    QFETCH(int, percentage);
    QFETCH(QStringList, third);
    TFNFreeResource r;
    // 3000000000 wraps to a negative qint32 and must print unsigned before "документов".
    r.FN5YearResource = qint32(3000000000u);
    r.FN30DayResource = 512;
    r.FNMarkingFillPercentage = percentage;
    QCOMPARE(FormatFN([&](TMemoLines &l) { AddFNFreeResource(l, r); }),
             QStringList({" Ресурс данных 5 летнего хранения: 3000000000 документов",
                          " Ресурс данных 30 дневного хранения: 512 Кб"}) + third);
}

void TestFNReport::okpKeysAnswer_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QStringList>("expected");
    const QString heading = QStringLiteral("Результат обновления ключей ОКП: ");
    // Each answer starts with the bytes FF 70 00; the next byte picks the line after the heading,
    // and 1 gives a singular text where 2 gives a plural one.
    QTest::newRow("two keys") << QByteArray::fromHex("FF700002") << QStringList{heading, "Успешно. 2 ключа обновлено"};
    QTest::newRow("one key") << QByteArray::fromHex("FF700001") << QStringList{heading, "Успешно. 1 ключ обновлен"};
    QTest::newRow("printed")
        << QByteArray::fromHex("FF7000FE")
        << QStringList{heading, "Ошибка. См. напечатанное.\r\n Либо не поддерживается данной прошивкой,\r\n либо ключи уже обновлены"};
    QTest::newRow("no server") << QByteArray::fromHex("FF7000FF") << QStringList{heading, "Нет связи с сервером ОКП"};
    QTest::newRow("unknown") << QByteArray::fromHex("FF700003") << QStringList{heading, "Неизвестный ответ"};
    // An answer that ends before the fourth byte yields no lines at all, not even the heading.
    QTest::newRow("no data") << QByteArray::fromHex("FF7000") << QStringList{};
}

void TestFNReport::okpKeysAnswer()
{
    QFETCH(QByteArray, answer);
    QFETCH(QStringList, expected);
    // The command bytes are checked on every row, although they do not depend on the row.
    QCOMPARE(OKPKeysCommand(), QByteArray::fromHex("FF701E000000"));
    QCOMPARE(FormatFN([&](TMemoLines &l) { AddOKPKeysResult(l, OKPKeysAnswerData(answer)); }), expected);
}

void TestFNReport::numbersAboveTwoToTheThirtyFirstStayPositive()
{
    TFNCalculationReport r;
    // -1 is expected back as 4294967295 and the wrapped 4000000000 as 4000000000, so both numbers
    // print unsigned.
    r.DocumentNumber = -1;
    r.FiscalSign = qint32(4000000000u);
    r.DocumentCount = 2;
    r.Date = TDateTime::FromDate(QDate(2025, 1, 2));
    QCOMPARE(FormatFN([&](TMemoLines &l) { AddFNCalculationReport(l, r); }),
             QStringList({" Номер ФД                : 4294967295", " Фискальный признак      : 4000000000",
                          " Кол-во неподтвержденных документов: 2",
                          " Дата первого неподтвержденного документа: 02.01.2025"}));
    TFNFiscalResult result;
    // 2147483648 is INT_MIN as a qint32, and 4294967295 is -1; both must print as their unsigned
    // values.
    result.DocumentNumber = qint32(2147483648u);
    result.FiscalSign = qint32(4294967295u);
    QCOMPARE(FormatFN([&](TMemoLines &l) { AddFNFiscalResult(l, result); }),
             QStringList({" Номер ФД                : 2147483648", " Фискальный признак      : 4294967295"}));
}

REGISTER_TEST(TestFNReport)

#include "tst_FNReport.moc"
