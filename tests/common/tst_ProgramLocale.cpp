/*
 * Checks InitProgramLocale, which reads LANG and sets the default QLocale and Qt's catalogue. init
 * saves LANG and the default locale, and each test starts through Start, which sets LANG and runs
 * the initialization. cleanup restores both and deletes the application's direct child
 * translators. C and a language without a catalogue both end up Russian, and en_US ends up
 * English.
 */
#include "ProgramLocale.h"
#include "TestRegistry.h"

#include <QCoreApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QLocale>
#include <QTest>
#include <QTranslator>

// The programs' locale and Qt's own texts after the start, for the language in LANG.
class TestProgramLocale : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void datesFollowTheProgramsLanguage_data();
    void datesFollowTheProgramsLanguage();
    void qtTextsFollowTheProgramsLanguage();

private:
    void Start(const QByteArray &lang);

    QByteArray FLang;
    bool FLangSet = false;
    QLocale FLocale;
};

void TestProgramLocale::init()
{
    // An unset LANG and an empty one differ, so whether it exists is kept apart from its value.
    FLangSet = qEnvironmentVariableIsSet("LANG");
    FLang = qgetenv("LANG");
    FLocale = QLocale();
}

// The classes after this one see the locale and Qt's texts as they found them.
void TestProgramLocale::cleanup()
{
    if (FLangSet)
        qputenv("LANG", FLang);
    else
        qunsetenv("LANG");
    QLocale::setDefault(FLocale);
    // Deletes the application's direct child translators, so later classes see Qt's untranslated
    // texts.
    qDeleteAll(QCoreApplication::instance()->findChildren<QTranslator *>(Qt::FindDirectChildrenOnly));
}

void TestProgramLocale::Start(const QByteArray &lang)
{
    qputenv("LANG", lang);
    InitProgramLocale();
}

void TestProgramLocale::datesFollowTheProgramsLanguage_data()
{
    QTest::addColumn<QByteArray>("lang");
    QTest::addColumn<QLocale::Language>("language");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("month");
    QTest::newRow("C.UTF-8") << QByteArray("C.UTF-8") << QLocale::Russian << "01.06.2026" << "июня";
    QTest::newRow("ru_RU.UTF-8") << QByteArray("ru_RU.UTF-8") << QLocale::Russian << "01.06.2026" << "июня";
    // German has no catalogue here, so the locale stays Russian.
    QTest::newRow("de_DE, no catalogue") << QByteArray("de_DE") << QLocale::Russian << "01.06.2026" << "июня";
    QTest::newRow("en_US.UTF-8") << QByteArray("en_US.UTF-8") << QLocale::English << "6/1/26" << "June";
}

void TestProgramLocale::datesFollowTheProgramsLanguage()
{
    QFETCH(QByteArray, lang);
    QFETCH(QLocale::Language, language);
    QFETCH(QString, date);
    QFETCH(QString, month);
    Start(lang);
    QCOMPARE(QLocale().language(), language);
    QCOMPARE(QLocale().toString(QDate(2026, 6, 1), QLocale::ShortFormat), date);
    QCOMPARE(QLocale().toString(QDate(2026, 6, 1), QStringLiteral("MMMM")), month);
}

// Checked where Qt's catalogues are installed; without them Qt's texts stay English, quietly.
void TestProgramLocale::qtTextsFollowTheProgramsLanguage()
{
    // Looks for the Russian catalogue file in Qt's translations directory.
    if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_ru.qm")))
        QSKIP("Qt's Russian catalogue is not installed");
    Start("C.UTF-8");
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Отмена"));
    QCOMPARE(QCoreApplication::translate("QFileDialog", "Save As"), QStringLiteral("Сохранить как"));
    // A second start replaces the first one's catalogue.
    Start("en_US.UTF-8");
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
}

REGISTER_TEST(TestProgramLocale)
#include "tst_ProgramLocale.moc"
