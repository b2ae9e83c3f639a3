/*
 * For each data row, installs the TEnterPressesButtons filter and builds a window with a push
 * button, a check box and a line edit. It focuses one of them by object name and sends a single
 * key. Counting the button's clicked signal and reading the box's state shows what each key did to
 * each control. Both the filter and the window are held by unique_ptr and go away at the end of
 * each row.
 */
#include "EnterPressesButtons.h"
#include "TestRegistry.h"

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

// Enter on a focused bench button presses it once, as Space does; other controls and other keys keep
// their own meaning.
class TestEnterPressesButtons : public QObject
{
    Q_OBJECT

private slots:
    void enterOnAFocusedControl_data();
    void enterOnAFocusedControl();
};

void TestEnterPressesButtons::enterOnAFocusedControl_data()
{
    QTest::addColumn<bool>("dialog");     // the controls in a dialog, whose buttons take Enter themselves
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("clicks");      // of the page's button
    QTest::addColumn<bool>("ticked");     // the check box
    // Return and keypad Enter each press a focused button once, like Space, but Ctrl+Return does
    // not press it.
    QTest::newRow("Return on a button") << false << "button" << int(Qt::Key_Return) << int(Qt::NoModifier) << 1 << false;
    QTest::newRow("keypad Enter on a button") << false << "button" << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << 1
                                              << false;
    QTest::newRow("Space on a button, as ever") << false << "button" << int(Qt::Key_Space) << int(Qt::NoModifier) << 1
                                                << false;
    QTest::newRow("Ctrl+Return on a button") << false << "button" << int(Qt::Key_Return) << int(Qt::ControlModifier) << 0
                                             << false;
    // Return on a check box or in an edit neither clicks the button nor ticks the box.
    QTest::newRow("Return on a check box") << false << "box" << int(Qt::Key_Return) << int(Qt::NoModifier) << 0 << false;
    QTest::newRow("Return in an edit") << false << "edit" << int(Qt::Key_Return) << int(Qt::NoModifier) << 0 << false;
    // A dialog's button already acts on Enter, so this row checks that the filter adds no second
    // click.
    QTest::newRow("Return on a dialog's button: once") << true << "button" << int(Qt::Key_Return) << int(Qt::NoModifier) << 1
                                                        << false;
}

void TestEnterPressesButtons::enterOnAFocusedControl()
{
    QFETCH(bool, dialog);
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, clicks);
    QFETCH(bool, ticked);
    const std::unique_ptr<TEnterPressesButtons> filter(TEnterPressesButtons::Install());
    // The window type follows the row, so the same controls are tried both in a plain widget and
    // in a dialog.
    const std::unique_ptr<QWidget> window(dialog ? new QDialog : new QWidget);
    auto *layout = new QVBoxLayout(window.get());
    auto *button = new QPushButton(QStringLiteral("Выполнить"), window.get());
    button->setObjectName(QStringLiteral("button"));
    auto *box = new QCheckBox(QStringLiteral("Флажок"), window.get());
    box->setObjectName(QStringLiteral("box"));
    auto *edit = new QLineEdit(window.get());
    edit->setObjectName(QStringLiteral("edit"));
    for (QWidget *control : std::initializer_list<QWidget *>{button, box, edit})
        layout->addWidget(control);
    int pressed = 0;
    connect(button, &QPushButton::clicked, this, [&pressed] { ++pressed; });
    window->show();
    window->activateWindow();
    // Keys are sent only once the window is active, so focus and key delivery have settled.
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    auto *focused = window->findChild<QWidget *>(focus);
    focused->setFocus();
    QTest::keyClick(focused, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(pressed, clicks);
    // ticked is false in every row, so this checks that no key toggles the box.
    QCOMPARE(box->isChecked(), ticked);
}

REGISTER_TEST(TestEnterPressesButtons)
#include "tst_EnterPressesButtons.moc"
