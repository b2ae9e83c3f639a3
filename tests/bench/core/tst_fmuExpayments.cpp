/*
 * Tests the two payment sums dialogs through their shared base TfmPaymentSums. MakeDialog picks a
 * dialog by object name, and the helpers find fields by name and read each field's sum number from
 * its tooltip. OK reads every field; a single bad field raises one error through the fake message
 * boxes and commits nothing, so the dialog stays open with its buttons enabled. Escape or closing
 * the window rejects the dialog and puts the committed sums back into the fields.
 */
#include "FakeMessageBoxes.h"
#include "TestRegistry.h"
#include "fmuExpayments.h"
#include "fmuExpayments2.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

std::unique_ptr<TfmPaymentSums> MakeDialog(const QString &name)
{
    // Any name other than fmExPayments2 gives the 3..13 dialog.
    if (name == u"fmExPayments2")
        return std::make_unique<TfmExPayments2>();
    return std::make_unique<TfmExPayments>();
}

QLineEdit *Edit(const QWidget &dialog, const QString &name)
{
    return dialog.findChild<QLineEdit *>(name);
}

// The sum numbers a dialog's fields give, in the fields' order.
QList<int> SummNumbers(const QWidget &dialog)
{
    QList<int> numbers;
    for (const QLineEdit *edit : dialog.findChildren<QLineEdit *>())
        numbers << edit->toolTip().mid(4).toInt();
    return numbers;
}

void SetEveryField(const QWidget &dialog, const QString &text)
{
    for (QLineEdit *edit : dialog.findChildren<QLineEdit *>())
        edit->setText(text);
}

void ClickOk(const QWidget &dialog)
{
    // Both dialogs are clicked through this helper, each by its button named btnOk.
    dialog.findChild<QPushButton *>(QStringLiteral("btnOk"))->click();
}

} // namespace

// The payment sums dialog of sums 3..13, and what both payment sums dialogs share: OK takes every field
// or none, leaving otherwise shows the sums again.
class TestFmExPayments : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void fieldsAreLaidOutAsDesigned();
    void okTakesEveryField_data();
    void okTakesEveryField();
    void badFieldCommitsNothing_data();
    void badFieldCommitsNothing();
    void cancelShowsTheSumsAgain_data();
    void cancelShowsTheSumsAgain();

private:
    void dialogs_data();

    std::unique_ptr<TFakeMessageBoxes> FBoxes;
};

void TestFmExPayments::init()
{
    // Created in init and dropped in cleanup, so Errors starts empty for every test.
    FBoxes = std::make_unique<TFakeMessageBoxes>();
}

void TestFmExPayments::cleanup()
{
    FBoxes.reset();
}

// A plain private member, not a slot, so QTest does not run it on its own; okTakesEveryField_data
// calls it to fill the dialog name column.
void TestFmExPayments::dialogs_data()
{
    QTest::addColumn<QString>("dialogName");
    QTest::newRow("sums 3..13") << "fmExPayments";
    QTest::newRow("sums 5..16") << "fmExPayments2";
}

