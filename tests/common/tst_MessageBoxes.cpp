/*
 * Exercises MessageBoxes and RunHandler with real and fake boxes. Real modal boxes are read and
 * closed by a 10 ms QTimer that polls QApplication::activeModalWidget while the box's own event
 * loop runs, so the blocking call can return; this checks the error box's title and the Yes/No
 * answer. For field errors, TFakeMessageBoxes gathers the error texts in Errors. Those tests build
 * form pages, throw EFieldError inside RunHandler, and check which widget holds the focus
 * afterwards and whether it is in view. cleanup clears the global application title after each
 * test.
 */
#include "FakeMessageBoxes.h"
#include "MessageBoxes.h"
#include "TestRegistry.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

// The real boxes: the error box's title, the Yes/No question's answer.
class TestMessageBoxes : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void errorBoxCarriesTheApplicationTitle_data();
    void errorBoxCarriesTheApplicationTitle();
    void yesNoQuestionIsTrueForYes_data();
    void yesNoQuestionIsTrueForYes();
    void fieldErrorLeavesTheFocusInTheField_data();
    void fieldErrorLeavesTheFocusInTheField();
    void fieldErrorBringsTheFieldIntoView_data();
    void fieldErrorBringsTheFieldIntoView();
};

namespace {

// The title of the next modal box, which is then closed so the test goes on.
QString TitleOfNextBox(const std::function<void()> &show)
{
    // The timer is started before show because show blocks in the box's event loop. The timer
    // still fires there, reads the title and calls done to end that loop; if no box appears, the
    // title stays empty.
    QString title;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            title = box->windowTitle();
            box->done(QMessageBox::Ok);
        }
    });
    poll.start();
    show();
    return title;
}

} // namespace

void TestMessageBoxes::cleanup()
{
    // The application title is global; clearing it keeps one row's title from leaking into the
    // next row or test.
    SetApplicationTitle(QString());
}

void TestMessageBoxes::errorBoxCarriesTheApplicationTitle_data()
{
    QTest::addColumn<QString>("set");
    QTest::addColumn<QString>("title");
    // With no title set, the box is expected to fall back to the application's name, which here is
    // the test binary's.
    QTest::newRow("none set: the application's name") << "" << "tests_common";
    QTest::newRow("at start") << "Ondrel: Benvora" << "Ondrel: Benvora";
    QTest::newRow("main window made") << "Бенвора" << "Бенвора";
}

// Not Qt's display name, which would also end every window title on X11.
void TestMessageBoxes::errorBoxCarriesTheApplicationTitle()
{
    QFETCH(QString, set);
    QFETCH(QString, title);
    SetApplicationTitle(set);
    QCOMPARE(TitleOfNextBox([] { MessageBoxes().ShowError(nullptr, QStringLiteral("Ошибка")); }), title);
}

void TestMessageBoxes::yesNoQuestionIsTrueForYes_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("answer");
    QTest::newRow("Yes") << int(QMessageBox::Yes) << true;
    QTest::newRow("No") << int(QMessageBox::No) << false;
}

void TestMessageBoxes::yesNoQuestionIsTrueForYes()
{
    QFETCH(int, button);
    QFETCH(bool, answer);
    QString shown;
    QTimer poll;
    poll.setInterval(10);
    // Records the title, text, icon and buttons in one string, then clicks the row's button. The
    // buttons are written in hex, so Yes and No together give 0x4000 | 0x10000 = 14000.
    connect(&poll, &QTimer::timeout, this, [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            shown = QStringLiteral("%1: %2, icon %3, buttons %4")
                        .arg(box->windowTitle(), box->text())
                        .arg(int(box->icon()))
                        .arg(int(box->standardButtons()), 0, 16);
            // Clicking a real button, rather than calling done, checks how the clicked button is
            // turned into the returned bool.
            box->button(QMessageBox::StandardButton(button))->click();
        }
    });
    poll.start();
    QCOMPARE(MessageBoxes().AskYesNo(nullptr, QStringLiteral("Продолжить?"), QStringLiteral("Вопрос")), answer);
    // A question mark, and Yes (0x4000) and No (0x10000) alone.
    QCOMPARE(shown, QStringLiteral("Вопрос: Продолжить?, icon 4, buttons 14000"));
}

void TestMessageBoxes::fieldErrorLeavesTheFocusInTheField_data()
{
    QTest::addColumn<QString>("field");    // the caption the error names
    QTest::addColumn<QString>("control");  // the control the raiser names, if any
    QTest::addColumn<QString>("focus");    // the control with the focus after the box
    QTest::newRow("a form row's caption") << "Имя ОФД" << "" << "edtOFDName";
    QTest::newRow("a label set beside its field") << "Маска" << "" << "ipMask";
    QTest::newRow("a label's buddy") << "Пароль" << "" << "edtPassword";
    QTest::newRow("a row of a field and a button") << "Коды" << "" << "edtCodes";
    QTest::newRow("the control named, whatever the caption") << "Адрес организации" << "edtAddress" << "edtAddress";
    QTest::newRow("a disabled field keeps none") << "Порт" << "" << "btnCheck";
    QTest::newRow("a hidden field keeps none") << "Скрытое" << "" << "btnCheck";
    QTest::newRow("no field of that caption") << "Нет такого" << "" << "btnCheck";
}

