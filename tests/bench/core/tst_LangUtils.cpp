/*
 * Tests the language setting kept in locale.ini inside the user's driver folder. init gives each
 * case a fresh temporary data home and a cleared language cache. cleanup clears the cache again
 * before the home is removed, so no case sees a language read by another. GetLanguage reads the
 * file once and keeps the value until ResetLanguageCache is called. SetLanguage writes the file
 * without changing what GetLanguage already returned.
 */
#include "LangUtils.h"
#include "TempDataHome.h"
#include "TestRegistry.h"

#include <QFile>
#include <QTest>
#include <memory>

// The bench's language in the user's locale.ini.
class TestLangUtils : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void fileInTheDriverFolder();
    void readLanguage_data();
    void readLanguage();
    void withoutFileRussian();
    void setLanguageWritesForTheNextStart();

private:
    std::unique_ptr<TTempDataHome> FHome;
};

namespace {

void WriteParams(const QByteArray &text)
{
    GetLanguageParamsFileName();  // makes the folder
    QFile file(GetLanguageParamsFileName());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

} // namespace

void TestLangUtils::init()
{
    FHome = std::make_unique<TTempDataHome>();
    ResetLanguageCache();
}

void TestLangUtils::cleanup()
{
    ResetLanguageCache();
    FHome.reset();
}

void TestLangUtils::fileInTheDriverFolder()
{
    QCOMPARE(GetLanguageParamsFileName(), FHome->Path() + QStringLiteral("/Kovrant/Tarvin/locale.ini"));
}

void TestLangUtils::readLanguage_data()
{
    QTest::addColumn<QByteArray>("params");
    QTest::addColumn<QString>("expected");
    QTest::newRow("EN") << QByteArray("[Locale]\nLang=EN\n") << "EN";
    QTest::newRow("RU") << QByteArray("[Locale]\nLang=RU\n") << "RU";
    // Only EN or RU, in upper case, under [Locale] is taken. Any other value, a missing key or
    // another section gives RU.
    QTest::newRow("other language") << QByteArray("[Locale]\nLang=DE\n") << "RU";
    QTest::newRow("lower case") << QByteArray("[Locale]\nLang=en\n") << "RU";
    QTest::newRow("empty value") << QByteArray("[Locale]\nLang=\n") << "RU";
    QTest::newRow("no key") << QByteArray("[Locale]\nOther=EN\n") << "RU";
    QTest::newRow("other section") << QByteArray("[Params]\nLang=EN\n") << "RU";
}

void TestLangUtils::readLanguage()
{
    QFETCH(QByteArray, params);
    QFETCH(QString, expected);
    WriteParams(params);
    QCOMPARE(GetLanguage(), expected);
}

void TestLangUtils::withoutFileRussian()
{
    QCOMPARE(GetLanguage(), QStringLiteral("RU"));
    // Reading with no file present does not create one.
    QVERIFY(!QFile::exists(GetLanguageParamsFileName()));
}

void TestLangUtils::setLanguageWritesForTheNextStart()
{
    QCOMPARE(GetLanguage(), QStringLiteral("RU"));
    // SetLanguage writes a complete [Locale] section even when no file existed before.
    SetLanguage(QStringLiteral("EN"));
    QCOMPARE(GetLanguage(), QStringLiteral("RU"));  // read once per process

    QFile file(GetLanguageParamsFileName());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("[Locale]\nLang=EN\n"));
    ResetLanguageCache();  // the next start
    QCOMPARE(GetLanguage(), QStringLiteral("EN"));
}

REGISTER_TEST(TestLangUtils)
#include "tst_LangUtils.moc"
