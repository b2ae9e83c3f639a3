#include "TestRegistry.h"
#include "gnugettext.h"

#include <QCoreApplication>
#include <QTest>
#include <clocale>

// The catalogues compiled beside the test program (bin/locale). The machine needs no locale but
// C.UTF-8: the test environment has neither en_US nor ru_RU.
class TestGnugettext : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void groupCaptions_data();
    void groupCaptions();
    void switchesLanguageInOneProcess();
    void unknownAndEmptyTexts();
    void survivesTheCLocale();
    void leavesTheProcessLocale();

private:
    QByteArray FLang;
    QByteArray FLanguage;
};

namespace {

// The bench's page groups, the first texts of the programs to be translated.
constexpr TResText GroupCaptions[] = {
    N_("Состояние"), N_("ФН сервис"), N_("ФН чеки (ФФД 1.05-1.2)"), N_("Чеки (ФФД 1.0)"), N_("Отчеты"),
    N_("Печать текста"), N_("Печать графики"), N_("Параметры устройства"), N_("Сервис"), N_("БД чеков"),
    N_("Прочее"),
};

const QStringList EnglishCaptions = {
    "Status", "FN service", "FN receipts (FFD 1.05-1.2)", "Receipts (FFD 1.0)", "Reports", "Text printing",
    "Graphics printing", "Device parameters", "Service", "Receipt database", "Other",
};

QStringList TranslatedCaptions()
{
    QStringList captions;
    for (TResText caption : GroupCaptions)
        captions << GetRes(caption);
    return captions;
}

QStringList RussianCaptions()
{
    QStringList captions;
    for (TResText caption : GroupCaptions)
        captions << QString::fromUtf8(caption.Msgid());
    return captions;
}

QString CatalogueFolder()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/locale");
}

} // namespace

void TestGnugettext::initTestCase()
{
    FLang = qgetenv("LANG");
    FLanguage = qgetenv("LANGUAGE");
}

// The classes after this one see the texts untranslated, as without a catalogue.
void TestGnugettext::cleanupTestCase()
{
    InitTranslation(QStringLiteral("ru"), CatalogueFolder());
    qputenv("LANG", FLang);
    qputenv("LANGUAGE", FLanguage);
}

void TestGnugettext::groupCaptions_data()
{
    QTest::addColumn<QByteArray>("lang");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("en") << QByteArray("en") << EnglishCaptions;
    QTest::newRow("en_US.UTF-8 falls back to en") << QByteArray("en_US.UTF-8") << EnglishCaptions;
    QTest::newRow("ru") << QByteArray("ru") << RussianCaptions();
    QTest::newRow("ru_RU.UTF-8") << QByteArray("ru_RU.UTF-8") << RussianCaptions();
    QTest::newRow("no catalogue for de") << QByteArray("de_DE.UTF-8") << RussianCaptions();
}

// The program's own start: LANG, catalogues beside the program file.
void TestGnugettext::groupCaptions()
{
    QFETCH(QByteArray, lang);
    QFETCH(QStringList, expected);
    qputenv("LANG", lang);
    InitTranslation();
    QCOMPARE(TranslatedCaptions(), expected);
}

// glibc caches translations per messages locale, which does not change with the language.
void TestGnugettext::switchesLanguageInOneProcess()
{
    InitTranslation(QStringLiteral("en"), CatalogueFolder());
    QCOMPARE(GetRes("Внимание"), QStringLiteral("Attention"));
    InitTranslation(QStringLiteral("ru"), CatalogueFolder());
    QCOMPARE(GetRes("Внимание"), QStringLiteral("Внимание"));
    InitTranslation(QStringLiteral("EN"), CatalogueFolder());
    QCOMPARE(GetRes("Внимание"), QStringLiteral("Attention"));
}

void TestGnugettext::unknownAndEmptyTexts()
{
    InitTranslation(QStringLiteral("en"), CatalogueFolder());
    QCOMPARE(GetRes("Нет такого текста"), QStringLiteral("Нет такого текста"));
    QCOMPARE(GetRes("Для измения языка необходимо перезапустить приложение"),
             QStringLiteral("Restart the application to change the language"));
    QCOMPARE(GetRes("Ошибка создания объекта драйвера: "), QStringLiteral("Driver object creation error: "));
    QCOMPARE(GetRes(""), QString());  // not the catalogue's header
}

// QApplication sets the process locale from the environment, "C" when nothing is set; glibc
// translates nothing under "C".
void TestGnugettext::survivesTheCLocale()
{
    InitTranslation(QStringLiteral("en"), CatalogueFolder());
    const QByteArray previous = setlocale(LC_MESSAGES, nullptr);
    setlocale(LC_MESSAGES, "C");
    const QString translated = GetRes("Отчеты");
    setlocale(LC_MESSAGES, previous.constData());
    QCOMPARE(translated, QStringLiteral("Reports"));
}

// Numbers, dates and the rest stay in the user's locale.
void TestGnugettext::leavesTheProcessLocale()
{
    const QByteArray before = setlocale(LC_ALL, nullptr);
    InitTranslation(QStringLiteral("en"), CatalogueFolder());
    GetRes("Прочее");
    QCOMPARE(QByteArray(setlocale(LC_ALL, nullptr)), before);
}

REGISTER_TEST(TestGnugettext)
#include "tst_gnugettext.moc"