// The box that names a field leaves the focus in that field, so the user mends it at once.
void TestMessageBoxes::fieldErrorLeavesTheFocusInTheField()
{
    QFETCH(QString, field);
    QFETCH(QString, control);
    QFETCH(QString, focus);
    // The page ties a caption to a control in several different ways, and the focus starts on
    // btnCheck, so a row whose field cannot take the focus leaves it there.
    TFakeMessageBoxes boxes;
    QWidget page;
    const auto edit = [&page](const char *name) {
        auto *edit = new QLineEdit(&page);
        edit->setObjectName(QLatin1String(name));
        return edit;
    };
    auto *form = new QFormLayout(&page);
    form->addRow(QStringLiteral("Имя ОФД:"), edit("edtOFDName"));
    form->addRow(new QLabel(QStringLiteral("Маска:"), &page), edit("ipMask"));
    auto *password = new QLabel(QStringLiteral("Пароль:"), &page);
    password->setBuddy(edit("edtPassword"));
    // The label and its buddy are added as separate full-width rows, so this field can be found
    // only through setBuddy, not through the form's pairing of label and field.
    form->addRow(password);
    form->addRow(password->buddy());
    auto *codes = new QHBoxLayout;
    codes->addWidget(edit("edtCodes"));
    codes->addWidget(new QPushButton(QStringLiteral("Выбрать коды..."), &page));
    // This row's field is a layout; the expected focus is the line edit inside it, not the button.
    form->addRow(QStringLiteral("Коды:"), codes);
    // This caption differs from the one in the test data, so the row expecting edtAddress can
    // succeed only through the control passed to EFieldError.
    form->addRow(QStringLiteral("Адрес расчетов:"), edit("edtAddress"));
    form->addRow(QStringLiteral("Порт:"), edit("edtPort"));
    page.findChild<QLineEdit *>(QStringLiteral("edtPort"))->setEnabled(false);
    form->addRow(QStringLiteral("Скрытое:"), edit("edtHidden"));
    page.findChild<QLineEdit *>(QStringLiteral("edtHidden"))->hide();
    auto *check = new QPushButton(QStringLiteral("Проверить"), &page);
    check->setObjectName(QStringLiteral("btnCheck"));
    form->addRow(check);
    page.show();
    page.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&page));
    check->setFocus();

    QWidget *named = control.isEmpty() ? nullptr : page.findChild<QWidget *>(control);
    // The single collected text shows that one error produced exactly one box before the focus is
    // checked.
    RunHandler(&page, [&] { throw EFieldError(QStringLiteral("Введите значение \"%1\"!").arg(field), field, named); });
    QCOMPARE(boxes.Errors, QStringList{QStringLiteral("Введите значение \"%1\"!").arg(field)});
    QCOMPARE(page.focusWidget()->objectName(), focus);
}

void TestMessageBoxes::fieldErrorBringsTheFieldIntoView_data()
{
    QTest::addColumn<int>("row");       // of the field the error names
    QTest::addColumn<bool>("scrolled");  // the view at the page's end before
    QTest::newRow("a field below the view") << 29 << false;
    QTest::newRow("a field above the view") << 0 << true;
    QTest::newRow("a field in the middle") << 15 << false;
}

// A page taller than its view: the field the box names gets the focus in view, where what the user
// types next is seen going.
void TestMessageBoxes::fieldErrorBringsTheFieldIntoView()
{
    QFETCH(int, row);
    QFETCH(bool, scrolled);
    TFakeMessageBoxes boxes;
    QScrollArea view;
    view.setWidgetResizable(true);
    auto *page = new QWidget;
    auto *form = new QFormLayout(page);
    // Thirty rows in a view about six text lines tall. Scrolling to the top or the bottom places
    // the named row below the view, above it, or inside it.
    for (int i = 0; i < 30; ++i) {
        auto *edit = new QLineEdit(page);
        edit->setObjectName(QStringLiteral("edt%1").arg(i));
        form->addRow(QStringLiteral("Поле %1:").arg(i), edit);
    }
    view.setWidget(page);
    // Sizing the view from font metrics keeps it short of the page under any font, so there is
    // always something to scroll.
    view.resize(40 * view.fontMetrics().averageCharWidth(), 6 * view.fontMetrics().height());
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QVERIFY(view.verticalScrollBar()->maximum() > 0);
    view.verticalScrollBar()->setValue(scrolled ? view.verticalScrollBar()->maximum() : 0);
    auto *field = page->findChild<QLineEdit *>(QStringLiteral("edt%1").arg(row));
    const QString caption = QStringLiteral("Поле %1").arg(row);

    RunHandler(page, [&] { throw EFieldError(QStringLiteral("Введите значение \"%1\"!").arg(caption), caption, nullptr); });
    QCOMPARE(boxes.Errors, QStringList{QStringLiteral("Введите значение \"%1\"!").arg(caption)});
    QCOMPARE(page->focusWidget(), field);
    // The field's rectangle is mapped into viewport coordinates and must lie wholly within the
    // viewport.
    const QRect place(field->mapTo(view.viewport(), QPoint(0, 0)), field->size());
    QVERIFY2(view.viewport()->rect().contains(place),
             qPrintable(QStringLiteral("the field at %1,%2 in a view of %3 x %4").arg(place.x()).arg(place.y())
                            .arg(view.viewport()->width()).arg(view.viewport()->height())));
}

REGISTER_TEST(TestMessageBoxes)
#include "tst_MessageBoxes.moc"
