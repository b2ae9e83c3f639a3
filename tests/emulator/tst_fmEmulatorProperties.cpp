#include "ApplicationFont.h"
#include "Emulator.h"
#include "TestRegistry.h"
#include "fmEmulatorProperties.h"

#include <QApplication>
#include <QFontInfo>
#include <QGroupBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>

// The emulator's property dialog on a small laptop's screen (1024 x 600) under a large font: it fits the
// screen, its body scrolls, and its buttons stay in view.
class TestEmulatorPropertiesOnSmallScreen : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void fitsTheScreenItOpensOn_data();
    void fitsTheScreenItOpensOn();
};

void TestEmulatorPropertiesOnSmallScreen::init()
{
    Emulator().Reset();
}

void TestEmulatorPropertiesOnSmallScreen::fitsTheScreenItOpensOn_data()
{
    QTest::addColumn<QString>("family");  // the application's own when empty
    QTest::newRow("the application's family") << QString();
    QTest::newRow("a wider family") << "Noto Sans Mono";
}

void TestEmulatorPropertiesOnSmallScreen::fitsTheScreenItOpensOn()
{
    QFETCH(QString, family);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QCOMPARE(screen.size(), QSize(1024, 600));
    // As at 144 dots an inch.
    const TApplicationFont font(1.5);
    std::optional<TApplicationFamily> wider;
    if (!family.isEmpty()) {
        wider.emplace(family);
        QCOMPARE(QFontInfo(QApplication::font()).family(), family);
    }
    QWidget owner;
    owner.show();
    TfmEmulatorProperties dialog(&owner);
    dialog.show();
    dialog.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QVERIFY2(screen.contains(dialog.frameGeometry()),
             qPrintable(QStringLiteral("%1 x %2 at %3,%4").arg(dialog.width()).arg(dialog.height()).arg(dialog.x()).arg(dialog.y())));
    auto *body = dialog.findChild<QScrollArea *>(QStringLiteral("pnlBody"));
    // The body wants more than the screen has: it scrolls.
    QVERIFY(body->verticalScrollBar()->maximum() > 0);
    QStringList cut;
    for (QPushButton *button : dialog.findChildren<QPushButton *>())
        if (!body->isAncestorOf(button) && !dialog.rect().contains(QRect(button->mapTo(&dialog, QPoint(0, 0)), button->size())))
            cut << button->text();
    QCOMPARE(cut, QStringList());
    // Tab reaches the printout copy's last field and brings it into view.
    auto *port = dialog.findChild<QSpinBox *>(QStringLiteral("sePrintoutPort"));
    dialog.findChild<QWidget *>(QStringLiteral("cbConnectionType"))->setFocus();
    for (int step = 0; step < 20 && !port->hasFocus(); ++step)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(port->hasFocus());
    const QRect place(port->mapTo(body->viewport(), QPoint(0, 0)), port->size());
    QVERIFY(body->viewport()->rect().contains(place));
}

REGISTER_TEST(TestEmulatorPropertiesOnSmallScreen)
#include "tst_fmEmulatorProperties.moc"
