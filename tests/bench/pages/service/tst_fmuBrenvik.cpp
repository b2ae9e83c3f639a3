/*
 * Checks that the Brenvik page writes the typed code, calls ReadErrorDescription and fills the
 * description field only when the call returns 0.
 */
#include "PageHarness.h"
#include "ServicePages.h"
#include "TestRegistry.h"

#include <QTest>

// The page "Brenvik": the driver's text for an error code.
class TestBrenvikPage : public QObject
{
    Q_OBJECT

private slots:
    void descriptionShownOnlyOnSuccess();
};

void TestBrenvikPage::descriptionShownOnlyOnSuccess()
{
    TPageHarness h(ServicePageGroups(), QStringLiteral("Brenvik"));
    // The code field starts at 0, and for code 0 the driver's text is Ошибок нет.
    QCOMPARE(h.Text("edtErrorCode"), QStringLiteral("0"));
    QVERIFY(h.Press(QStringLiteral("Получить описание ошибки")));
    QCOMPARE(h.Record(), QStringList({"set ErrorCode := 0", "call ReadErrorDescription = 0"}));
    QCOMPARE(h.Text("edtErrorDescription"), QStringLiteral("Ошибок нет"));

    h.SetText(QStringLiteral("edtErrorCode"), QStringLiteral("256"));
    QVERIFY(h.Press(QStringLiteral("Получить описание ошибки")));
    // Code 256 is refused with 51; the field keeps the text of the earlier press and no error box
    // appears.
    QCOMPARE(h.Record(), QStringList({"set ErrorCode := 256", "call ReadErrorDescription = 51"}));
    QCOMPARE(h.Text("edtErrorDescription"), QStringLiteral("Ошибок нет"));
    QVERIFY(h.Boxes().Errors.isEmpty());
}

REGISTER_TEST(TestBrenvikPage)
#include "tst_fmuBrenvik.moc"
