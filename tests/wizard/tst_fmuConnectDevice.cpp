#include "TestRegistry.h"
#include "WizardWindow.h"
#include "fmuConnectDevice.h"
#include "fmuSelectPortType.h"

#include <QLabel>

// The first page: no driver, or one too old, keeps the wizard here.
class TestConnectDevicePage : public QObject
{
    Q_OBJECT

private slots:
    void driverVersion_data();
    void driverVersion();
    void noDriverHoldsNextAndSettings();
};

void TestConnectDevicePage::driverVersion_data()
{
    QTest::addColumn<QList<int>>("version");
    QTest::addColumn<bool>("accepted");
    // The rows bracket the minimum: the last build below it, the minimum itself, and a later minor
    // version.
    QTest::newRow("4.13.0.593") << QList<int>{4, 13, 0, 593} << false;
    QTest::newRow("4.13.0.594") << QList<int>{4, 13, 0, 594} << true;
    QTest::newRow("4.14.0.0") << QList<int>{4, 14, 0, 0} << true;
}

void TestConnectDevicePage::driverVersion()
{
    QFETCH(QList<int>, version);
    QFETCH(bool, accepted);
    TWizardWindow w;
    Emulator().SetDriverVersion(version[0], version[1], version[2], version[3]);
    QLabel *lblInfo = w.Control<QLabel, TfmConnectDevice>("lblInfo");
    QCOMPARE((w.Control<QLabel, TfmConnectDevice>("lbl1"))->text(),
             "1. Подключите устройство к  ПК\n2. Включите устройство, дождитесь звукового сигнала\n3. Нажмите \"Далее\"");

    // The same state is checked on first showing and again after the btnHome click at the end of
    // the first pass brings the page back; the step name labels a failing check.
    for (const char *step : {"shown", "home"}) {
        QVERIFY2(w.Shows<TfmConnectDevice>(), step);
        QCOMPARE(w.Button("btnNext")->isEnabled(), accepted);
        QVERIFY(w.Button("btnMenu")->isEnabled());
        QCOMPARE(lblInfo->isHidden(), accepted);
        if (!accepted)
            QCOMPARE(lblInfo->text(), "Внимание! Установленная версия драйвера ФР меньше минимальной\n"
                                      "Для корректной работы необходима версия не ниже 4.13.0.594");
        w.Button("btnHome")->click();
    }
    // Next leaves this page only when the version was accepted, and shows no error box either way.
    w.ClickNext();
    QCOMPARE(w.Shows<TfmSelectPortType>(), accepted);
    QVERIFY(w.Boxes.Errors.isEmpty());
}

void TestConnectDevicePage::noDriverHoldsNextAndSettings()
{
    TWizardWindow w;
    // Creation of the driver object is scripted to fail with this text.
    Emulator().Script().FailCreation(QStringLiteral("Класс не зарегистрирован"));
    QLabel *lblInfo = w.Control<QLabel, TfmConnectDevice>("lblInfo");
    for (const char *step : {"shown", "home"}) {
        QVERIFY2(!lblInfo->isHidden(), step);
        QCOMPARE(lblInfo->text(), "Внимание! Не установлен драйвер ФР\n"
                                  "Для корректной работы установите драйвер версии не ниже 4.13.0.594 и перезапустите приложение");
        QVERIFY(!w.Button("btnNext")->isEnabled());
        QVERIFY(!w.Button("btnMenu")->isEnabled());
        w.Button("btnHome")->click();
    }
    // The controller's Next is called directly, because btnNext is disabled and a click would do
    // nothing; the wizard still stays on this page.
    Controller().Next();
    QVERIFY(w.Shows<TfmConnectDevice>());
    QVERIFY(w.Boxes.Errors.isEmpty());
}

REGISTER_TEST(TestConnectDevicePage)
#include "tst_fmuConnectDevice.moc"