void TestFmExPayments::fieldsAreLaidOutAsDesigned()
{
    TfmExPayments dialog;
    QCOMPARE(dialog.objectName(), QStringLiteral("fmExPayments"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Доп. типы оплаты"));
    QCOMPARE(dialog.windowType(), Qt::Tool);
    auto *ok = dialog.findChild<QPushButton *>(QStringLiteral("btnOk"));
    QCOMPARE(ok->text(), QStringLiteral("OK"));
    QVERIFY(ok->isDefault());
    QStringList names;
    for (const QLineEdit *edit : dialog.findChildren<QLineEdit *>())
        names << edit->objectName();
    QStringList expected;
    for (int n = 3; n <= 13; ++n) {
        expected << QStringLiteral("edtSumm%1").arg(n);
        const QLineEdit *edit = Edit(dialog, expected.last());
        QVERIFY2(edit, qPrintable(expected.last()));
        QCOMPARE(edit->maxLength(), 16);
        QCOMPARE(edit->text(), QStringLiteral("0"));
        QCOMPARE(edit->toolTip(), QStringLiteral("Summ%1").arg(n));
        const QLabel *label = nullptr;
        // A field's label is found as the QLabel whose buddy is that field.
        for (const QLabel *candidate : dialog.findChildren<QLabel *>())
            if (candidate->buddy() == edit)
                label = candidate;
        QVERIFY(label);
        QCOMPARE(label->text(), QStringLiteral("Сумма %1:").arg(n));
        // Before any OK, each sum is a default Currency while its field shows 0.
        QCOMPARE(dialog.Summ(n), Currency());
    }
    // findChildren lists exactly the fields 3 to 13, in that order.
    QCOMPARE(names, expected);
}

void TestFmExPayments::okTakesEveryField_data()
{
    dialogs_data();
}

void TestFmExPayments::okTakesEveryField()
{
    QFETCH(QString, dialogName);
    auto dialog = MakeDialog(dialogName);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    // Each field its own value: a sum fed by the wrong field shows.
    for (QLineEdit *edit : dialog->findChildren<QLineEdit *>())
        edit->setText(edit->toolTip().mid(4) + QStringLiteral(",25"));
    ClickOk(*dialog);
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    QVERIFY(!dialog->isVisible());
    // Each field was set to its number plus ,25, so sum 7 reads 7,25, raw 72500 = 7*10000 + 2500.
    for (int n : SummNumbers(*dialog))
        QCOMPARE(dialog->Summ(n).Value, n * 10000 + 2500);
    QVERIFY(FBoxes->Errors.isEmpty());
}

void TestFmExPayments::badFieldCommitsNothing_data()
{
    QTest::addColumn<QString>("dialogName");
    QTest::addColumn<QString>("editName");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("fieldName");
    QTest::newRow("empty first field") << "fmExPayments" << "edtSumm3" << "" << "Summ3";
    QTest::newRow("letters in the last field") << "fmExPayments" << "edtSumm13" << "abc" << "Summ13";
    QTest::newRow("empty sum 16") << "fmExPayments2" << "edtSumm17" << "" << "Summ16";
    QTest::newRow("two commas") << "fmExPayments2" << "edtSumm9" << "1,2,3" << "Summ9";
}

void TestFmExPayments::badFieldCommitsNothing()
{
    QFETCH(QString, dialogName);
    QFETCH(QString, editName);
    QFETCH(QString, text);
    QFETCH(QString, fieldName);
    auto dialog = MakeDialog(dialogName);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    // The first OK commits 1 in every sum, a known state for checking the failed second try.
    SetEveryField(*dialog, QStringLiteral("1"));
    ClickOk(*dialog);
    QCOMPARE(dialog->result(), int(QDialog::Accepted));

    dialog->show();
    // Marks the result, so any accept or reject during the bad OK would change it.
    dialog->setResult(-1);
    SetEveryField(*dialog, QStringLiteral("2"));
    Edit(*dialog, editName)->setText(text);
    ClickOk(*dialog);
    // Only one message appears, naming the sum by its tooltip: Summ16 for edtSumm17.
    QCOMPARE(FBoxes->Errors, QStringList({"Некорректное значение в поле\r\n\"" + fieldName + "\""}));
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->result(), -1);
    // Every sum still holds the 1 from the first OK, although the other fields read 2 and only one
    // field was bad.
    for (int n : SummNumbers(*dialog))
        QCOMPARE(dialog->Summ(n), Currency::FromInt(1));
    // The buttons are back on for the next try.
    QVERIFY(dialog->findChild<QPushButton *>(QStringLiteral("btnOk"))->isEnabled());
}

void TestFmExPayments::cancelShowsTheSumsAgain_data()
{
    QTest::addColumn<QString>("dialogName");
    QTest::addColumn<bool>("byEscape");
    QTest::newRow("sums 3..13, Escape") << "fmExPayments" << true;
    QTest::newRow("sums 3..13, window closed") << "fmExPayments" << false;
    QTest::newRow("sums 5..16, Escape") << "fmExPayments2" << true;
    QTest::newRow("sums 5..16, window closed") << "fmExPayments2" << false;
}

void TestFmExPayments::cancelShowsTheSumsAgain()
{
    QFETCH(QString, dialogName);
    QFETCH(bool, byEscape);
    auto dialog = MakeDialog(dialogName);
    // The fields and their numbers are taken once, before the dialog is shown, and are used for
    // both rounds.
    const QList<QLineEdit *> edits = dialog->findChildren<QLineEdit *>();
    const QList<int> numbers = SummNumbers(*dialog);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    edits.first()->setText(QStringLiteral("5,50"));
    // Commits 5,50 in the first sum (raw 55000) and 0 in the others, and closes the dialog.
    ClickOk(*dialog);

    dialog->show();
    edits.first()->setText(QStringLiteral("7"));
    edits.last()->setText(QStringLiteral("abc"));
    // Escape on a field and closing the window both reject the dialog.
    if (byEscape)
        QTest::keyClick(edits.last(), Qt::Key_Escape);
    else
        dialog->close();
    QCOMPARE(dialog->result(), int(QDialog::Rejected));
    QVERIFY(!dialog->isVisible());
    // The fields show the committed sums again, not what was typed: 5,50 comes back as 5.5, and
    // the abc as 0.
    QCOMPARE(edits.first()->text(), QStringLiteral("5.5"));
    QCOMPARE(edits.last()->text(), QStringLiteral("0"));
    QCOMPARE(dialog->Summ(numbers.first()).Value, 55000);
    QCOMPARE(dialog->Summ(numbers.last()), Currency());
    QVERIFY(FBoxes->Errors.isEmpty());
}

REGISTER_TEST(TestFmExPayments)
#include "tst_fmuExpayments.moc"
