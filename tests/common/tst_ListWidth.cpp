#include "ApplicationFont.h"
#include "ListWidth.h"
#include "ListProbes.h"
#include "TestRegistry.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QTest>

namespace {

const QString ShortItem = QStringLiteral("Часы");
const QString LongItem = QStringLiteral("Отчет об изменении параметров регистрации ККТ в связи с заменой ФН");

// A list in a window of the given width, beside nothing else.
struct TListInWindow
{
    explicit TListInWindow(int width)
    {
        auto *layout = new QHBoxLayout(&Window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(List);
        layout->addStretch();
        Window.setFixedWidth(width);
    }

    QWidget Window;
    QComboBox *List = new QComboBox(&Window);
};

} // namespace

// A list of one width: what it asks for does not follow the item chosen, it takes the room it is given
// between its least and its widest item's width, and a text longer than that room is drawn elided with
// the whole text as its tooltip.
class TestListWidth : public QObject
{
    Q_OBJECT

private slots:
    void listAsksForOneWidthWhateverIsChosen();
    void chosenTextIsDrawnWholeOrElided_data();
    void chosenTextIsDrawnWholeOrElided();
};

void TestListWidth::listAsksForOneWidthWhateverIsChosen()
{
    TListInWindow window(2000);
    KeepOneWidth(window.List);
    window.List->addItems({ShortItem, LongItem});
    window.Window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window.Window));
    QList<int> widths;
    for (const int item : {0, 1, 0}) {
        window.List->setCurrentIndex(item);
        QCoreApplication::processEvents();
        widths << window.List->width();
    }
    QCOMPARE(widths, QList<int>({widths.first(), widths.first(), widths.first()}));
    // Given the room, it shows its widest item whole.
    QVERIFY(window.List->fontMetrics().horizontalAdvance(LongItem) <= ListTextRoom(window.List));
    QVERIFY(window.List->minimumSizeHint().width() < window.List->sizeHint().width());
}

void TestListWidth::chosenTextIsDrawnWholeOrElided_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("width");  // of the window
    QTest::addColumn<bool>("elided");
    QTest::addColumn<double>("scale");  // of the application's font
    QTest::newRow("short item, little room") << ShortItem << 100 << false << 1.0;
    QTest::newRow("long item, little room") << LongItem << 100 << true << 1.0;
    QTest::newRow("long item, room for it") << LongItem << 2000 << false << 1.0;
    // The list asks for no room for a blank at an item's end, which shows nothing: under a large font
    // the blank is wider than what the style leaves round the text.
    QTest::newRow("item ending in a blank, room for it") << LongItem + u' ' << 4000 << false << 3.0;
}

// The list is drawn as a plain list showing what the user is meant to see: the chosen text, or that
// text cut to its room with an ellipsis.
void TestListWidth::chosenTextIsDrawnWholeOrElided()
{
    QFETCH(QString, item);
    QFETCH(int, width);
    QFETCH(bool, elided);
    QFETCH(double, scale);
    const TApplicationFont font(scale);
    TListInWindow window(width);
    KeepOneWidth(window.List);
    window.List->addItems({item});
    window.Window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window.Window));
    QCoreApplication::processEvents();
    QComboBox &list = *window.List;
    QCOMPARE(list.fontMetrics().horizontalAdvance(DrawnListText(&list)) > ListTextRoom(&list), elided);
    const QString shown = elided ? list.fontMetrics().elidedText(item, Qt::ElideRight, ListTextRoom(&list)) : item;
    QVERIFY(shown.endsWith(QChar(0x2026)) == elided);
    TListInWindow plain(width);
    plain.List->addItem(shown);
    plain.List->setFixedSize(list.size());
    plain.Window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&plain.Window));
    const auto image = [](QComboBox *combo) { return combo->grab().toImage().convertToFormat(QImage::Format_RGB32); };
    QCOMPARE(image(&list), image(plain.List));
    QCOMPARE(ToolTipShown(&list), elided ? item : QString());
}

REGISTER_TEST(TestListWidth)
#include "tst_ListWidth.moc"
