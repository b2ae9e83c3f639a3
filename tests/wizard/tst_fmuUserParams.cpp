/*
 * Tests the user-parameter page and the INN page with a fake wizard window and fake message boxes.
 * TPageFixture resets the emulator, creates the driver, clears the registration data and sets Yur
 * to false. The check tests fill the page's edits, run Next through ErrorOf, which gives back the
 * text of the error Next raised or an empty string, and compare that text, the number of warning
 * boxes and, on success, the values kept in Controller().RegParams and the next page. The
 * remaining tests show how FormShow fills the edits from the collected values or from the
 * register's tables.
 */
#include "Emulator.h"
#include "ErrorText.h"
#include "FakeMessageBoxes.h"
#include "FakeWizardWindow.h"
#include "TestRegistry.h"
#include "fmuINN.h"
#include "fmuUserParams.h"
#include "fmuWorkMode.h"
#include "wizard/untDriver.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {

struct TPageFixture
{
    TPageFixture()
    {
        Emulator().Reset();
        RegisterEmulatedTarvin();
        CreateGlobalDriver();
        Controller().RegParams = TRegParams();
        Controller().Yur = false;
    }
    ~TPageFixture() { FreeGlobalDriver(); }

    TFakeWizardWindow Window;
    TFakeMessageBoxes Boxes;
};

void Set(QWidget *page, const char *name, const QString &text)
{
    // Sets the text of the line edit with the given object name.
    page->findChild<QLineEdit *>(QLatin1String(name))->setText(text);
}

} // namespace

// The place of the register: the checks in their order, then the fields kept.
class TestUserParamsPage : public QObject
{
    Q_OBJECT

private slots:
    void checks_data();
    void checks();
    void showTakesTheCollectedValuesElseTheRegisters();
};

void TestUserParamsPage::checks_data()
{
    // The order of the fields matches the names array in checks(): index 0 is the user and index 5
    // is the cashier INN.
    QTest::addColumn<QStringList>("fields");  // user, operator, address, place, e-mail, cashier INN
    QTest::addColumn<int>("ffd");
    QTest::addColumn<bool>("placeAnswer");
    QTest::addColumn<QString>("error");
    QTest::addColumn<bool>("asked");
    // The full set leaves the cashier INN empty, which passes, so that field is optional.
    const QStringList full = {"ООО Ромашка", "Иванов", "Москва", "Магазин", "a@b", ""};
    // Copies the full set and replaces one field, so each row differs from the passing set in one
    // place only.
    auto with = [&](int index, const QString &value) {
        QStringList fields = full;
        fields[index] = value;
        return fields;
    };
    QTest::newRow("all filled") << full << 2 << true << "" << false;
    QTest::newRow("no user") << with(0, "") << 2 << true << "Введите значение \"Наименование организации\"!" << false;
    QTest::newRow("no operator") << with(1, "") << 2 << true << "Введите значение \"Имя оператора\"!" << false;
    // Two blanks pass the operator check, which shows the value is not trimmed before the
    // emptiness test.
    QTest::newRow("blanks count as filled") << with(1, "  ") << 2 << true << "" << false;
    QTest::newRow("no address") << with(2, "") << 2 << true << "Введите значение \"Адрес организации\"!" << false;
    QStringList noPlace = full;
    noPlace[2] = noPlace[3] = QString();
    // With both address and place empty there is neither an error nor a question. With only the
    // place empty the user is asked: OK passes, and Cancel gives the error.
    QTest::newRow("address and place both empty") << noPlace << 2 << true << "" << false;
    QTest::newRow("no place, OK") << with(3, "") << 2 << true << "" << true;
    QTest::newRow("no place, Cancel") << with(3, "") << 2 << false << "Введите значение \"Место расчетов\"!" << true;
    // With format 1 an empty place is accepted without any question, even though the answer would
    // be Cancel.
    QTest::newRow("no place, format 1.0") << with(3, "") << 1 << false << "" << false;
    QTest::newRow("no e-mail") << with(4, "") << 2 << true << "Введите значение \"E-mail отправителя\"!" << false;
    // An "@" at either end of the e-mail makes it invalid.
    QTest::newRow("@a") << with(4, "@a") << 2 << true << "Введен некорректный E-mail отправителя" << false;
    QTest::newRow("a@") << with(4, "a@") << 2 << true << "Введен некорректный E-mail отправителя" << false;
    // A wrong check digit; 500100732259, used in the next test, is accepted.
    QTest::newRow("bad cashier INN") << with(5, "500100732258") << 2 << true << "Введен невалидный \"ИНН кассира\" !" << false;
}

