#include "MessageBoxes.h"
#include "TestRegistry.h"

#include <QAbstractButton>
#include <QApplication>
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
};

namespace {

// The title of the next modal box, which is then closed so the test goes on.
QString TitleOfNextBox(const std::function<void()> &show)
{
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
    SetApplicationTitle(QString());
}

void TestMessageBoxes::errorBoxCarriesTheApplicationTitle_data()
{
    QTest::addColumn<QString>("set");
    QTest::addColumn<QString>("title");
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
    connect(&poll, &QTimer::timeout, this, [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            shown = QStringLiteral("%1: %2, icon %3, buttons %4")
                        .arg(box->windowTitle(), box->text())
                        .arg(int(box->icon()))
                        .arg(int(box->standardButtons()), 0, 16);
            box->button(QMessageBox::StandardButton(button))->click();
        }
    });
    poll.start();
    QCOMPARE(MessageBoxes().AskYesNo(nullptr, QStringLiteral("Продолжить?"), QStringLiteral("Вопрос")), answer);
    // A question mark, and Yes (0x4000) and No (0x10000) alone.
    QCOMPARE(shown, QStringLiteral("Вопрос: Продолжить?, icon 4, buttons 14000"));
}

REGISTER_TEST(TestMessageBoxes)
#include "tst_MessageBoxes.moc"
