/*
 * Checks the loader page. Reading calls ReadLoaderVersion once and fills edtLoaderVersion; a later
 * read queued to fail with 55 keeps the shown version, raises no error box and re-enables the
 * buttons.
 */
#include "EmulatorScript.h"
#include "PageHarness.h"
#include "ReceiptsPrintingPages.h"
#include "TestRegistry.h"

#include <QTest>

// The page "Загрузчик": the loader's version.
class TestLoaderPage : public QObject
{
    Q_OBJECT

private slots:
    void versionIsShownOnlyWhenRead()
    {
        TPageHarness h(ReceiptsPrintingPageGroups(), QStringLiteral("Загрузчик"));
        QVERIFY(h.Press(QStringLiteral("Прочитать версию загрузчика")));
        QCOMPARE(h.Record(), QStringList({"call ReadLoaderVersion = 0"}));
        QCOMPARE(h.Text("edtLoaderVersion"), QStringLiteral("3.12"));
        h.Script().QueueCodes(TTarvinMethod::ReadLoaderVersion, {55});
        QVERIFY(h.Press(QStringLiteral("Прочитать версию загрузчика")));
        QCOMPARE(h.Text("edtLoaderVersion"), QStringLiteral("3.12"));
        QVERIFY(h.Boxes().Errors.isEmpty());
        QVERIFY(h.ButtonsEnabled());
    }
};

REGISTER_TEST(TestLoaderPage)

#include "tst_fmuLoader.moc"
