/*
 * Each case runs in a TTempDataHome, a data folder that does not exist yet. The case calls the
 * path function to check that it creates both nested folders under that home and returns the inner
 * one. A second case checks that calling it again leaves a file already written there in place.
 */
#include "DriverTypes.h"
#include "TempDataHome.h"
#include "TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

// The user's driver folder.
class TestDriverTypes : public QObject
{
    Q_OBJECT

private slots:
    void makesBothLevelsInAFreshDataFolder();
    void secondCallKeepsWhatIsThere();
};

void TestDriverTypes::makesBothLevelsInAFreshDataFolder()
{
    TTempDataHome home;
    // The home is absent at first, so the function has to create the parent level as well as its
    // own.
    QVERIFY(!QFileInfo::exists(home.Path()));
    const QString path = GetUserKovrantPath();
    QCOMPARE(path, home.Path() + QStringLiteral("/Kovrant/Tarvin"));
    QVERIFY(QFileInfo(home.Path() + QStringLiteral("/Kovrant")).isDir());
    QVERIFY(QFileInfo(path).isDir());
}

void TestDriverTypes::secondCallKeepsWhatIsThere()
{
    TTempDataHome home;
    const QString path = GetUserKovrantPath();
    QFile marker(path + QStringLiteral("/locale.ini"));
    QVERIFY(marker.open(QIODevice::WriteOnly));
    marker.write("[Locale]\nLang=EN\n");
    marker.close();

    QCOMPARE(GetUserKovrantPath(), path);
    // Only the marker is listed, so the second call neither removed nor added entries.
    QCOMPARE(QDir(path).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"locale.ini"});
    QVERIFY(marker.open(QIODevice::ReadOnly));
    QCOMPARE(marker.readAll(), QByteArray("[Locale]\nLang=EN\n"));
}

REGISTER_TEST(TestDriverTypes)
#include "tst_DriverTypes.moc"
