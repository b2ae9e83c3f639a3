/*
 * Tests TIPAddressEdit, a line edit for IPv4 addresses. Typed text is kept exactly as typed.
 * Address() returns the four numbers in plain dotted form, or empty when the text is not a whole
 * address. Input that can never become an address is marked refused and drawn in another text
 * color while typing. Input that is merely incomplete is refused only once focus leaves.
 * SetAddress either shows a value as four numbers or clears the field.
 */
#include "IPAddressEdit.h"
#include "TestRegistry.h"

#include <QApplication>
#include <QTest>
#include <QVBoxLayout>

// The address edit keeps what is typed, reads it as four numbers, and shows refused what can be none.
class TestIPAddressEdit : public QObject
{
    Q_OBJECT

private slots:
    void typed_data();
    void typed();
    void setAddress_data();
    void setAddress();
};

void TestIPAddressEdit::typed_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("address");  // empty: no whole address
    QTest::addColumn<bool>("refusedWhileTyping");
    QTest::addColumn<bool>("refusedLeft");
    QTest::newRow("a whole address") << "192.168.1.10" << "192.168.1.10" << false << false;
    // Leading zeros are dropped: "010" is read as 10, and "000" as 0.
    QTest::newRow("leading zeros are the octets' numbers") << "010.000.000.001" << "10.0.0.1" << false << false;
    // A leading zero does not push an octet past 255: "0255" reads as 255 and is not refused.
    QTest::newRow("a zero before 255") << "0255.1.1.1" << "255.1.1.1" << false << false;
    QTest::newRow("blanks around the address") << " 10.0.0.1 " << "10.0.0.1" << false << false;
    // Refused as soon as it is typed; "256" is not cut to 25.
    QTest::newRow("an octet of 256, not 25") << "256.1.1.1" << "" << true << true;
    QTest::newRow("the last octet past 255") << "192.168.1.256" << "" << true << true;
    QTest::newRow("digits past any octet") << "10000000000000000000001.1.1.1" << "" << true << true;
    QTest::newRow("a blank inside") << "10.0. 0.1" << "" << true << true;
    QTest::newRow("a fifth number") << "10.0.0.1.5" << "" << true << true;
    QTest::newRow("a letter") << "10.0.0.a" << "" << true << true;
    QTest::newRow("an empty octet") << "10..0.1" << "" << true << true;
    QTest::newRow("a sign") << "-1.0.0.1" << "" << true << true;
    QTest::newRow("a host name") << "kkt.local" << "" << true << true;
    // An unfinished address is accepted while typing and refused only after focus leaves.
    QTest::newRow("half-typed") << "192.168." << "" << false << true;
    QTest::newRow("three numbers") << "192.168.1" << "" << false << true;
    // An empty field is never refused.
    QTest::newRow("nothing") << "" << "" << false << false;
}

// Typed key by key, as a user does: every key stays in the field, whatever it makes of the address.
void TestIPAddressEdit::typed()
{
    QFETCH(QString, keys);
    QFETCH(QString, address);
    QFETCH(bool, refusedWhileTyping);
    QFETCH(bool, refusedLeft);
    // The second field gives focus somewhere to go, and the wait for activation is needed because
    // focus only takes effect in the active window.
    QWidget window;
    auto *edit = new TIPAddressEdit(&window);
    auto *other = new QLineEdit(&window);
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(edit);
    layout->addWidget(other);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    edit->setFocus();
    QTest::keyClicks(edit, keys);
    QCOMPARE(edit->text(), keys);
    QCOMPARE(edit->Address(), address);
    // A refusal shows as a text color different from the application's normal one.
    const QColor plain = QApplication::palette(edit).color(QPalette::Active, QPalette::Text);
    QCOMPARE(edit->IsRefused(), refusedWhileTyping);
    QCOMPARE(edit->palette().color(QPalette::Active, QPalette::Text) != plain, refusedWhileTyping);

    // Moving focus away applies the rule for a finished entry.
    other->setFocus();
    QCOMPARE(edit->text(), keys);
    QCOMPARE(edit->IsRefused(), refusedLeft);
    QCOMPARE(edit->palette().color(QPalette::Active, QPalette::Text) != plain, refusedLeft);
    // Mended, it is drawn as any text again.
    edit->setText(QStringLiteral("10.0.0.1"));
    QVERIFY(!edit->IsRefused());
    QCOMPARE(edit->palette().color(QPalette::Active, QPalette::Text), plain);
}

void TestIPAddressEdit::setAddress_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("shown");
    QTest::newRow("an address") << "192.168.1.10" << "192.168.1.10";
    QTest::newRow("leading zeros") << "192.168.001.010" << "192.168.1.10";
    QTest::newRow("a host name") << "kkt.example" << "";
    QTest::newRow("an octet past 255") << "192.168.1.300" << "";
    QTest::newRow("three numbers") << "192.168.1" << "";
}

// A value from the register or the driver: shown as four numbers, or not at all.
void TestIPAddressEdit::setAddress()
{
    QFETCH(QString, value);
    QFETCH(QString, shown);
    TIPAddressEdit edit;
    // A valid address is set first, so an unusable value has to clear it rather than leave the old
    // text.
    edit.setText(QStringLiteral("10.0.0.1"));
    edit.SetAddress(value);
    QCOMPARE(edit.text(), shown);
    QCOMPARE(edit.Address(), shown);
    // Even when SetAddress clears the field, it does not mark it refused.
    QVERIFY(!edit.IsRefused());
}

REGISTER_TEST(TestIPAddressEdit)
#include "tst_IPAddressEdit.moc"
