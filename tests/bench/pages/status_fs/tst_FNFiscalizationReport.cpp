/*
 * Checks the text AddFiscalizationResult writes into a TMemoLines for one filled TFNFiscalization,
 * and the text ReasonCodeToStr gives for a reason code. init sets the Russian locale before each
 * test function and cleanup puts the C locale back, since the expected dates are written in that
 * locale's format. resultLines fills every field with values that set a few bits in each flag
 * field and go past the signed 32-bit range, then compares the whole list at once. reasonCodeToStr
 * is data-driven over named, empty and unknown codes. REGISTER_TEST adds the class to the shared
 * test registry.
 */
#include "FNFiscalizationReport.h"
#include "TestRegistry.h"

#include <QLocale>
#include <QTest>

// The lines of a registration result, with chosen values.
class TestFNFiscalizationReport : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void resultLines();
    void reasonCodeToStr_data();
    void reasonCodeToStr();
};

void TestFNFiscalizationReport::init()
{
    // The expected date 01.06.2026 comes out in this locale's day-first format, so each test
    // function needs it set before it runs.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
}

void TestFNFiscalizationReport::cleanup()
{
    // Restoring the C locale keeps later tests from running under the Russian default.
    QLocale::setDefault(QLocale::c());
}

void TestFNFiscalizationReport::resultLines()
{
    TFNFiscalization r;
    r.INN = QStringLiteral("123456789012");
    r.KKTRegistrationNumber = QStringLiteral("0000000001041522");
    // 0x21 = 33 sets bits 0 and 5, so only the first and the last of the six tax lines read [да].
    r.TaxType = 0x21;
    // 0x84 = 132 sets bits 2 and 7, which are the third and the eighth work-mode lines.
    r.WorkMode = 0x84;
    r.Date = TDateTime::FromDate(QDate(2026, 6, 1));
    r.Time = TDateTime::FromTime(QTime(12, 30, 5));
    r.RegistrationReasonCode = 4;
    // Bits 31 and 0 are set; the value is expected back unsigned as 2147483649, with one line for
    // each set bit and none for the clear ones.
    r.RegistrationReasonCodeEx = qint32(0x80000001u);
    r.DocumentNumber = 12;
    // 3000000000 wraps to a negative qint32, and the report must still print it as 3000000000.
    r.FiscalSign = qint32(3000000000u);
    TMemoLines lines(24, 40);
    // 0x81 = 129 sets bits 0 and 7 of the extended flags, so the first and the last of those eight
    // lines read [да].
    AddFiscalizationResult(lines, r, QStringLiteral("7704358518"), 0x81, true);
    // Every tax and mode bit a line; reason lines for the set bits only; the fiscal sign unsigned.
    QCOMPARE(lines.Lines(), QStringList({
        " Запрос итогов фискализации ФН по номеру",
        " ----------------------------------------",
        " ИНН                     : 123456789012",
        " ИНН ОФД                 : 7704358518",
        " Рег. номер ККТ          : 0000000001041522",
        " Код сист. налогообложения: 33",
        "   ОСН                                   : [да]",
        "   УСН доход                             : [нет]",
        "   УСН доход минус расход                : [нет]",
        "   ЕНВД                                  : [нет]",
        "   ЕСХН                                  : [нет]",
        "   Патент                                : [да]",
        " Режим работы            : 132",
        "   Шифрование                            : [нет]",
        "   Автономный режим                      : [нет]",
        "   Автоматический режим                  : [да]",
        "   Применение в сфере услуг              : [нет]",
        "   Режим БСО                             : [нет]",
        "   Применение в Интернет                 : [нет]",
        "   ККТ в общественном питании            : [нет]",
        "   Оптовая торговля с организациями и ИП : [да]",
        " Расширенные признаки работы ККТ: 129",
        "   Продажа подакцизного товара           : [да]",
        "   Признак проведения азартных игр       : [нет]",
        "   Признак проведения лотереи            : [нет]",
        "   Признак установки принтера в автомате : [нет]",
        "   Признак торговли маркиров. товарами (1.2): [нет]",
        "   Признак ломбардной деятельности (1.2) : [нет]",
        "   Признак страховой деятельности (1.2)  : [нет]",
        "   ККТ с торговым автоматом (1.2)        : [да]",
        " Дата                    : 01.06.2026",
        " Время                   : 12:30:05",
        " Код причины перерегистрации: 4, Изменение настроек ККТ",
        " Код причины изменения сведений о ККТ: 2147483649",
        "   Замена фискального накопителя         : [да]",
        "   Иные причины                          : [да]",
        " Номер ФД                : 12",
        " Фискальный признак      : 3000000000",
    }));
}

void TestFNFiscalizationReport::reasonCodeToStr_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    // Code 0 gives an empty text, while a code with no name, here 5, gives the unknown-code text.
    QTest::newRow("none") << 0 << "";
    QTest::newRow("1") << 1 << "Замена ФН";
    QTest::newRow("4") << 4 << "Изменение настроек ККТ";
    QTest::newRow("5") << 5 << "Неизвестный код";
}

void TestFNFiscalizationReport::reasonCodeToStr()
{
    QFETCH(int, code);
    QFETCH(QString, text);
    QCOMPARE(ReasonCodeToStr(code), text);
}

REGISTER_TEST(TestFNFiscalizationReport)
#include "tst_FNFiscalizationReport.moc"
