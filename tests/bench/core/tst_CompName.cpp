/*
 * Tests BrowseComputer, which asks for a computer name and writes the answer back into the
 * caller's string. Each answer row replaces the whole dialog through SetBrowseComputerDialog. The
 * hook records what it was offered and hands back a typed reply. The last case keeps the real
 * input dialog and replaces only its modal run through SetModalRunner, so the widget's own text
 * and label are read and set. cleanup clears both hooks after each case, so a later test sees the
 * default behaviour.
 */
#include "CompName.h"
#include "ModalDialogs.h"
#include "TestRegistry.h"

#include <QInputDialog>
#include <QTest>

// The computer name dialog.
class TestCompName : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void answer_data();
    void answer();
    void realDialogOffersTheCurrentName();
};

void TestCompName::cleanup()
{
    SetBrowseComputerDialog({});
    SetModalRunner({});
}

void TestCompName::answer_data()
{
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("name");
    QTest::newRow("OK") << true << "server2" << true << "server2";
    QTest::newRow("OK trims") << true << "  server2 \t" << true << "server2";
    QTest::newRow("OK with the name as offered") << true << "server1" << true << "server1";
    // Input that is only whitespace trims to nothing and counts as a refusal. The call returns
    // false and the current name stays as it was.
    QTest::newRow("OK with nothing is Cancel") << true << "   " << false << "server1";
    QTest::newRow("Cancel") << false << "server2" << false << "server1";
}

void TestCompName::answer()
{
    QFETCH(bool, ok);
    QFETCH(QString, typed);
    QFETCH(bool, result);
    QFETCH(QString, name);
    QString offered, instruction;
    SetBrowseComputerDialog([&](QWidget *, QString &answer, const QString &title) {
        offered = answer;
        instruction = title;
        answer = typed;
        return ok;
    });
    QString current = QStringLiteral("server1");
    QCOMPARE(BrowseComputer(nullptr, current, QStringLiteral("Выберите компьютер")), result);
    QCOMPARE(current, name);
    QCOMPARE(offered, QStringLiteral("server1"));
    QCOMPARE(instruction, QStringLiteral("Выберите компьютер"));
}

void TestCompName::realDialogOffersTheCurrentName()
{
    QString offered, instruction;
    SetModalRunner([&](QDialog *dialog) {
        auto *input = qobject_cast<QInputDialog *>(dialog);
        // Any dialog other than the input one is rejected, so an unexpected modal ends as Cancel.
        if (!input)
            return int(QDialog::Rejected);
        offered = input->textValue();
        instruction = input->labelText();
        // The padded reply checks that the real path trims too, as the answer rows do through the
        // hook.
        input->setTextValue(QStringLiteral(" server2 "));
        return int(QDialog::Accepted);
    });
    QString current = QStringLiteral("server1");
    QVERIFY(BrowseComputer(nullptr, current, QStringLiteral("Выберите компьютер")));
    QCOMPARE(current, QStringLiteral("server2"));
    QCOMPARE(offered, QStringLiteral("server1"));
    QCOMPARE(instruction, QStringLiteral("Выберите компьютер"));
}

REGISTER_TEST(TestCompName)
#include "tst_CompName.moc"