void TestUserParamsPage::checks()
{
    QFETCH(QStringList, fields);
    QFETCH(int, ffd);
    QFETCH(bool, placeAnswer);
    QFETCH(QString, error);
    QFETCH(bool, asked);
    TPageFixture f;
    Controller().RegParams.FFD = ffd;
    f.Boxes.ConfirmAnswer = placeAnswer;
    TfmUserParams page;
    const char *names[] = {"edtUser", "edtOperator", "edtAddress", "edtPaymentPlace", "edtSenderEmail", "edtCashierINN"};
    for (int i = 0; i < 6; ++i)
        Set(&page, names[i], fields[i]);
    QCOMPARE(ErrorOf([&] { page.Next(); }), error);
    // The confirmation about the place is counted among Warnings, one box per question.
    QCOMPARE(f.Boxes.Warnings.size(), asked ? 1 : 0);
    if (!error.isEmpty())
        return;
    QCOMPARE(Controller().RegParams.User, fields[0]);
    QCOMPARE(Controller().RegParams.Cashier, fields[1]);
    // The place is kept from fields[3]; the address is not checked here.
    QCOMPARE(Controller().RegParams.PayPlace, fields[3]);
    QCOMPARE(Controller().NextPageClass, PageClass<TfmINN>());
}

void TestUserParamsPage::showTakesTheCollectedValuesElseTheRegisters()
{
    TPageFixture f;
    Controller().RegParams.User = QStringLiteral("ООО Ромашка");
    TfmUserParams page;
    // The INN typed before FormShow is kept, so FormShow does not overwrite a non-empty collected
    // value.
    Set(&page, "edtCashierINN", QStringLiteral("500100732259"));
    Emulator().Recorder().Clear();
    page.FormShow();
    QCOMPARE(page.findChild<QLineEdit *>(QStringLiteral("edtUser"))->text(), "ООО Ромашка");
    QCOMPARE(page.findChild<QLineEdit *>(QStringLiteral("edtCashierINN"))->text(), "500100732259");
    // The register's table answered for the other three; the control let go afterwards.
    const QStringList calls = Emulator().Recorder().Lines(TCallRecorder::TKind::Call);
    QCOMPARE(calls.filter(QStringLiteral("ReadTable")).size(), 3);
    QCOMPARE(calls.last(), "c1 call Disconnect = 0");
}

// The INN and the registration number.
class TestINNPage : public QObject
{
    Q_OBJECT

private slots:
    void checks_data();
    void checks();
    void reregistrationShowsTheRegisteredValues();
};

void TestINNPage::checks_data()
{
    QTest::addColumn<QString>("inn");
    QTest::addColumn<QString>("rnm");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<QString>("error");
    // warned counts the confirmation shown when the typed number is not the one computed for the
    // INN.
    QTest::addColumn<bool>("warned");
    // The register has no factory number: ordinal 1 for INN 1234567894 is 0000000001024286.
    QTest::newRow("right") << "1234567894" << "0000000001024286" << false << "" << false;
    QTest::newRow("bad INN") << "1234567895" << "0000000001024286" << false << "Введен некорректный ИНН!" << false;
    QTest::newRow("no number") << "1234567894" << "" << false << "Введите РНМ!" << false;
    // A number other than the computed one asks for confirmation. Declining raises "Operation
    // aborted", and accepting keeps the number.
    QTest::newRow("another register's number, cancelled") << "1234567894" << "0000000001045587" << false
                                                            << "Operation aborted" << true;
    QTest::newRow("another register's number, accepted") << "1234567894" << "0000000001045587" << true << "" << true;
}

void TestINNPage::checks()
{
    QFETCH(QString, inn);
    QFETCH(QString, rnm);
    QFETCH(bool, answer);
    QFETCH(QString, error);
    QFETCH(bool, warned);
    TPageFixture f;
    Controller().RegParams.FirstTime = true;
    f.Boxes.ConfirmAnswer = answer;
    TfmINN page;
    page.FormShow();
    Set(&page, "edtINN", inn);
    Set(&page, "edtRNM", rnm);
    QCOMPARE(ErrorOf([&] { page.Next(); }), error);
    QCOMPARE(f.Boxes.Warnings.size(), warned ? 1 : 0);
    if (error.isEmpty()) {
        QCOMPARE(Controller().RegParams.INN, inn);
        QCOMPARE(Controller().RegParams.RNM, rnm);
        QCOMPARE(Controller().NextPageClass, PageClass<TfmWorkMode>());
    }
}

void TestINNPage::reregistrationShowsTheRegisteredValues()
{
    TPageFixture f;
    Controller().RegParams.FirstTime = false;
    Controller().RegParams.NewFN = false;
    Controller().Yur = true;
    // Table 18, row 1, field 2 receives the INN that the re-registration should show.
    DriverWriteTableStr(18, 1, 2, QStringLiteral("1234567894"));
    TfmINN page;
    // show() is needed because a child widget reports isVisible only while its parent is shown.
    page.show();
    page.FormShow();
    auto *inn = page.findChild<QLineEdit *>(QStringLiteral("edtINN"));
    QCOMPARE(inn->text(), "1234567894");
    QVERIFY(!inn->isEnabled());
    // With Yur set, the INN field allows 10 characters.
    QCOMPARE(inn->maxLength(), 10);
    QVERIFY(page.findChild<QLabel *>(QStringLiteral("lblInfo"))->isVisible());
}

REGISTER_TEST(TestUserParamsPage)
REGISTER_TEST(TestINNPage)
#include "tst_fmuUserParams.moc"
