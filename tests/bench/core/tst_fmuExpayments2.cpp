/*
 * Checks the dialog for payment sums 5 to 16. The first case checks that each of its twelve line
 * edits has its length limit, default text, tool tip and buddy label. The second shows the dialog,
 * types an amount into the edit for sum 16, presses OK and reads the amount back through Summ,
 * with message boxes faked so that any error is recorded instead of blocking.
 */
#include "FakeMessageBoxes.h"
#include "TestRegistry.h"
#include "fmuExpayments2.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// The payment sums dialog of sums 5..16, whose sum 16 comes from the edit named edtSumm17.
class TestFmExPayments2 : public QObject
{
    Q_OBJECT

private slots:
    void fieldsAreLaidOutAsDesigned_data();
    void fieldsAreLaidOutAsDesigned();
    void summ16ComesFromItsOddlyNamedEdit_data();
    void summ16ComesFromItsOddlyNamedEdit();
};

void TestFmExPayments2::fieldsAreLaidOutAsDesigned_data()
{
    QTest::addColumn<QString>("editName");
    QTest::addColumn<int>("summ");
    // Rows for sums 5 to 15 pair each edit with the sum of the same number; sum 16 is added on its
    // own because its edit is edtSumm17.
    for (int n = 5; n <= 15; ++n)
        QTest::addRow("edtSumm%d", n) << QStringLiteral("edtSumm%1").arg(n) << n;
    QTest::newRow("edtSumm17") << "edtSumm17" << 16;
}

void TestFmExPayments2::fieldsAreLaidOutAsDesigned()
{
    QFETCH(QString, editName);
    QFETCH(int, summ);
    TfmExPayments2 dialog;
    QCOMPARE(dialog.objectName(), QStringLiteral("fmExPayments2"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Доп. типы оплаты"));
    // Twelve edits: eleven for sums 5 to 15, plus edtSumm17.
    QCOMPARE(dialog.findChildren<QLineEdit *>().size(), 12);
    const auto *edit = dialog.findChild<QLineEdit *>(editName);
    QVERIFY(edit);
    QCOMPARE(edit->maxLength(), 16);
    QCOMPARE(edit->text(), QStringLiteral("0"));
    QCOMPARE(edit->toolTip(), QStringLiteral("Summ%1").arg(summ));
    const QLabel *label = nullptr;
    // The label is found through its buddy rather than its name, which ties each caption to the
    // edit it serves; if several labels point at the edit, the last one found wins.
    for (const QLabel *candidate : dialog.findChildren<QLabel *>())
        if (candidate->buddy() == edit)
            label = candidate;
    QVERIFY(label);
    QCOMPARE(label->text(), QStringLiteral("Сумма %1:").arg(summ));
}

void TestFmExPayments2::summ16ComesFromItsOddlyNamedEdit_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("summ16");
    // Both decimal separators are accepted, and 1.5 is held as 15000, the amount scaled by 10000.
    QTest::newRow("comma") << "1,5" << qint64(15000);
    QTest::newRow("point") << "1.50" << qint64(15000);
}

void TestFmExPayments2::summ16ComesFromItsOddlyNamedEdit()
{
    QFETCH(QString, text);
    QFETCH(qint64, summ16);
    TFakeMessageBoxes boxes;
    TfmExPayments2 dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.findChild<QLineEdit *>(QStringLiteral("edtSumm17"))->setText(text);
    dialog.findChild<QPushButton *>(QStringLiteral("btnOk"))->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.Summ(16).Value, summ16);
    // The sums on either side of 16 stay at the default Currency, so the value lands only in sum
    // 16, and the name edtSumm17 does not send it to sum 17.
    QCOMPARE(dialog.Summ(13), Currency());
    QCOMPARE(dialog.Summ(17), Currency());
    QVERIFY(boxes.Errors.isEmpty());
}

REGISTER_TEST(TestFmExPayments2)
#include "tst_fmuExpayments2.moc"
